/*
 * Carries a dungeon battle from its level to its result screen. PreparePlay picks the level,
 * PlayMode raises the player's fortress and then lets the subclass set up the enemy, and either
 * side's end comes in through EndMode. That records the outcome and starts Complete, which pays,
 * saves, waits and shows the result.
 */
#include "battle/flow/modes/DungeonMode.h"

#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/GameManager.h"
#include "battle/units/roster/UnitManager.h"
#include "core/localization/LocalizedTMP.h"
#include "core/sound/SfxController.h"
#include "data/account/AccountDataArchive.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/time/Calendar.h"
#include "ui/events/dungeons/DungeonResultUIController.h"

namespace bf {

void DungeonMode::PreparePlay() { Level = DungeonDataArchive::Of(rules.dungeon).last_level; }

void DungeonMode::ShowTitle(LocalizedTMP& title) const {
    title.LocalizedByReplaceKey("battle_title_dungeon", "*", rules.nameKey, "@", ToText(Level));
}

void DungeonMode::PlayMode() {
    // Runs first because it empties the play data and restarts the clock for this battle.
    GameMode::PlayMode();
    enteredAt = calendar::Now();
    RaiseOwnFortress([this] { EndMode(false); });
    enemyFortress->SetActive(true);
    StartEnemy();
    PollenEventController::LevelExtraStarted(rules.dungeon, Level);
}

void DungeonMode::EndMode(bool isVictory) {
    // The first outcome stands: once Complete has moved the state to End, a later fall or death is
    // ignored.
    if (!GameManager::IsPlaying()) return;
    GameMode::EndMode(isVictory);
    if (isVictory) {
        RecordVictory();
    } else {
        RecordDefeat();
    }
    CountGamePlayed();
    StartRoutine(Complete());
}

void DungeonMode::RecordVictory() const {
    auto& record = DungeonDataArchive::Of(rules.dungeon);
    PollenEventController::LevelExtraCompleted(rules.dungeon, Level, json_playData);
    // Compared before ClearDungeon is given this level. With a best of 4, winning level 5 adds to
    // the count and winning level 4 again does not.
    if (record.best_level < Level) PlayerDataArchive::Instance()->AddLevelCount(Mode);
    AccountDataArchive::Instance()->GetXp(rules.victoryXp);
    record.ClearDungeon(Level);
    ChallengeDataArchive::Instance()->RenewalWithData(rules.challenge, Level);
}

void DungeonMode::RecordDefeat() const {
    PollenEventController::LevelExtraFailed(rules.dungeon, Level, json_playData);
    AccountDataArchive::Instance()->GetXp(rules.defeatXp);
}

Routine DungeonMode::Complete() {
    using Result = DungeonResultUIController::ResultType;
    // Worked out before ClearUnits, since a subclass may read the HP of a unit still on the field.
    const RewardList rewards = GetReward();
    GameManager::Instance()->SetGameState(Enums::GameState::End);
    UnitManager::Instance()->ClearUnits(true);
    DungeonDataArchive::Of(rules.dungeon).EnterDungeon(0, enteredAt);
    for (const ItemCount& item : rewards) ItemConfig::ReceiveReward(item, rules.rewardSource);
    // Comes after the rewards and the ticket so that the save holds both. It runs during the wait
    // below, and the result appears only when both are over.
    Save();

    co_await WaitSeconds(kFortressFallSeconds);
    co_await WaitForSave();
    const bool isDawnLeftToRun = IsVictory() && !rules.isDayAtOnceAfterVictory;
    const Action leave = [isDawnLeftToRun] {
        // Only a victory under rules that let the dawn run on goes straight to Main; any other
        // exit makes it day at once.
        if (isDawnLeftToRun) return GameManager::Instance()->SetGameState(Enums::GameState::Main);
        ReturnToLobby(false);
    };
    DungeonResultUIController::Instance()->SetOnUI(Level, rules.dungeon, IsVictory() ? Result::Victory : Result::Defeat,
                                                   leave, rewards);
    PlaySfx(IsVictory() ? &SfxController::Sfx_Battle_Win : &SfxController::Sfx_Battle_Lose);
}

void DungeonMode::SetStageAction(const std::string& action) {
    PollenEventController::SendStageAction(rules.dungeon, Level, action, realTimer());
}

}  // namespace bf
