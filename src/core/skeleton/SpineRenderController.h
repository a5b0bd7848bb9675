#pragma once

#include "engine/tween/Tween.h"
#include "support/math/Color.h"

namespace bf {

class SkeletonRenderer;

/// Tints a figure on the battlefield: a lasting state, such as frozen or marked by a skill, and a short white flash
/// when it is hit.
class SpineRenderController : public Component {
public:
    BF_NESTED_ENUM(ColorState, Normal = 0, Freeze = 1, Red = 2, Green = 3);

    // What the art's black becomes
    static constexpr Color HitColor{0.9f, 0.9f, 0.9f, 1};
    static constexpr Color FreezeColor{0, 144 / 255.f, 1, 1};
    static constexpr Color NormalColor{0, 0, 0, 1};
    static constexpr Color RedColor{1, 0, 0, 1};
    static constexpr Color GreenColor{0, 1, 0, 1};

    explicit SpineRenderController(Ref<SkeletonRenderer> meshRenderer) : meshRenderer(meshRenderer) {}

    Ref<SkeletonRenderer> meshRenderer;
    ColorState currentColorState = ColorState::Normal;

    /// For every reuse of the owner: takes off the tint and any flash. The state itself is the owner's to reset.
    void Initialized();
    void SetSkinColor(ColorState colorState);
    /// A hit during a flash does not extend it, and a figure marked red or green does not flash.
    void PlayHitColorFx();
    /// Always flashes, on real time.
    void PlayHitColorFx_Preview();

protected:
    void OnAttach() override;

private:
    void Flash(const Tween& timer);
    void ShowState();

    bool isFlick = false;
    Tween flickTween;
    Tween flickTween_preview;
};

}  // namespace bf
