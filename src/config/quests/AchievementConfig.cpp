/*
 * Loads the star-count reward rows for the Normal and Hard difficulties, notes the highest star
 * count each one asks for, and adds up the premium rewards for a given star count. That sum walks
 * the rows which SetConfig stored, so SetConfig has to run first.
 */
#include "config/quests/AchievementConfig.h"

#include <algorithm>

#include "config/TableFill.h"
#include "config/rewards/ItemConfig.h"

namespace bf {

namespace {

void Fill(Enums::StageDifficulty difficulty, const std::vector<AchievementConfig::ResponseAchievement>& rows) {
    FillFirstWins(AchievementConfig::AchievementDict[difficulty], rows,
                  &AchievementConfig::ResponseAchievement::achievement_idx);
    // Starting at 0 gives an empty list a maximum of 0.
    int most = 0;
    for (const auto& row : rows) most = std::max(most, row.need_stars);
    AchievementConfig::MaxNeedStar.Set(difficulty, most);
}

}  // namespace

void AchievementConfig::SetConfig(const std::vector<ResponseAchievement>& normal,
                                  const std::vector<ResponseAchievement>& hard) {
    Fill(Enums::StageDifficulty::Normal, normal);
    Fill(Enums::StageDifficulty::Hard, hard);
}

RewardList AchievementConfig::GetTotalPreminumReward(Enums::StageDifficulty difficulty, int currentStarCount) {
    RewardList reached;
    for (const auto& [idx, row] : AchievementDict.at(difficulty)) {
        // Relies on rows stored in rising need_stars: with needs of 10, 20 and 30, a count of 25
        // takes two rows and stops.
        if (row.need_stars > currentStarCount) break;
        reached.push_back(row.rewards_premium);
    }
    auto merged = ItemConfig::MergeRewards(reached);
    // Units and heroes share key 0, so the stable sort leaves them in merged order.
    std::ranges::stable_sort(merged, {}, [](const ItemCount& item) {
        return item.Kind() == Enums::ItemIndex::Unit || item.Kind() == Enums::ItemIndex::Hero ? 0 : item.idx;
    });
    return merged;
}

}  // namespace bf
