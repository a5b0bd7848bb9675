/*
 * Pairs the names of dungeon and raid screens with actions that open them. Entry, Result and
 * RaidResult are factories: they take the arguments that tell one look from another and return an
 * action holding copies of them. Rewards are read from the offers and the raid tables when the
 * action runs, not when the table is built.
 */
#include "config/dungeons/RaidConfig.h"
#include "drive/openers/Openers.h"
#include "ui/events/dungeons/DungeonEnterUIController.h"
#include "ui/events/dungeons/DungeonOffer.h"
#include "ui/events/dungeons/DungeonResultUIController.h"
#include "ui/events/raid/PVE_ResultPopupUIController.h"
#include "ui/events/raid/PVE_SeasonRewardPopupUIController.h"
#include "ui/lobby/bars/BottomTabUIController.h"

namespace bf {
namespace {

using enum Enums::Dungeon;
using enum DungeonResultUIController::ResultType;

// The capture is by value because the returned action outlives this call and its parameter.
Action Entry(Enums::Dungeon dungeon) {
    return [=] { DungeonEnterUIController::Instance()->SetOnUI(dungeon); };
}

Action Result(Enums::Dungeon dungeon, DungeonResultUIController::ResultType type) {
    return [=] {
        // The same 3 goes to the screen and to fullReward, so the rewards listed match the number
        // shown; change both together.
        DungeonResultUIController::Instance()->SetOnUI(3, dungeon, type, {}, DungeonOffer::Of(dungeon).fullReward(3));
    };
}

Action RaidResult(int level, bool byTicket, PVE_ResultPopupUIController::Standing standing) {
    return [=] {
        // The boss table is consulted for ticket runs alone. The endless look passes false and so
        // gets an empty reward list, without needing a clear reward for RaidBossMaxLevel.
        const RewardList rewards = byTicket ? RaidConfig::BossDict.at(level).clear_reward : RewardList{};
        PVE_ResultPopupUIController::Instance()->SetOnUI(2, level, 1000, 400, 1234567, standing, rewards, {});
    };
}

}  // namespace

Openers DungeonOpeners() {
    return {
        {"DungeonTabUIController",
         [] { BottomTabUIController::Instance()->SetTab(BottomTabUIController::Tab::Dungeon); }},
        {"DungeonEnterUIController", Entry(GoldRush)},
        {"DungeonEnterUIController:conqueror", Entry(Conqueror)},
        {"DungeonEnterUIController:boss", Entry(Boss)},
        {"DungeonResultUIController", Result(Boss, Victory)},
        {"DungeonResultUIController:defeat", Result(Conqueror, Defeat)},
        {"DungeonResultUIController:sweep", Result(GoldRush, Sweep)},
        {"PVE_ResultPopupUIController", RaidResult(6, true, PVE_ResultPopupUIController::Standing::Best)},
        {"PVE_ResultPopupUIController:endless",
         RaidResult(RaidConfig::RaidBossMaxLevel, false, PVE_ResultPopupUIController::Standing::Scored)},
        {"PVE_ResultPopupUIController:week_over", RaidResult(6, true, PVE_ResultPopupUIController::Standing::WeekOver)},
        {"PVE_SeasonRewardPopupUIController",
         [] {
             // The 2 is used twice, as the screen's first argument and as the key of the reward
             // row, and the row must exist for the lookup to succeed.
             PVE_SeasonRewardPopupUIController::Instance()->SetOnUI(2, RaidConfig::RewardDict.at(2).rank_reward, 3);
         }},
    };
}

}  // namespace bf
