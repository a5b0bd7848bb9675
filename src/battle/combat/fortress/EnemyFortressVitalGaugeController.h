#pragma once

#include <array>

#include "core/gauges/VitalGaugeController.h"

namespace bf {

/// The enemy castle's health bar, with a mark at each of the two points where a champion will come.
class EnemyFortressVitalGaugeController : public VitalGaugeController {
public:
    struct BossIcon {
        Ref<Node> bossIconObject;
        Ref<Node> bossLineActiveObject;
        Ref<Node> bossLineDimObject;
        Ref<Node> bossImageObject;

        void SetSpent(bool isSpent) const;
    };

    static EnemyFortressVitalGaugeController& Build(Node& parent);

    /// The marks show only in a chapter stage, and only once the player has a hero to answer a champion with.
    void Initialize(GaugeType gaugeType, bool isEnemy) override;
    /// Dims the mark of the first or second champion.
    void RefreshBossIcon(int bossCount);

    /// The local x span along which the marks stand at their shares of the health: the bar's own.
    static constexpr Vec2 BOSS_ICON_POSITION_X_RANGE{-0.7f, 0.7f};
    std::array<BossIcon, 2> bossIcons;
};

}  // namespace bf
