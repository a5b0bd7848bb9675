/*
 * Builds health bars from sprites and shows health by scaling a bar's node horizontally to the
 * share that is left. `Build` has to create the bars before a gauge is set, because the setters
 * use them unchecked.
 */
#include "core/gauges/BaseHpController.h"

#include "core/gauges/GaugeParts.h"

namespace bf {
namespace {

constexpr Vec2 kBarSize{1.2f, 0.14f};

void Fill(SpriteRenderer& bar, double part, double whole) { bar.GetNode().SetScale({gauge::Share(part, whole), 1}); }

}  // namespace

void BaseHpController::SetAlpha(float value) {
    alpha = value;
    // Replaces the alpha of each part instead of multiplying it. A part added later keeps its own
    // until the next call.
    for (const auto& part : GetNode().GetAllInChildren<SpriteRenderer>(true)) part->color.a = value;
}

TowerHpGaugeController& TowerHpGaugeController::Build(Node& parent) {
    Node& node = parent.AddChild("TowerGauge");
    auto& self = node.Add<TowerHpGaugeController>();
    gauge::AddTrack(node, kBarSize);
    self.bar = gauge::AddBar(node, "Hp", "gauges/green", kBarSize, -kBarSize.x / 2);
    return self;
}

void TowerHpGaugeController::SetIsEnemy(bool isEnemy) {
    bar->sprite = isEnemy ? "gauges/red" : "gauges/green";
    // A change of side shows full health, so call `SetGauge` after this and not before, or its
    // value is lost.
    Fill(*bar, 1, 1);
}

void TowerHpGaugeController::SetGauge(double hp, double maxHp) { Fill(*bar, hp, maxHp); }

NeutralHpGaugeController& NeutralHpGaugeController::Build(Node& parent) {
    // Two halves and the gap between them fill the track: 2 x (1.2 - kRim) / 2 + kRim = 1.2.
    constexpr Vec2 kHalf{(kBarSize.x - gauge::kRim) / 2, kBarSize.y};
    Node& node = parent.AddChild("NeutralGauge");
    auto& self = node.Add<NeutralHpGaugeController>();
    gauge::AddTrack(node, kBarSize);
    self.greenGaugeRect = gauge::AddBar(node, "Green", "gauges/green", kHalf, -gauge::kRim / 2, 1);
    self.redGaugeRect = gauge::AddBar(node, "Red", "gauges/red", kHalf, gauge::kRim / 2, 0);
    return self;
}

// Totals come before current values here, the reverse of `Fill`. The inherited form with two
// arguments does nothing on this bar.
void NeutralHpGaugeController::SetGauge(double total_red, double current_red, double total_green,
                                        double current_green) {
    Fill(*redGaugeRect, current_red, total_red);
    Fill(*greenGaugeRect, current_green, total_green);
}

}  // namespace bf
