/*
 * Turns patrol time into rewards: the rates come from the last stage won, Yield multiplies them by
 * the whole periods in a duration, and Grant pays out the result.
 */
#include "ui/events/patrol/PatrolRewards.h"

#include "config/units/NewCardConfig.h"
#include "data/player/PlayerDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/time/Calendar.h"

namespace bf {

namespace patrol {

Rates CurrentRates() {
    const auto* stage =
        BattleConfig::FindStage(StageDataArchive::Instance()->GetLastStage(Enums::StageDifficulty::Normal));
    // An unknown stage gives no rates, and so an empty pile.
    return stage ? stage->auto_reward : Rates{};
}

RewardList Yield(const Rates& rates, TimeSpan duration) {
    const int minutes = static_cast<int>(duration.TotalMinutes());
    RewardList rewards;
    for (const auto& rate : rates) {
        // With 5 per 20 minutes, 50 minutes give 5 * (50 / 20) = 10, and 19 minutes add no entry.
        // The test for a positive time also prevents a division by zero.
        if (rate.time > 0 && minutes >= rate.time)
            rewards.emplace_back(rate.idx, rate.cnt * (minutes / rate.time), rate.factor);
    }
    return rewards;
}

// Multiplies before dividing to lose less: 5 per 40 minutes gives 300 / 40 = 7.
int PerHour(const BattleConfig::AutoRewardItem& rate) { return rate.time > 0 ? rate.cnt * 60 / rate.time : 0; }

TimeSpan StackedTime(TimeSpan cap) {
    // The lower bound covers a clock that reads earlier than the last collection.
    return std::clamp(calendar::Now() - PlayerDataArchive::Instance()->LastReceivePatrolAutoSweepTime, TimeSpan::Zero(),
                      cap);
}

RewardList Grant(const RewardList& rewards, const std::string& source) {
    const RewardList granted = NewCardConfig::RepairsReward_ToUnitCard(rewards);
    for (const ItemCount& item : granted) ItemConfig::ReceiveReward(item, source);
    return granted;
}

}  // namespace patrol

}  // namespace bf
