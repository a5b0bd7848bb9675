/*
 * Colours one image by rarity: it jumps to a bright tone and tweens to a dark one, which stays
 * until the next change or reset. Both Flash and the reset kill the running tween first, so an old
 * fade cannot overwrite a new colour.
 */
#include "ui/gacha/result/GachaResultBackgroundColor.h"

#include "engine/time/Random.h"
#include "engine/ui/UiTweens.h"
#include "support/log/Log.h"

namespace bf {

void GachaResultBackgroundColor::OnCreate() {
    if (!targetImage) targetImage = GetNode().Get<Image>();
    ResetToDefaultColor();
}

void GachaResultBackgroundColor::ChangeBackgroundColor(GachaRarity rarity) {
    switch (rarity) {
        case GachaRarity::Normal: return Flash(normalBrightColor, normalDarkColor);
        case GachaRarity::Rare: return Flash(rareBrightColor, rareDarkColor);
        case GachaRarity::Epic: return Flash(epicBrightColor, epicDarkColor);
    }
}

void GachaResultBackgroundColor::ResetToDefaultColor() {
    tween::Kill(this);
    if (targetImage) targetImage->color = defaultColor;
}

void GachaResultBackgroundColor::OnTestButtonClicked() {
    // The upper bound is left out, so this gives 0, 1 or 2, the three rarities.
    const auto rarity = GachaRarity(Random::Cosmetic().Range(0, 3));
    ChangeBackgroundColor(rarity);
    log::Info("Test: Changed background color to {}", EnumName(rarity));
}

void GachaResultBackgroundColor::Flash(Color bright, Color dark) {
    tween::Kill(this);
    if (!targetImage) return;
    // Without a duration the dark colour is set at once, so the bright one never flickers up.
    targetImage->color = transitionDuration > 0 ? bright : dark;
    tween::Tint(targetImage, dark, transitionDuration).SetEase(Ease::Linear).AlsoOwnedBy(this);
}

}  // namespace bf
