/*
 * Draws health and shield as two sprites over a track, sized by the table row of the gauge type.
 * `BuildBars` has to run before anything else, because the other methods use the sprites it stores
 * without a check. From then on `SetGauge` turns amounts into scales and an offset, and
 * `Initialize` readies the bar for its next use.
 */
#include "core/gauges/VitalGaugeController.h"

#include "core/gauges/GaugeParts.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace bf {
namespace {

struct Look {
    Vec2 size;
    float fontSize;  // 0 for no number
};

/// In the order of `GaugeType`.
constexpr Look kLooks[] = {{{0.56f, 0.07f}, 0}, {{0.95f, 0.12f}, 0}, {{0.95f, 0.12f}, 0}, {{1.4f, 0.22f}, 28}};
constexpr Color kInvincibleTint{0.6f, 0.6f, 0.6f, 1};

}  // namespace

VitalGaugeController& VitalGaugeController::Build(Node& parent, GaugeType gaugeType) {
    auto& self = parent.AddChild(EnumName(gaugeType) + "Gauge").Add<VitalGaugeController>();
    self.BuildBars(gaugeType);
    return self;
}

void VitalGaugeController::BuildBars(GaugeType gaugeType) {
    // The type's number is the row, so a new gauge type needs a row at the same place in `kLooks`.
    const auto [size, fontSize] = kLooks[ToInt(gaugeType)];
    GAUGE_POSITION_X_RANGE = {-size.x / 2, size.x / 2};
    backgroundSpriteRenderer = gauge::AddTrack(GetNode(), size);
    hpGauge = gauge::AddBar(GetNode(), "Hp", "gauges/blue", size, -size.x / 2);
    spGauge = gauge::AddBar(GetNode(), "Sp", "gauges/shield", size, -size.x / 2);
    spGauge->GetNode().SetScale({0, 1});
    if (fontSize > 0) {
        hpText = GetNode().AddChild("HpText").Add<WorldText>();
        hpText->format.size = fontSize;
    }
}

void VitalGaugeController::Initialize(GaugeType, bool isEnemy) {
    // A delay left from an earlier `SetInvincible` would otherwise whiten the bar during its new
    // use.
    tween::Kill(GetNode());
    hpGauge->sprite = isEnemy ? "gauges/red" : "gauges/blue";
    hpGauge->GetNode().SetScale(1);
    Tint(Color::White());
}

void VitalGaugeController::SetGauge(double currentHp, double currentSp, double maxHp) {
    const float hp = gauge::Share(currentHp, maxHp);
    const float shield = gauge::Share(currentSp, maxHp);
    // The shield starts where the health ends, unless it would then stick out.
    const float shieldStart = std::min(hp, 1 - shield);

    hpGauge->GetNode().SetScale({hp, 1});
    spGauge->GetNode().SetScale({shield, 1});
    // With 80 health, 40 shield and a maximum of 100, the shield starts at min(0.8, 0.6) = 0.6 and
    // ends flush with the bar, overlapping the health. On a bar 0.95 wide that is x = 0.095.
    spGauge->GetNode().SetLocalPosition({Lerp(GAUGE_POSITION_X_RANGE.x, GAUGE_POSITION_X_RANGE.y, shieldStart), 0});
    // The fraction is cut off, not rounded: 99.9 shows 99.
    if (hpText) hpText->text = std::to_string(static_cast<int64_t>(std::max(currentHp, 0.0)));
}

void VitalGaugeController::SetInvincible(float duration) {
    Tint(kInvincibleTint);
    if (duration > 0) tween::Delay(GetNode(), duration, [this] { Tint(Color::White()); });
}

// The shield is left out and keeps its own colour.
void VitalGaugeController::Tint(Color color) {
    backgroundSpriteRenderer->color = color;
    hpGauge->color = color;
}

}  // namespace bf
