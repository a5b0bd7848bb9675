#pragma once

#include <string>
#include <vector>

#include "ui/shop/guide/CurrencyGuideUIController.h"

namespace bf {

class SkeletonGraphic;

/// Small rules that the unit, hero and skill screens share.
namespace progression {

using GuideType = CurrencyGuideUIController::GuideType;

bool HasGold(int amount);
/// Opens the currency guide over the screen, once the guide is unlocked. Following one of its routes closes the screen.
void OpenGuide(PanelController& screen, GuideType type, int factor);

/// The key of a text's revised version where the language has one, and else the key itself.
std::string NewestKey(const std::string& key);

/// Recomputes the dots of the three tabs, and that of the lobby's tab which leads to them.
void RefreshTabDots();

/// Sets the figure idling, in the look of that promotion.
void ShowUnit(SkeletonGraphic& view, int unitId, int promotionLevel);
void ShowHero(SkeletonGraphic& view, Enums::HeroType heroType);
/// Shows the first so many.
void ShowStars(const std::vector<Ref<Node>>& stars, int count);
/// Plays an effect from its start.
void Replay(Node& effect);

}  // namespace progression
}  // namespace bf
