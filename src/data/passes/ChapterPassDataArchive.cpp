/*
 * Builds one row for each stage of the chapter pass table in use, takes the flags of claimed
 * rewards from the record, and answers from those rows what can still be claimed. `SetData` has to
 * run first, as it picks the table that the later lookups go through. A claim sets the flag in its
 * row, grants the reward and marks the record for saving. The queries combine the rows with the
 * stages cleared and the passes bought.
 */
#include "data/passes/ChapterPassDataArchive.h"

#include <algorithm>
#include <utility>

#include "battle/flow/GameManager.h"
#include "config/passes/ChapterPassConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

using Enums::ProductType;
using Row = ChapterPassDataArchive::ChapterPass;

void MarkDirty() { BFNetworkManager::PrepareForSave(ChapterPassDataArchive::dbkey); }

const ChapterPassConfig::Generation& Table() {
    return ChapterPassConfig::TotalChapterPassDict.at(ChapterPassDataArchive::Instance()->type);
}

// The row's chapter and stage must be in the table in use. The rows of `ChapterPassDict` are,
// since `SetData` builds them from that table.
const ChapterPassConfig::ChapterPass& RewardsOf(const Row& row) { return Table().at(row.chapter).at(row.stage); }

/// A table row leaves a reward out by giving it no kind.
bool IsPresent(const ItemCount& reward) { return reward.idx != 0; }

// The order of the test matters: a missing reward returns before `isTaken` is touched, and the
// exchange sets the flag before the grant, so a second call for the same row pays nothing.
std::optional<ItemCount> Claim(bool& isTaken, const ItemCount& reward, const char* source) {
    if (!IsPresent(reward) || std::exchange(isTaken, true)) return std::nullopt;
    ItemConfig::ReceiveReward(reward, source);
    MarkDirty();
    return reward;
}

// Matches the stage that the row itself carries, not the key it is stored under. Null when the
// record lacks the chapter or the stage.
const Row* FindStored(const ChapterPassDataArchive::Chapters& record, int chapter, int stage) {
    const auto* rows = record.Find(chapter);
    const auto* entry =
        rows ? FindIf(*rows, [&](const auto& stored) { return stored.second.stage == stage; }) : nullptr;
    return entry ? &entry->second : nullptr;
}

}  // namespace

std::optional<ItemCount> Row::ReceiveNormalReward() {
    return Claim(normalReward, RewardsOf(*this).rewards, "chapter_pass_normal_reward");
}

std::optional<ItemCount> Row::ReceivePremiumReward() {
    return Claim(premiumReward, RewardsOf(*this).rewards_premium, "chapter_pass_premium_reward");
}

void ChapterPassDataArchive::SetData(const Chapters& record) {
    // Set before the loop, since `Table` reads `type` to choose the rows.
    type = PlayerDataArchive::Instance()->IsNewChapterPass ? 2 : 1;
    ChapterPassDict.clear();
    for (const auto& [chapter, stages] : Table()) {
        for (int stage : stages.Keys()) {
            const Row* stored = FindStored(record, chapter, stage);
            // A stage absent from the record starts with both rewards untaken, and a stored row
            // that the table lacks is dropped.
            ChapterPassDict[chapter][stage] = {chapter, stage, stored && stored->normalReward,
                                               stored && stored->premiumReward};
        }
    }
    if (record.empty()) MarkDirty();
}

// Relies on chapters numbered from 1 without gaps: with 20 chapters, 25 becomes 20. There is no
// lower bound, so 0 stays 0.
int ChapterPassDataArchive::Clamp(int chapter) const { return std::min(chapter, Count(ChapterPassDict)); }

ProductType ChapterPassDataArchive::GetProductType(int chapter) const {
    const bool isNew = PlayerDataArchive::Instance()->IsNewChapterPass;
    return PurchaseDataArchive::ProductOfChapter(isNew ? ProductType::Chapter_Pass_1_C : ProductType::Chapter_Pass_1,
                                                 Clamp(chapter));
}

bool ChapterPassDataArchive::IsPremiumOwned(int chapter) const {
    const auto purchases = PurchaseDataArchive::Instance();
    return purchases->IsPurchased(GetProductType(chapter)) || purchases->IsPurchased(ProductType::All_Chapter_Pass) ||
           purchases->IsPurchased(ProductType::All_Chapter_Pass_C);
}

/// The stages, cleared or not, that still hold a reward on a track the player owns.
std::vector<int> ChapterPassDataArchive::UntakenStages(int chapter) const {
    std::vector<int> stages;
    const auto* rows = ChapterPassDict.Find(chapter);
    if (!rows) return stages;
    const bool isOwned = IsPremiumOwned(chapter);
    for (const auto& [stage, row] : *rows) {
        // A missing reward does not count as untaken, or its chapter could never be complete.
        const bool hasNormal = !row.normalReward && IsPresent(RewardsOf(row).rewards);
        const bool hasPremium = isOwned && !row.premiumReward && IsPresent(RewardsOf(row).rewards_premium);
        if (hasNormal || hasPremium) stages.push_back(stage);
    }
    return stages;
}

/// 0 when nothing can be claimed.
int ChapterPassDataArchive::HighestReceivableChapter(int upTo) const {
    for (int chapter = Clamp(upTo); chapter >= 1; --chapter) {
        const int best = StageDataArchive::Instance()->GetBestStage(chapter);
        // With a best stage of 7, an untaken stage 5 makes the chapter count and an untaken stage
        // 9 does not.
        if (std::ranges::any_of(UntakenStages(chapter), [&](int stage) { return stage <= best; })) return chapter;
    }
    return 0;
}

bool ChapterPassDataArchive::ReceivableReward(int chapter) const { return HighestReceivableChapter(chapter) > 0; }

int ChapterPassDataArchive::ReceivableRewardChapter() const {
    const int current = Clamp(GameManager::Instance()->CurrentStage().chapter_id);
    const int receivable = HighestReceivableChapter(current);
    return receivable > 0 ? receivable : current;
}

int ChapterPassDataArchive::ReceivableRewardStage(int chapter) const {
    chapter = Clamp(chapter);
    const auto stages = StageDataArchive::Instance();
    int highest = 0;
    for (int stage : UntakenStages(chapter)) {
        if (stages->IsStageClear(Enums::StageDifficulty::Normal, chapter, stage)) highest = std::max(highest, stage);
    }
    return highest > 0 ? highest : stages->GetBestStage(chapter);
}

// Buying a pass can make a complete chapter incomplete again, since its premium rewards then
// count.
bool ChapterPassDataArchive::CompleteChapterPass(int chapter) const { return UntakenStages(Clamp(chapter)).empty(); }

std::optional<ItemCount> ChapterPassDataArchive::GetNextReward(int chapter) const {
    chapter = Clamp(chapter);
    const auto* rows = Table().Find(chapter);
    const auto* next = rows ? rows->Find(StageDataArchive::Instance()->GetBestStage(chapter) + 1) : nullptr;
    if (!next) return std::nullopt;
    const ItemCount& reward = IsPremiumOwned(chapter) ? next->rewards_premium : next->rewards;
    return IsPresent(reward) ? std::optional(reward) : std::nullopt;
}

}  // namespace bf
