/*
 * Builds the node trees of the lobby's feature icons and stores in each component the references
 * that its refresh and tap code works through. The component sits on the button's own node, except
 * for the raid, whose component sits on a column around two buttons. The pieces that only some
 * players see, such as the album's check and the patrol's bubble, start hidden and wait for a
 * refresh or a data event to show them.
 */
#include "core/widgets/NotiObject.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/icons/ContentIcons.h"
#include "ui/lobby/icons/LobbyIcon.h"

namespace bf {

using namespace kit;

ChallengeIcon& ChallengeIcon::Build(Node& parent) {
    auto icon = LobbyIcon(parent, "quests", "lobby/quests", "main_icon_quests");
    auto& self = icon.Add<ChallengeIcon>();
    self.challengeButton = icon;
    self.challengeNotiObject = icon.dot;
    return self;
}

CollectionIcon& CollectionIcon::Build(Node& parent) {
    auto icon = LobbyIcon(parent, "album", "lobby/album", "main_icon_album");
    auto& self = icon.Add<CollectionIcon>();
    self.collectionButton = icon;
    self.collectionNotiObject = icon.dot;
    self.completeObj = icon.Icon("kit/check", 60).Over(kTopLeft, {16, -16}).Hidden();
    return self;
}

PatrolIcon& PatrolIcon::Build(Node& parent) {
    auto button = Box(parent).IconButton("patrol", "contents/patrol", Hue::Green, 172);
    button.icon.Size(136, 136);
    button.Caption("main_icon_patrol").FontSize(40);
    auto& self = button.Add<PatrolIcon>();
    self.patrolButton = button;
    // Kept as a `NotiObject` and not as a plain node like the other icons' dots, because
    // `RefreshBadge` also calls `SetNoti` on it.
    self.patrolNotiObject = NotiObject::Build(button);
    auto full = button.Badge("main_icon_patrol_full").Over(kTop, {-14, 8}).Hidden();
    full.Add<Pulse>(1.1f);
    self.fullBubble = full;
    return self;
}

// The component sits on the column and not on a button, so hiding a button leaves the component's
// own node, which `RefreshUI` rescales, active.
PVEDungeonIcon& PVEDungeonIcon::Build(Node& parent) {
    auto place = Box(parent).Column(0);
    auto& self = place.Add<PVEDungeonIcon>();
    auto active = LobbyIcon(place, "raid", "lobby/raid", "main_icon_raid", Hue::Red);
    auto dim = LobbyIcon(place, "raidLocked", "lobby/raid", "main_icon_raid", Hue::Grey).Hidden();
    dim.lock->SetActive(true);
    self.pveButton_active = active;
    self.pveNotiObj = active.dot;
    self.pveButton_dim = dim;
    return self;
}

SevenDaysQuestIcon& SevenDaysQuestIcon::Build(Node& parent) {
    auto icon = LobbyIcon(parent, "sevenDays", "lobby/quests", "main_icon_quests").Hidden();
    auto& self = icon.Add<SevenDaysQuestIcon>();
    self.sevenDaysQuestButton = icon;
    return self;
}

}  // namespace bf
