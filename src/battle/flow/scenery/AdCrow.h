#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class SkeletonRenderer;

/// A crow that flies over the field to the player's castle and offers a rewarded ad to whoever taps it.
class AdCrow : public WithInstance<AdCrow> {
public:
    /// The bird goes into the world and its label and tap area, which follow it, onto the canvas.
    static AdCrow& Build(Node& canvas);

    Ref<Button> adButton;

    /// In the world.
    Ref<Node> Bird() const;
    bool IsCrowAppear() const { return isCrowAppear; }

    /// Hides the crow.
    void Initialized(float duration);
    /// Crosses the field in so many game seconds, and dies on arrival.
    void Fly(float duration);
    void GetCrow();
    void Destroy();

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void GrantReward();
    void Show(bool isShown);

    Ref<SkeletonRenderer> skeleton;
    Ref<LocalizedTMP> meatCountLocalizedTMP;
    bool isCrowAppear = false;
};

}  // namespace bf
