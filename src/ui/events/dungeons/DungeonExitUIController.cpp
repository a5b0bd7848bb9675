/*
 * Words the give-up popup by the current game mode, with the dungeon texts for all but the raid,
 * before the base class opens it.
 */
#include "ui/events/dungeons/DungeonExitUIController.h"

#include "battle/flow/modes/GameModeManager.h"
#include "core/localization/LocalizedTMP.h"

namespace bf {

void DungeonExitUIController::SetOnUI() {
    const bool isRaid = GameModeManager::Instance()->CurrentGameMode() == Enums::GameMode::RaidMode;
    titleText->LocalizeByKey(isRaid ? "raid_giveup_pu_title" : "dungeon_giveup_pu_title");
    bodyText->LocalizeByKey(isRaid ? "raid_giveup_pu_body" : "dungeon_giveup_pu_body");
    GiveUpPopup::SetOnUI();
}

}  // namespace bf
