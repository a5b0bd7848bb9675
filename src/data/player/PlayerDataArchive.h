#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "data/DataArchive.h"
#include "data/player/PlayerData.h"
#include "data/time/TimedTurn.h"
#include "engine/time/Routine.h"
#include "support/collections/OrderedMap.h"
#include "support/event/Event.h"
#include "support/time/DateTime.h"

namespace bf {

/// The player-wide state that belongs to no single feature: nickname, decks, energy refill, ad counters, one-time
/// flags and the notice times of offers. Its record, "player", also carries the wallet and the tutorial flags.
/// Read the fields freely, but change them through the operations, which mark the record for saving. All times are
/// server UTC.
class PlayerDataArchive : public DataArchive<PlayerDataArchive> {
public:
    static constexpr const char* dbkey = "player";

    // The stored forms; defined in data/player/ResponsePlayerData.h.
    struct ResponsePlayerData;
    struct ResponseDeckData;
    struct ResponseLevelCount;

    /// A game mode's deck as it was kept before version 1.13.
    struct DeckData {
        Enums::GameMode game_mode = Enums::GameMode::NormalMode;
        bool is_empty = true;
        std::vector<int> selected_unit;
        Enums::Skill equipped_skill = Enums::Skill::None;
        Enums::HeroType selected_hero = Enums::HeroType::None;
    };

    struct LevelCount {
        Enums::GameMode mode = Enums::GameMode::NormalMode;
        int level_count = 1;
    };

    // ---- Loading and saving ----

    /// Loads this archive, the wallet and the tutorial archive, arms the daily refills and starts the per-second
    /// routine. Without a record the player is new.
    void SetData(const std::optional<ResponsePlayerData>& stored);
    ResponsePlayerData GetResponsePlayerData() const;

    std::string download_version;  ///< The version that created the record.
    int DownloadVersion = 0;       ///< The same as a comparable code.
    std::string update_version;    ///< The version that saves the record.
    DateTime AccountMadeTime;
    bool IsIndicatorUser = false;
    bool IsNewUserAfterWithPollen = false;
    bool IsOldUserSendEvent = false;
    bool IsNewChapterPass = false;

    /// Whether the record was created by version 1.13 or later, which selects the newer onboarding.
    bool Is_1_13_NewOnBoardingUser() const;

    // ---- Nickname ----

    std::string NickName;
    bool IsFreeNickNameChanged = false;

    /// Also uses up the free change.
    void ChangeNickName(std::string nickname);

    // ---- Decks, onboarding flags and play counts ----

    PlayerData_1_13 Data_1_13;  ///< The live decks and the onboarding flags.
    PlayerData_1_14 Data_1_14;

    // Decks of older versions: migrated or carried along, never played with.
    OrderedMap<Enums::GameMode, DeckData> Decks;
    std::vector<int> SelectedUnits;
    Enums::Skill EquippedSkill = Enums::Skill::None;

    /// Per mode, one more than the times the player has beaten their best: the level number of analytics.
    OrderedMap<Enums::GameMode, LevelCount> LevelCountDict;
    int HardLevelCount = 0;
    int DefeatCountBefore2Stage = 0;

    void AddLevelCount(Enums::GameMode mode);
    void AddHardLevelCount();
    void AddDefeatCountBefore2Stage();

    // ---- One-time flags ----

    bool IsIntroShowed = false;
    bool isDailyUnitUIShowed = false;  ///< False again after every load.
    bool IsShard2PackageShowed = false;
    bool Is3DaysPackageUIShowed = false;
    bool IsNewReviewPopup = false;
    bool UseFreeTimerBoost = false;
    bool IsFreeRandomReward = false;  ///< The free roll is used.
    bool IsSuggestAccountLinked_Purchased = false;
    bool IsSuggestAccountLinked_Rank = false;
    int UnitUnlockNotifyStep = 0;  ///< Step of the unit-count achievement up to which notices were shown.
    int HeroUnlockNotifyStep = 0;

    void SetIsIntroShowed();
    void SetDailyUnitUIShowed(bool isShowed);
    void SetIsNewReviewPopup();
    void SetUseFreeTimerBoost();
    /// Uses up the free roll of the random reward package.
    void GetFreeRandomReward();
    void SetIsSuggestAccountLinkedPurchased();
    void SetUnitUnlockNotifyStep(int step);
    void SetHeroUnlockNotifyStep(int step);

    // ---- Energy ----

    DateTime LastEnergyRefillTime;  ///< From when the next point is counted.

    /// Grants the energy that is due and reports the time to the next point.
    void ChargeEnergy();
    void ResetLastEnergyRefillTime();

    // ---- Patrol ----

    int PatrolAutoSweepCount = 0;  ///< Sweeps left today.
    DateTime LastPatrolAutoSweepRefillTime;
    DateTime LastReceivePatrolAutoSweepTime;
    bool IsFirstPatrolFree = false;  ///< The free first sweep is used.
    bool ReceivedFirstPatrolReward = false;

    void RefillPatrolAutoSweepCount();
    void UsePatrolAutoSweep();
    /// The patrol's pile was collected and starts again from now.
    void GetPatrol();
    /// Lets the first visit find two hours of patrol.
    void SetFirstPatrolTimeStack();
    void SetIsFirstPatrolFree();
    void SetReceivedFirstPatrolReward();

    // ---- Ads with a daily limit: each has a count, a cooldown's end and the midnight of its next reset ----

    int GetCardAdsCount = 0;
    DateTime GetCardAdsCoolTime;
    DateTime NextGetCardTime;
    int AdsBonusCardCount = 0;

    int GetHeroGemAdsCount = 0;
    DateTime GetHeroGemAdsCoolTime;
    DateTime NextGetHeroGemTime;

    int normalDropBoxAdsCount = 0;
    int epicDropBoxAdsCount = 0;
    DateTime normalDropBoxAdsEnabledTime;
    DateTime epicDropBoxAdsEnabledTime;
    DateTime NextDropBoxResetTime;

    // Each resets its counters when a new day has begun and arms itself for the next midnight.
    void RefillAdsSummonCard();
    void RefillAdsHeroGem();
    void ResetDropBox();

    /// Counts a watched card ad.
    void GetAdsSummonCard();
    /// Counts a watched hero-gem ad, and grants and returns its hero pieces.
    RewardList GetAdsHeroGem();
    void ShowNormalDropBoxAds();
    void ShowEpicDropBoxAds();

    // ---- Lifetime counters ----

    int OpenCountNormalDropBox = 0;
    int OpenCountEpicDropBox = 0;
    int OpenCountPremiumDropBox = 0;
    int AdsViewCount = 0;
    int TotalAdsViewCount = 0;
    int InterstitialAdsViewCount = 0;
    int ShowRewardAdsCount_RewardNoAds5DRecommendPopup = 0;
    int StagePlayCount_InterstitialNoAdsRecommendPopup = 0;

    void OpenDropBox(Enums::DropType type);
    void AddAdsViewCount();
    void AddTotalAdsViewCount();
    void AddInterstitialAdsViewCount();
    void AddRewardAdsCount_RewardNoAds5DRecommendPopup();
    void AddStagePlayCount_InterstitialNoAdsRecommendPopup();

    // ---- No-ads and speed-up ----

    bool IsTemporaryNoAds = false;
    DateTime TemporaryNoAdsEndTime;
    bool IsSpeedUpOn = false;
    DateTime RemoveAdsRecommend_NextTime;

    /// Starts temporary no-ads from now; time that was left is not added.
    void SetTemporaryNoAds();
    void SetOnOffSpeedUp(bool isOn);
    void ResetRemoveAdsRecommendNextTime();

    // ---- Offers ----

    static constexpr int PromotionOfferDays = 7;
    bool IsSetPromotionPackageExpiredTime = false;
    DateTime PromotionPackageExpiredTime;

    /// Starts the week-long promotion offer, once, as soon as some card can be promoted.
    void SetPromotionPackageExpiredTime();

    // An offer's icon shows its mark from its notice time on; opening the offer moves that to the next midnight.
    DateTime NoAdsNotiActiveTime;
    DateTime RewardNoAdsNotiActiveTime;
    DateTime ChapterPackageNotiActiveTime;
    DateTime ShardPackageNotiActiveTime;
    DateTime DailyWarriorNotiActiveTime;
    DateTime Days3NotiActiveTime;
    DateTime heroPackageNotiActiveTime;
    DateTime promotionPackageNotiActiveTime;
    DateTime WinterDailyWarriorNotiActiveTime;

    void ResetNoAdsNotiTime() { PostponeNotice(NoAdsNotiActiveTime); }
    void ResetRewardNoAdsNotiTime() { PostponeNotice(RewardNoAdsNotiActiveTime); }
    void ResetChapterPackageNotiTime() { PostponeNotice(ChapterPackageNotiActiveTime); }
    void ResetShardNotiTime() { PostponeNotice(ShardPackageNotiActiveTime); }
    void ResetDailyWarriorNotiTime() { PostponeNotice(DailyWarriorNotiActiveTime); }
    void ResetDays3NotiTime() { PostponeNotice(Days3NotiActiveTime); }
    void ResetHeroPackageNotiTime() { PostponeNotice(heroPackageNotiActiveTime); }
    void ResetPromotionPackageNotiTime() { PostponeNotice(promotionPackageNotiActiveTime); }
    void ResetWinterDailyWarriorNotiTime() { PostponeNotice(WinterDailyWarriorNotiActiveTime); }

    // ---- Device preferences, which are not part of the record ----

    static bool IsBgmMute();
    static void SetBgmMute(bool isMute);
    static bool IsSfxMute();
    static void SetSfxMute(bool isMute);
    static bool IsHapticMute();
    static void SetHapticMute(bool isMute);

    // ---- Events ----

    Event<> OnChangeIsSpeedOn;

    // Raised every second of real time with the time left, which may be negative.
    Event<TimeSpan> OnRemainEnergyRefillTime;  ///< Zero while energy is full.
    Event<TimeSpan> OnAdsHeroGemRemainTimeChange;
    Event<TimeSpan> OnDailyShopRefreshTimeChange;
    Event<TimeSpan> OnChangeStackPatrolTime;  ///< The time since the last collection.
    Event<TimeSpan> OnRemainTimeNextAttendanceChallenge;
    Event<TimeSpan> OnRemainTimeNextDailyChallenge;
    Event<TimeSpan> OnRemainTimeNextWeeklyChallenge;
    Event<TimeSpan> OnRemainTimePromotionPackageExpired;
    Event<TimeSpan> OnRemainUnitRouletteResetTime;
    Event<TimeSpan, TimeSpan> OnNextNormalDropBoxEnabledTimeChange;  ///< To the daily reset; to the cooldown's end.
    Event<TimeSpan, TimeSpan> OnNextEpicDropBoxEnabledTimeChange;
    Event<TimeSpan, TimeSpan> OnRemainTimeEndOfSeasonPass;  ///< Season pass; gold pass. The largest span for none.

    /// Marks the "player" record for the next commit.
    static void MarkDirty();

private:
    void LoadDecks(const ResponsePlayerData& record);
    void LoadLevelCounts(const ResponsePlayerData& record);
    void MigrateDecks(const ResponsePlayerData& record);

    Routine CoroutineUpdatePerSecond();
    /// The clock as the per-second routine last saw it, to tell when it has been set back.
    DateTime lastPolledAt;
    void EndTemporaryNoAdsWhenDue();
    /// Holds back what a clock set back since the last second left in the future.
    void CatchUpWithTheClock();
    /// Each quest family's reset check, followed by its countdown from the last tick.
    void PollQuestResets(DateTime lastTick);
    /// Ends each ad's cooldown within its own length from now.
    void HoldBackAdCooldowns();
    /// Ends the day without ads and the promotion offer within their own spans from now, as a clock set back since
    /// they began may have left them further ahead; tells whether one was held.
    bool HoldEndsWithinTheirSpans();
    /// Looks again at each turn that waits for a time, after the clock was set back while the game ran.
    void TurnAgainAfterClockSetBack();
    void ReportPassCountdowns(DateTime now);
    void ReportCountdowns(DateTime now);
    void ScheduleAt(TimedTurn& turn, DateTime time, void (PlayerDataArchive::*step)());
    static void PostponeNotice(DateTime& noticeTime);
    static void Raise(bool& flag);
    static void CountOne(int& counter);

    RoutineHandle UpdatePerSecondCoroutine;
    TimedTurn cardAdsTurn, heroGemAdsTurn, dropBoxTurn, patrolSweepTurn;
};

}  // namespace bf
