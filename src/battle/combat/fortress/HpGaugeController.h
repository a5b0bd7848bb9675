#pragma once

#include <array>

#include "core/gauges/BaseHpController.h"
#include "engine/render/Sprite.h"
#include "support/math/Color.h"

namespace bf {

class WorldText;

/// A health bar in a side's own sprites, revealed by a sliding mask.
class HpGaugeController : public BaseHpController {
public:
    /// The player's, then the enemy's.
    std::array<Sprite, 2> bg;
    std::array<Sprite, 2> fg;
    Ref<SpriteRenderer> bgSprite;
    Ref<SpriteRenderer> fgSprite;
    Ref<Node> championUnitHpLineObject;
    Ref<Node> gaugeMask;
    /// Optional.
    Ref<WorldText> hpText;
    /// The mask's local x when empty (x) and when full (y).
    Vec2 gaugeMaskPosX_Range;

    void Initialize(bool isEnemy);
    void SetIsChampion(bool isChampion) { championUnitHpLineObject->SetActive(isChampion); }
    /// Greys the bar for so many game seconds; with 0 or less, until the next `Initialize`.
    void SetInvincible(float duration);
    void SetGauge(double hp, double maxHp) override;

protected:
    void OnCreate() override;

private:
    void Tint(Color color);
};

/// The plainest health bar: a node that is scaled along x.
class HpGauge : public Component {
public:
    Ref<Node> hpGauge;

    /// Not clamped.
    void SetGauge(double currentHp, double maxHp) {
        hpGauge->SetScale({maxHp > 0 ? static_cast<float>(currentHp / maxHp) : 0, 1});
    }
};

}  // namespace bf
