#pragma once

#include "config/dungeons/RaidConfig.h"

namespace bf {

class LocalizedTMP;

/// The list without the cards of units that are not in the game yet.
RewardList WithoutUnreleasedCards(RewardList rewards);

/// Names the ranks of a reward band, by the key for a range of ranks or the one for the top share of the board.
void ShowRankBand(LocalizedTMP& label, const RaidConfig::RaidRankReward& band, const std::string& rangeKey,
                  const std::string& percentKey);

/// The places that earn a medal.
inline constexpr int kMedalCount = 3;

/// Which of five looks a line has: one each for the first three, then two in turn.
constexpr int RankLineLook(int index) { return index < kMedalCount ? index : 4 - index % 2; }

}  // namespace bf
