/*
 * Looks for the active menu on enabling and on every frame, so code that switches menus need not
 * call it.
 */
#include "ui/effects/backgrounds/UIBackgroundSwitcher.h"

#include "support/collections/Lists.h"
#include "support/log/Log.h"

namespace bf {

void UIBackgroundSwitcher::UpdateBackground() {
    if (!backgroundImage) return log::Warn("Background Image is not assigned in UIBackgroundSwitcher.");
    const auto* shown =
        FindIf(menuBackgroundPairs, [](const auto& pair) { return pair.menu && pair.menu->IsActiveSelf(); });
    // A winning pair with an empty sprite leaves the image alone; later pairs are not tried.
    if (shown) SetBackgroundImage(shown->backgroundImage);
}

void UIBackgroundSwitcher::SetBackgroundImage(Sprite sprite) {
    if (sprite && backgroundImage) backgroundImage->sprite = sprite;
}

}  // namespace bf
