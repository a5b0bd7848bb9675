#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/object/Object.h"

namespace bf {

/// How to open a screen with plausible arguments, by its class name. A panel that is not listed opens with a plain
/// `SetOnUI()`. A further look of one screen is listed as "Class:look".
using Openers = std::map<std::string, Action>;

Openers SharedOpeners();
Openers BattleOpeners();
Openers LobbyOpeners();
Openers ArmyOpeners();
Openers ProgressionOpeners();
Openers PassOpeners();
Openers ShopOpeners();
Openers OfferOpeners();
Openers GachaOpeners();
Openers EventOpeners();
Openers DungeonOpeners();
Openers OnboardingOpeners();

/// Sorted: the class of every panel in the scene, and every name that has an opener.
std::vector<std::string> ScreenNames();
/// Throws for an unknown name.
Action OpenerOf(const std::string& name);
void OpenScreen(const std::string& name);

}  // namespace bf
