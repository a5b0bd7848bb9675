#pragma once

#include "engine/scene/Node.h"
#include "support/math/Color.h"
#include "support/record/Enum.h"

namespace bf {

class SpriteRenderer;
class WorldText;

/// The health bar that floats over a unit, hero or fortress, with its shield laid beside the health.
/// Add it to a node and call `BuildBars` once; the owner calls `Initialize` on every reuse.
class VitalGaugeController : public Component {
public:
    BF_NESTED_ENUM(GaugeType, Unit = 0, Hero = 1, Boss = 2, Fortress = 3);

    static constexpr int kSortingOrder = 101;

    /// A gauge of the usual size for its type, on a new child.
    static VitalGaugeController& Build(Node& parent, GaugeType gaugeType);
    /// For derived gauges. A fortress also shows its health as a number.
    void BuildBars(GaugeType gaugeType);

    virtual void Initialize(GaugeType gaugeType, bool isEnemy);
    /// A maximum of 0 shows an empty bar.
    void SetGauge(double currentHp, double currentSp, double maxHp);
    /// Greys the bar for so many game seconds; with 0 or less, until the next `Initialize`.
    void SetInvincible(float duration);

    /// The local x of the bar's left (x) and right (y) ends.
    Vec2 GAUGE_POSITION_X_RANGE;
    Ref<SpriteRenderer> backgroundSpriteRenderer;
    /// The two bars grow from their left end, by their x scale.
    Ref<SpriteRenderer> hpGauge;
    Ref<SpriteRenderer> spGauge;
    Ref<WorldText> hpText;

private:
    void Tint(Color color);
};

}  // namespace bf
