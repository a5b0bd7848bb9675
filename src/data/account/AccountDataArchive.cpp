/*
 * Keeps the account's level in step with its experience. SetData takes a stored account or derives
 * one from the campaign, so the stages must be loaded before it. GetXp adds experience and looks
 * the level up again, and GetLevelNoti closes the gap by which IsGetNoti recognises a level-up.
 */
#include "data/account/AccountDataArchive.h"

#include "config/account/AccountConfig.h"
#include "core/QuenUtility.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/stage/StageDataArchive.h"
#include "support/math/Counts.h"

namespace bf {
namespace {

constexpr int kLastRatedChapter = 10;

/// The level for a player from before account levels: ten a chapter, in halves.
int StartLevelByProgress() {
    const auto isClear = [](int chapter, int stage) {
        return StageDataArchive::Instance()->IsStageClear(Enums::StageDifficulty::Normal, chapter, stage);
    };
    // The search runs from the top, so the furthest chapter decides: stage 10 of chapter 3 gives
    // 30 and stage 20 gives 35. Chapters past the last rated one add nothing, which caps the
    // result at 105.
    for (int chapter = kLastRatedChapter; chapter >= 1; --chapter) {
        if (isClear(chapter, 20)) return 10 * chapter + 5;
        if (isClear(chapter, 10)) return 10 * chapter;
    }
    return isClear(1, 5) ? 5 : 0;
}

int LevelReachedWith(int xp) {
    int reached = 0;
    for (const auto& [level, row] : AccountConfig::LevelDict) {
        // Stopping at the first row out of reach relies on need_xp rising with the level. With
        // needs of 100, 200 and 300, 250 xp reaches the second.
        if (row.need_xp > xp) break;
        reached = level;
    }
    return reached;
}

}  // namespace

void AccountDataArchive::SetData(const std::optional<AccountData>& stored) {
    Account = stored.value_or(AccountData{});
    if (stored) {
        // A damaged or edited record keeps to the levels of the table, which the profile and the traits look up.
        Account.player_level = StoredCount(Account.player_level, AccountConfig::MaxLevel);
        return;
    }
    // The experience is set to what the level needs, so the next GetXp does not drop the player
    // back. An equal noti_level keeps the starting level from being announced.
    if (const int level = StartLevelByProgress()) Account = {level, AccountConfig::LevelDict.at(level).need_xp, level};
    BFNetworkManager::PrepareForSave(dbkey);
}

void AccountDataArchive::GetXp(Enums::AccountXpType type) {
    const int xp = AccountConfig::GetXpDict.at(type).get_xp;
    Account.player_xp = AddToCount(Account.player_xp, xp);
    // At the top level the experience still grows, but the level is no longer looked up.
    if (Account.player_level < AccountConfig::MaxLevel) Account.player_level = LevelReachedWith(Account.player_xp);
    QuenUtility::Log("GetXp : " + std::to_string(xp) + ", Level : " + std::to_string(Account.player_level),
                     Enums::EndPoint::Dev);
    BFNetworkManager::PrepareForSave(dbkey);
}

void AccountDataArchive::GetLevelNoti() {
    Account.noti_level = Account.player_level;
    BFNetworkManager::PrepareForSave(dbkey);
}

}  // namespace bf
