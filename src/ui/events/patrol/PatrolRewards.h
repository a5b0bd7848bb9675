#pragma once

#include "config/battle/BattleConfig.h"
#include "support/time/TimeSpan.h"

namespace bf {

/// What the patrol earns: every so many minutes an amount, at the rates of the last Normal stage won.
namespace patrol {

using Rates = std::vector<BattleConfig::AutoRewardItem>;

/// Empty until a stage has been won.
Rates CurrentRates();
/// Only whole periods count.
RewardList Yield(const Rates& rates, TimeSpan duration);
int PerHour(const BattleConfig::AutoRewardItem& rate);
/// Since the last collection, from zero to the cap.
TimeSpan StackedTime(TimeSpan cap);
/// Turns the pooled cards into real ones and grants the list. Gives what was granted.
RewardList Grant(const RewardList& rewards, const std::string& source);

}  // namespace patrol

}  // namespace bf
