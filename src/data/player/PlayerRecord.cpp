// PlayerDataArchive: loading, migrating and building the "player" record.

#include <algorithm>
#include <stdexcept>

#include "core/localization/LocalizationManager.h"
#include "data/player/ResponsePlayerData.h"
#include "data/player/TutorialDataArchive.h"
#include "data/time/Calendar.h"
#include "data/wallet/WalletDataArchive.h"
#include "platform/device/Device.h"
#include "services/publisher/Tessaline.h"
#include "support/math/Counts.h"

namespace bf {
namespace {

using BFR::Constants::GetVersion;
using Enums::GameMode;
using PlayerRecord = PlayerDataArchive::ResponsePlayerData;

constexpr const char* kFirstPublishedVersion = "1.9.11";
// The modes that get a starting level count and deck entry at load, and whose old decks are
// migrated. They are the same ones for which `PlayerData_1_13` has a deck.
constexpr GameMode kGameModes[] = {GameMode::NormalMode, GameMode::GoldRushMode, GameMode::ConquerorMode,
                                   GameMode::BossMode, GameMode::RaidMode};

/// Pairs each member that is stored as it is with its field, so that loading and saving cannot drift apart.
void LinkStoredFields(auto& archive, auto& record, auto link) {
    // The caller's `link` decides the direction: `SetData` copies the field into the member,
    // `GetResponsePlayerData` the member into the field. Members that need a cast or a fallback
    // are handled in those two methods instead.
    link(archive.NickName, record.nickname);
    link(archive.NextDropBoxResetTime, record.next_drop_box_reset_time);
    link(archive.normalDropBoxAdsCount, record.normal_drop_box_ads_count);
    link(archive.epicDropBoxAdsCount, record.epic_drop_box_ads_count);
    link(archive.GetCardAdsCount, record.get_card_ads_count);
    link(archive.GetCardAdsCoolTime, record.get_card_ads_cooltime);
    link(archive.NextGetCardTime, record.next_get_card_time);
    link(archive.GetHeroGemAdsCount, record.get_hero_gem_ads_count);
    link(archive.GetHeroGemAdsCoolTime, record.get_hero_gem_ads_cooltime);
    link(archive.NextGetHeroGemTime, record.next_get_hero_gem_time);
    link(archive.SelectedUnits, record.selected_units);
    link(archive.AdsViewCount, record.ads_view_count);
    link(archive.InterstitialAdsViewCount, record.interstitial_ads_view_count);
    link(archive.IsShard2PackageShowed, record.is_shard2_package_showed);
    link(archive.AdsBonusCardCount, record.ads_bonus_card_count);
    link(archive.IsSpeedUpOn, record.is_speed_up_on);
    link(archive.IsFreeRandomReward, record.is_free_random_reward);
    link(archive.IsFreeNickNameChanged, record.is_free_nickname_changed);
    link(archive.IsIntroShowed, record.is_intro_showed);
    link(archive.IsSuggestAccountLinked_Purchased, record.is_suggest_account_linked_purchased);
    link(archive.IsSuggestAccountLinked_Rank, record.is_suggest_account_linked_rank);
    link(archive.TemporaryNoAdsEndTime, record.temporaryNoAdsEndTime);
    link(archive.IsTemporaryNoAds, record.is_temporary_noads);
    link(archive.IsIndicatorUser, record.is_indicator_user);
    link(archive.TotalAdsViewCount, record.total_ads_view_count);
    link(archive.HardLevelCount, record.hard_level_count);
    link(archive.IsNewUserAfterWithPollen, record.is_new_user_after_with_pollen);
    link(archive.IsOldUserSendEvent, record.is_old_user_send_event);
    link(archive.Is3DaysPackageUIShowed, record.is_3days_package_ui_showed);
    link(archive.NoAdsNotiActiveTime, record.noads_noti_active_time);
    link(archive.RewardNoAdsNotiActiveTime, record.reward_noads_noti_active_time);
    link(archive.ChapterPackageNotiActiveTime, record.chapter_package_noti_active_time);
    link(archive.ShardPackageNotiActiveTime, record.shard_package_noti_active_time);
    link(archive.DailyWarriorNotiActiveTime, record.daily_warrior_noti_active_time);
    link(archive.Days3NotiActiveTime, record.day3_noti_active_time);
    link(archive.heroPackageNotiActiveTime, record.hero_package_noti_active_time);
    link(archive.promotionPackageNotiActiveTime, record.promotion_package_noti_active_time);
    link(archive.WinterDailyWarriorNotiActiveTime, record.winter_daily_warrior_noti_active_time);
    link(archive.StagePlayCount_InterstitialNoAdsRecommendPopup,
         record.stage_playCount_interstitial_noads_recommend_popup);
    link(archive.ShowRewardAdsCount_RewardNoAds5DRecommendPopup,
         record.show_reward_ads_count_reward_noads5d_recommend_popup);
    link(archive.PatrolAutoSweepCount, record.patrol_auto_sweep_count);
    link(archive.LastPatrolAutoSweepRefillTime, record.last_patrol_auto_sweep_refill_time);
    link(archive.LastReceivePatrolAutoSweepTime, record.last_receive_patrol_auto_sweep_time);
    link(archive.IsNewReviewPopup, record.is_new_review_popup);
    link(archive.IsFirstPatrolFree, record.is_first_patrol_free);
    link(archive.OpenCountNormalDropBox, record.open_count_normal_drop_box);
    link(archive.OpenCountEpicDropBox, record.open_count_epic_drop_box);
    link(archive.OpenCountPremiumDropBox, record.open_count_premium_drop_box);
    link(archive.UnitUnlockNotifyStep, record.unit_unlock_notify_step);
    link(archive.HeroUnlockNotifyStep, record.hero_unlock_notify_step);
    // Saved back as it was loaded, so the creating version survives app updates. `update_version`
    // is not in this list, because each load replaces it with the running version.
    link(archive.download_version, record.download_version);
    link(archive.IsNewChapterPass, record.is_new_chapter_pass);
    link(archive.DefeatCountBefore2Stage, record.defeat_count_before_2stage);
    link(archive.PromotionPackageExpiredTime, record.promotion_package_expired_time);
    link(archive.IsSetPromotionPackageExpiredTime, record.is_set_promotion_package_expired_time);
    link(archive.ReceivedFirstPatrolReward, record.is_received_first_patrol_reward);
    link(archive.UseFreeTimerBoost, record.use_free_timer_boost);
    link(archive.normalDropBoxAdsEnabledTime, record.normal_drop_box_ads_enabled_time);
    link(archive.epicDropBoxAdsEnabledTime, record.epic_drop_box_ads_enabled_time);
    link(archive.AccountMadeTime, record.account_made_time);
    link(archive.LastEnergyRefillTime, record.last_energy_refill_time);
    link(archive.RemoveAdsRecommend_NextTime, record.remove_ads_recommend_next_time);
}

/// The day's ads watched and sweeps left as a damaged or edited record may hold them, brought within what a day gives.
void HoldDailyCounts(PlayerDataArchive& archive) {
    // Goes through pointers, so that the corrected counts land in the archive's own members.
    for (int* watched : {&archive.normalDropBoxAdsCount, &archive.epicDropBoxAdsCount, &archive.GetHeroGemAdsCount})
        *watched = StoredCount(*watched);
    archive.PatrolAutoSweepCount = StoredCount(archive.PatrolAutoSweepCount, BFR::Constants::AutoSweepMaxCount);
}

/// An unreadable version counts as none, like that of a record from before versions were stored.
int CodeOfStoredVersion(const std::string& version) {
    try {
        return GetVersion(version);
    } catch (const std::invalid_argument&) {
        // As 0 lies below the code of 1.13, `Is_1_13_NewOnBoardingUser` answers false for such a
        // player.
        return 0;
    }
}

PlayerRecord NewPlayerRecord() {
    PlayerRecord record;
    record.is_indicator_user = true;
    record.account_made_time = calendar::Now();
    record.download_version = platform::Device::AppVersion();
    // The comparison includes 1.9.11 itself.
    record.is_new_user_after_with_pollen = GetVersion(record.download_version) >= GetVersion(kFirstPublishedVersion);
    record.is_new_chapter_pass = true;
    record.is_speed_up_on = Tessaline::gameConfig().gamespeed_controller != 0;
    return record;
}

}  // namespace

// Looked up at each call, so the name follows the text that the localization gives at that moment.
std::string PlayerRecord::DefaultNickname() {
    return LocalizationManager::Instance()->GetText("setting_nickname_ex_1");
}

void PlayerDataArchive::SetData(const std::optional<ResponsePlayerData>& stored) {
    const PlayerRecord record = stored ? *stored : NewPlayerRecord();
    // On a reload the routine of the previous load may still be running. It is stopped before the
    // state is replaced and started again as the last step, so that there is one at a time and its
    // ticks find a fully loaded archive.
    UpdatePerSecondCoroutine.Stop();
    WalletDataArchive::Instance()->SetData(record);
    TutorialDataArchive::Instance()->SetData(record);

    // Listeners of these three events have to attach again after each load; the other events are
    // left alone.
    OnAdsHeroGemRemainTimeChange.Clear();
    OnChangeIsSpeedOn.Clear();
    OnChangeStackPatrolTime.Clear();

    LinkStoredFields(*this, record, [](auto& member, const auto& field) { member = field; });
    // This and the next step correct members in place, so they must follow the copy above and come
    // before the refills below, which work on the same counts.
    HoldDailyCounts(*this);
    HoldEndsWithinTheirSpans();
    // Needs the `download_version` just copied, and must be set before the migration check below,
    // which compares it.
    DownloadVersion = CodeOfStoredVersion(download_version);
    update_version = platform::Device::AppVersion();
    isDailyUnitUIShowed = false;
    // A record without this block gives flags that are all off and empty decks.
    Data_1_13 = record.data_1_13.value_or(PlayerData_1_13{});
    Data_1_14 = record.data_1_14.value_or(PlayerData_1_14{});
    LoadLevelCounts(record);
    LoadDecks(record);
    // Only a record from before 1.13 that has no block yet is migrated. One created by 1.12 takes
    // its old decks over here; once it has been saved with the block, later loads skip this. It
    // must come after the block is assigned, which would otherwise wipe the migrated decks.
    if (!record.data_1_13 && !Is_1_13_NewOnBoardingUser()) MigrateDecks(record);

    // The refills compare the loaded reset times with the clock, so they wait until the record is
    // in place.
    RefillAdsSummonCard();
    RefillAdsHeroGem();
    ResetDropBox();
    RefillPatrolAutoSweepCount();
    UpdatePerSecondCoroutine = StartRoutine(CoroutineUpdatePerSecond());
}

void PlayerDataArchive::LoadLevelCounts(const ResponsePlayerData& record) {
    LevelCountDict.clear();
    // Gives each mode its starting count of 1 first, so that a mode missing from the record still
    // has the entry that `AddLevelCount` looks up.
    for (const GameMode mode : kGameModes) LevelCountDict[mode] = {.mode = mode};
    for (const ResponseLevelCount& row : record.level_count_list) {
        // The number is not checked: a mode unknown here gets an entry of its own and is saved
        // again with the rest. If a mode occurs twice, the later row wins.
        const auto mode = static_cast<GameMode>(row.mode);
        LevelCountDict[mode] = {mode, row.level_count};
    }
}

void PlayerDataArchive::LoadDecks(const ResponsePlayerData& record) {
    EquippedSkill = static_cast<Enums::Skill>(record.equipped_skill);
    Decks.clear();
    // A mode without a row keeps the defaults: marked empty, with no units, skill or hero.
    for (const GameMode mode : kGameModes) Decks[mode].game_mode = mode;
    for (const ResponseDeckData& row : record.deck_data) {
        const auto mode = static_cast<GameMode>(row.game_mode);
        Decks[mode] = {mode, row.is_empty, row.selected_unit, static_cast<Enums::Skill>(row.equipped_skill),
                       static_cast<Enums::HeroType>(row.selected_hero)};
    }
}

// Takes over the unit ids alone; the old skill and hero stay behind in `Decks`. `SetDeck` marks
// the record, so the migrated decks are due for saving.
void PlayerDataArchive::MigrateDecks(const ResponsePlayerData& record) {
    for (const GameMode mode : kGameModes) {
        const auto row = std::ranges::find(record.deck_data, static_cast<int>(mode), &ResponseDeckData::game_mode);
        // A mode without an old row keeps the empty deck it has.
        if (row != record.deck_data.end()) Data_1_13.SetDeck(mode, row->selected_unit);
    }
}

PlayerRecord PlayerDataArchive::GetResponsePlayerData() const {
    PlayerRecord record;
    WalletDataArchive::Instance()->WriteTo(record);
    TutorialDataArchive::Instance()->WriteTo(record);
    LinkStoredFields(*this, record, [](const auto& member, auto& field) { field = member; });
    // From here on come the members that `LinkStoredFields` leaves out.
    record.update_version = update_version;
    record.is_daily_unit_ui_showed = isDailyUnitUIShowed;
    record.equipped_skill = static_cast<int>(EquippedSkill);
    // The old deck rows are not written back, since the live decks travel in `data_1_13`. That
    // block is written even when nothing in it is set, and its presence keeps the next load from
    // migrating again.
    record.deck_data.clear();
    record.data_1_13 = Data_1_13;
    record.data_1_14 = Data_1_14;
    for (const auto& [mode, count] : LevelCountDict) {
        record.level_count_list.push_back({static_cast<int>(mode), count.level_count});
    }
    return record;
}

// Goes by the version that created the record, so updating the app does not turn an older player
// into a new one. A record created by 1.13.0 itself counts as new.
bool PlayerDataArchive::Is_1_13_NewOnBoardingUser() const {
    return DownloadVersion >= GetVersion(BFR::Constants::version_1_13_0);
}

}  // namespace bf
