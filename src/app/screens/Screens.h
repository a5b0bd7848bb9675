#pragma once

/// The game scene's areas. Each has a file of its own beside this one, in which a screen is one line:
/// `ShopUIController::Build(canvas);`. Of two screens with the same sorting order, the one built later lies on top.
namespace bf {

class Node;

/// The popups that network steps need, in whichever scene they run.
void BuildSystemPopups(Node& canvas);
/// Rewards, notices, covers and the other screens that every area calls on.
void BuildSharedScreens(Node& canvas);

/// The managers and objects of the battle.
void BuildBattleWorld(Node& root);
void BuildBattleScreens(Node& canvas);
void BuildLobbyScreens(Node& canvas);
void BuildProgressionScreens(Node& canvas);
/// The passes, the chapter packages and the patrol.
void BuildPassScreens(Node& canvas);
/// The settings, the account, the profile and the mailbox.
void BuildAccountScreens(Node& canvas);
void BuildShopScreens(Node& canvas);
void BuildOfferScreens(Node& canvas);
void BuildGachaScreens(Node& canvas);
void BuildEventScreens(Node& canvas);
void BuildDungeonScreens(Node& canvas);
/// The announcements and the tutorials, which point into the screens of every other area.
void BuildOnboardingScreens(Node& canvas);

}  // namespace bf
