/*
 * Sorts the chapter pass rows into two generations and gathers premium rewards from them. Both
 * GetAllReward overloads hand a chapter test to PremiumRewards, which walks the generation the
 * player is on, then merges and orders what it finds.
 */
#include "config/passes/ChapterPassConfig.h"

#include <fmt/core.h>

#include <algorithm>

#include "data/passes/ChapterPassDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

/// Heroes come first, then units, then cards, then the rest.
int DisplayRank(const ItemCount& item) {
    constexpr Enums::ItemIndex kLeadingKinds[] = {Enums::ItemIndex::Hero, Enums::ItemIndex::Unit,
                                                  Enums::ItemIndex::Card};
    const int rank = IndexOf(kLeadingKinds, item.Kind());
    // A kind outside the list gives a negative index and is moved to rank 3, behind Hero at 0,
    // Unit at 1 and Card at 2.
    return rank < 0 ? Count(kLeadingKinds) : rank;
}

template <class Test>
RewardList PremiumRewards(Test includesChapter) {
    RewardList rewards;
    const int generation = PlayerDataArchive::Instance()->IsNewChapterPass ? 2 : 1;
    for (const auto& [chapter, stages] : ChapterPassConfig::TotalChapterPassDict.at(generation)) {
        if (!includesChapter(chapter)) continue;
        for (const auto& [number, stage] : stages) rewards.push_back(stage.rewards_premium);
    }
    rewards = ItemConfig::MergeRewards(rewards);
    // The stable sort keeps the merged order among items of equal rank.
    std::ranges::stable_sort(rewards, {}, DisplayRank);
    return rewards;
}

}  // namespace

void ChapterPassConfig::SetConfig(const std::vector<ChapterPass>& rows) {
    ChapterPassDict_1.clear();
    ChapterPassDict_2.clear();
    for (const auto& row : rows) {
        // Rows of another type are skipped silently, whereas a stage listed twice in one
        // generation stops the load.
        if (row.type != 1 && row.type != 2) continue;
        auto& generation = row.type == 1 ? ChapterPassDict_1 : ChapterPassDict_2;
        if (!generation[row.group].TryAdd(row.value, row)) {
            throw std::runtime_error(fmt::format("pass {} lists stage {}-{} twice", row.type, row.group, row.value));
        }
    }
    // This table holds copies of both generations, so it has to be built after the loop; later
    // changes to either one would not show up in it.
    TotalChapterPassDict = {{1, ChapterPassDict_1}, {2, ChapterPassDict_2}};
}

RewardList ChapterPassConfig::GetAllReward() {
    return PremiumRewards([](int chapter) {
        // Purchases are looked up on each call, so a chapter drops out once its pass is bought.
        return !PurchaseDataArchive::Instance()->IsPurchased(
            ChapterPassDataArchive::Instance()->GetProductType(chapter));
    });
}

RewardList ChapterPassConfig::GetAllReward(int chapter) {
    return PremiumRewards([&](int candidate) { return candidate == chapter; });
}

}  // namespace bf
