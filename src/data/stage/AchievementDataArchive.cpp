/*
 * Remembers which free and premium achievement rewards have been claimed on each difficulty, and
 * pays a reward when its flag is first set. SetData rebuilds the dictionary from the configuration
 * table and then copies the saved flags over it, so the table decides which achievements exist.
 * The claim methods work on one entry, find its reward in the same table through the difficulty
 * and index stored in it, and queue the record for saving.
 */
#include "data/stage/AchievementDataArchive.h"

#include <algorithm>

#include "config/quests/AchievementConfig.h"
#include "data/cloud/BFNetworkManager.h"

namespace bf {
namespace {

using Enums::StageDifficulty;
using AchievementData = AchievementDataArchive::AchievementData;

// Both lookups use `at`, which throws for a pair that the table lacks. Entries made by
// LoadDifficulty take their keys from that table.
const AchievementConfig::ResponseAchievement& RowOf(const AchievementData& achievement) {
    return AchievementConfig::AchievementDict.at(static_cast<StageDifficulty>(achievement.difficulty))
        .at(achievement.achievement_idx);
}

void ClaimOnce(bool& isReceived, const ItemConfig::ItemCount& reward, const std::string& source) {
    if (isReceived) return;
    // The flag is raised before the reward is granted, so a second call made during the grant
    // already returns above.
    isReceived = true;
    ItemConfig::ReceiveReward(reward, source);
    // The entry's difficulty is not consulted: a claim on Normal queues the Hard key as well.
    BFNetworkManager::PrepareForSave(AchievementDataArchive::dbkey);
    BFNetworkManager::PrepareForSave(AchievementDataArchive::dbkey_hard);
}

}  // namespace

void AchievementData::GetReceived_FreeReward() {
    ClaimOnce(isFree_received, RowOf(*this).rewards, "achievement_free_reward");
}

void AchievementData::GetReceived_PremiumReward() {
    ClaimOnce(isPremium_received, RowOf(*this).rewards_premium, "achievement_premium_reward");
}

void AchievementDataArchive::SetData(const std::vector<AchievementData>& rows,
                                     const std::vector<AchievementData>& hardRows) {
    AchievementDict.clear();
    LoadDifficulty(StageDifficulty::Normal, rows);
    LoadDifficulty(StageDifficulty::Hard, hardRows);
}

void AchievementDataArchive::LoadDifficulty(StageDifficulty difficulty, const std::vector<AchievementData>& rows) {
    auto& achievements = AchievementDict[difficulty];
    // Each configured achievement starts unclaimed, so one without a saved row still has an entry.
    for (const auto& [idx, row] : AchievementConfig::AchievementDict.at(difficulty)) {
        achievements[idx] = {.difficulty = static_cast<int>(difficulty), .achievement_idx = idx};
    }
    for (const AchievementData& row : rows) {
        // The list that a row came in decides its difficulty; the row's own field is not read.
        if (AchievementData* achievement = achievements.Find(row.achievement_idx)) {
            achievement->isFree_received = row.isFree_received;
            achievement->isPremium_received = row.isPremium_received;
        }
    }
}

std::vector<AchievementData> AchievementDataArchive::RowsOf(StageDifficulty difficulty) const {
    // `at` throws when the difficulty was never loaded, so SetData must have run before the rows
    // are asked for.
    return AchievementDict.at(difficulty).Values();
}

std::vector<AchievementData> AchievementDataArchive::GetResponseData() const { return RowsOf(StageDifficulty::Normal); }

std::vector<AchievementData> AchievementDataArchive::GetResponseData_Hard() const {
    return RowsOf(StageDifficulty::Hard);
}

bool AchievementDataArchive::IsAllReceived(StageDifficulty difficulty) const {
    // A difficulty without achievements has nothing left to claim.
    const auto* achievements = AchievementDict.Find(difficulty);
    return !achievements || std::ranges::all_of(*achievements, [](const auto& entry) {
        return entry.second.isFree_received && entry.second.isPremium_received;
    });
}

}  // namespace bf
