#pragma once

#include "core/Enums.h"
#include "engine/tween/Tween.h"
#include "support/math/Color.h"

namespace bf {

class WorldText;

/// A pooled number that pops up over whatever was hit or healed. It shows one number at a time: a new call restarts it
/// and replaces the completion callback.
class DamageFx : public Component {
public:
    static constexpr float fxDuration = 0.3f;  // game seconds
    static constexpr Color normalColor{1, 1, 1, 1};
    static constexpr Color healColor{0, 0.9f, 0.1f, 1};
    static constexpr Color grayColor{0.7f, 0.7f, 0.7f, 1};
    static constexpr Color criticalColor{1, 0.35f, 0.15f, 1};

    /// The template of a pool.
    static DamageFx& Build(Node& parent);

    /// Five digits or more are written with a scale suffix. `unscaledTime` is for the animation; the number always ends
    /// on game time.
    void PlayDamageFx(int number, Vec2 position, Enums::DamageColor color, Action onComplete, bool unscaledTime);
    void PlayHealFx(int number, Vec2 position, Action onComplete, bool unscaledTime);

private:
    void Show(int number, Vec2 position, Color color, float scale, bool unscaledTime);
    void End();

    Ref<WorldText> numberFx;
    Tween damageFxTween;
    Action onComplete;
};

}  // namespace bf
