/*
 * Draws a health bar by sliding a mask between two x positions, and greys both of its sprites for
 * a while when its owner is invincible.
 */
#include "battle/combat/fortress/HpGaugeController.h"

#include "core/gauges/GaugeParts.h"
#include "core/gauges/VitalGaugeController.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace bf {

void HpGaugeController::OnCreate() {
    constexpr int kOrder = VitalGaugeController::kSortingOrder;
    GetNode().GetOrAdd<SortingGroup>().sortingOrder = bgSprite->sortingOrder = fgSprite->sortingOrder = kOrder;
    for (const auto& line : championUnitHpLineObject->GetAllInChildren<SpriteRenderer>(true)) {
        line->sortingOrder = kOrder + 1;
    }
}

void HpGaugeController::Initialize(bool isEnemy) {
    // Stops a pending end of the grey tint, which would otherwise fire into the newly set up bar.
    tween::Kill(this);
    bgSprite->sprite = bg[isEnemy];
    fgSprite->sprite = fg[isEnemy];
    Tint(Color::White());
}

void HpGaugeController::SetInvincible(float duration) {
    Tint({0.6f, 0.6f, 0.6f, 1});
    if (duration > 0) tween::Delay(this, duration, [this] { Tint(Color::White()); });
}

void HpGaugeController::SetGauge(double hp, double maxHp) {
    // With a range of -2 to 0, a share of 0.5 puts the mask at x = -1.
    const float x = Lerp(gaugeMaskPosX_Range.x, gaugeMaskPosX_Range.y, gauge::Share(hp, maxHp));
    gaugeMask->SetLocalPosition({x, gaugeMask->LocalPosition().y});
    // The cast drops the fraction, so 99.9 HP reads 99.
    if (hpText) hpText->text = std::to_string(static_cast<int64_t>(hp));
}

void HpGaugeController::Tint(Color color) { bgSprite->color = fgSprite->color = color; }

}  // namespace bf
