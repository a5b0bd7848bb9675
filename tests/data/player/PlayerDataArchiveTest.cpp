/*
 * Checks the player archive against a driven clock: a test puts a record in place with StartWith
 * or uses the fixture's new player, lets time go by with Pass while the game runs or with Restart
 * while it is closed, and reads the result through Player(). What must outlive a Restart is
 * written with Save first, and DirtyKeys tells which parts of the record wait for the next save.
 * The absolute times expected below rest on each test starting at 2026-03-02 09:30 UTC. Countdowns
 * are observed by listening to the archive's events.
 */
#include <array>
#include <cstdlib>
#include <ctime>

#include "config/units/NewCardConfig.h"
#include "data/PlayerSession.h"
#include "data/player/TutorialDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/time/Calendar.h"
#include "data/time/ServerTimeManager.h"
#include "engine/time/Time.h"

namespace bf::test {
namespace {

using namespace Enums;
using testing::ElementsAre;
using testing::IsEmpty;

// Fetches the instance anew on each call, so a test does not carry a reference across StartWith or
// Restart.
Ref<PlayerDataArchive> Player() { return PlayerDataArchive::Instance(); }

// Takes a POSIX zone string, whose sign runs opposite to the usual notation: WEST8 is UTC-8 and
// EAST-9 is UTC+9. The C library takes up the changed variable through tzset.
void MoveToTimeZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
}

using PlayerArchive = PlayerSession;

TEST_F(PlayerArchive, ANewPlayerStartsWithFullEnergyAndTheNewOnboarding) {
    EXPECT_EQ(Balance(ItemIndex::Energy), 30);
    EXPECT_THAT(Player()->NickName, testing::Not(testing::AnyOf("", "setting_nickname_ex_1", "nodata")));
    EXPECT_TRUE(Player()->Is_1_13_NewOnBoardingUser());
    EXPECT_TRUE(Player()->IsNewUserAfterWithPollen);
    EXPECT_TRUE(Player()->IsNewChapterPass);
    // The full allowance of sweeps for a day; the daily reset test subtracts from this 2 to count
    // the sweeps used.
    EXPECT_EQ(Player()->PatrolAutoSweepCount, 2);
    EXPECT_EQ(Player()->LevelCountDict.at(GameMode::RaidMode).level_count, 1);
    EXPECT_EQ(TutorialDataArchive::Instance()->TutorialPhase, -1);
}

TEST_F(PlayerArchive, DecksOfOldVersionsMoveIntoTheNewBlockOnce) {
    Json old = ParseJson(R"({"player": {"download_version": "1.12.1", "deck_data": [
        {"game_mode": 0, "selected_unit": [1, 2, 3]}, {"game_mode": 1, "selected_unit": [4]},
        {"game_mode": 0, "selected_unit": [9]}]}})");
    StartWith(old);
    // Mode 0 is listed twice in the old data and its first deck is kept, so the 9 is dropped. A
    // mode without a row gives an empty deck.
    EXPECT_THAT(Player()->Data_1_13.GetDeck(GameMode::NormalMode), ElementsAre(1, 2, 3));
    EXPECT_THAT(Player()->Data_1_13.GetDeck(GameMode::GoldRushMode), ElementsAre(4));
    EXPECT_THAT(Player()->Data_1_13.GetDeck(GameMode::BossMode), IsEmpty());

    Save();
    EXPECT_FALSE(Stored()["player"].contains("deck_data"));
    Restart();
    EXPECT_THAT(Player()->Data_1_13.GetDeck(GameMode::NormalMode), ElementsAre(1, 2, 3));

    // The local JSON still holds deck_data, so the version alone differs here: from 1.13.0 on, the
    // old list is not moved.
    old["player"]["download_version"] = "1.13.0";
    StartWith(old);
    EXPECT_THAT(Player()->Data_1_13.GetDeck(GameMode::NormalMode), IsEmpty());
}

// The download version cannot be read as a number, which counts as an old player, not a new one.
// The gem time a thousand years ahead comes back to the next UTC midnight, and the daily flag and
// ad count start over with it.
TEST_F(PlayerArchive, AnOldOrOddRecordIsRepaired) {
    StartWith(R"({"player": {"download_version": "one", "update_version": "1.2.3", "is_daily_unit_ui_showed": true,
        "next_get_hero_gem_time": "3024-05-02T00:00:00Z", "get_hero_gem_ads_count": 2, "is_tutorial_hero_used": true,
        "level_count_list": [{"mode": 2, "level_count": 4}, {"mode": 2, "level_count": 7}]}})");
    EXPECT_FALSE(Player()->Is_1_13_NewOnBoardingUser());
    EXPECT_FALSE(Player()->isDailyUnitUIShowed);
    EXPECT_EQ(Player()->GetHeroGemAdsCount, 0);
    EXPECT_EQ(Player()->NextGetHeroGemTime, DateTime(2026, 3, 3));
    // Mode 2 is listed twice and the later row wins, unlike the old decks, where the first does.
    EXPECT_EQ(Player()->LevelCountDict.at(GameMode::ConquerorMode).level_count, 7);
    // The record has no ad total, so this call counts nothing and the saved total stays 0.
    Player()->AddTotalAdsViewCount();

    Save();
    Json saved = Stored()["player"];
    EXPECT_EQ(saved["update_version"], "1.14.0");
    EXPECT_EQ(saved["is_tutorial_hero_used"], true);
    EXPECT_EQ(saved["total_ads_view_count"], 0);
}

// The last row's refill began a day ahead of the clock, as a device's clock set back leaves it: it begins again now.
TEST_F(PlayerArchive, EnergyRefillsByWholePeriodsUpToTheCeiling) {
    // One energy takes 1200 seconds and the ceiling is 30. From 08:45 to 09:30 is 2700 seconds:
    // two whole periods raise 10 to 12, and the 300 left over leave 900 to wait. From 07:30 six
    // periods would make 31, which is cut to 30 with no wait, while a balance of 45 already above
    // the ceiling is left alone.
    const struct {
        int energy;
        const char* since;
        int after, secondsLeft;
    } cases[] = {
        {25, "2026-03-02T07:30:00Z", 30, 0},    {10, "2026-03-02T09:10:01Z", 10, 1},
        {10, "2026-03-02T08:50:00Z", 12, 1200}, {10, "2026-03-02T08:45:00Z", 12, 900},
        {45, "2026-03-01T00:00:00Z", 45, 0},    {0, "0001-01-01T00:00:00", 30, 0},
        {10, "2026-03-03T09:30:00Z", 10, 1200},
    };
    for (const auto& [energy, since, after, secondsLeft] : cases) {
        StartWith(Json{{"player", {{"energy", energy}, {"last_energy_refill_time", since}}}});
        // Starts at a value that no row expects, so a refill that reports no countdown fails the
        // check.
        TimeSpan left = TimeSpan::Max();
        Player()->OnRemainEnergyRefillTime.Add(Player(), [&](TimeSpan span) { left = span; });
        Player()->ChargeEnergy();
        EXPECT_EQ(Balance(ItemIndex::Energy), after) << since;
        EXPECT_EQ(left.TotalSeconds(), secondsLeft) << since;
    }
}

TEST_F(PlayerArchive, TheRefillCountsFromTheSpendThatLeftTheCeilingWhateverTheZoneOrPause) {
    MoveToTimeZone("WEST8");
    Pass(TimeSpan::FromHours(5));
    // The five hours spent at the ceiling earn nothing towards the next refill; the period starts
    // with this spend. The second spend, 600 seconds later, must not restart it, so the first
    // energy comes at 600 + 599 + 1 = 1200 seconds, although the game's time scale is 0.
    SetBalance(ItemIndex::Energy, 27);
    Time::SetScale(0);
    Pass(TimeSpan::FromSeconds(600));
    SetBalance(ItemIndex::Energy, 24);
    MoveToTimeZone("EAST-9");
    Pass(TimeSpan::FromSeconds(599));
    EXPECT_EQ(Balance(ItemIndex::Energy), 24);
    Pass(TimeSpan::FromSeconds(1));
    EXPECT_EQ(Balance(ItemIndex::Energy), 25);

    Save();
    MoveToTimeZone("WEST3");
    // The last refill fell on the moment of the save, so 59 minutes hold two whole periods of 20
    // and raise 25 to 27.
    Restart(TimeSpan::FromMinutes(59));
    EXPECT_EQ(Balance(ItemIndex::Energy), 27);
}

TEST_F(PlayerArchive, EverySecondReportsItsCountdownsInOneOrder) {
    std::vector<std::string> heard;
    const auto player = Player();
    // Listening in another order than the routine's, so that only the routine decides what is heard first.
    const char* names[] = {"roulette", "promotion", "patrol", "daily shop", "epic box", "normal box",
                           "energy",   "hero gem",  "passes", "attendance", "weekly",   "daily"};
    const char** name = names;
    // The comma fold runs from left to right, so each event takes the next name in the array; the
    // names and the events passed to listen must therefore match in number and order. The inner
    // lambda accepts whatever arguments an event sends.
    const auto listen = [&](auto&... events) {
        (events.Add(player, [&heard, said = *name++](auto...) { heard.emplace_back(said); }), ...);
    };
    listen(player->OnRemainUnitRouletteResetTime, player->OnRemainTimePromotionPackageExpired,
           player->OnChangeStackPatrolTime, player->OnDailyShopRefreshTimeChange,
           player->OnNextEpicDropBoxEnabledTimeChange, player->OnNextNormalDropBoxEnabledTimeChange,
           player->OnRemainEnergyRefillTime, player->OnAdsHeroGemRemainTimeChange, player->OnRemainTimeEndOfSeasonPass,
           player->OnRemainTimeNextAttendanceChallenge, player->OnRemainTimeNextWeeklyChallenge,
           player->OnRemainTimeNextDailyChallenge);

    Pass(TimeSpan::FromSeconds(1));
    // The match is exact, so an event heard twice within the second fails as well as one out of
    // order.
    EXPECT_THAT(heard, ElementsAre("daily", "weekly", "attendance", "passes", "hero gem", "energy", "normal box",
                                   "epic box", "daily shop", "patrol", "promotion", "roulette"));
}

TEST_F(PlayerArchive, DailyLimitsResetOnceAtUtcMidnightLiveOrWhileClosed) {
    // UTC midnight is 09:00 in this zone, so a reset tied to the local day would miss the moments
    // checked below.
    MoveToTimeZone("EAST-9");
    const auto useOneOfEach = [&] {
        Player()->GetAdsSummonCard();
        Player()->GetAdsHeroGem();
        Player()->ShowNormalDropBoxAds();
        Player()->ShowEpicDropBoxAds();
        Player()->UsePatrolAutoSweep();
        Save();
    };
    // Sweeps count down while the ads count up; taking them from 2 lets one use of each read as 1
    // throughout and a reset as 0.
    const auto used = [] {
        return std::vector{Player()->GetCardAdsCount, Player()->GetHeroGemAdsCount, Player()->normalDropBoxAdsCount,
                           Player()->epicDropBoxAdsCount, 2 - Player()->PatrolAutoSweepCount};
    };
    // Neighbouring days, a new month, a new year, and the same date a year later, which a
    // comparison of day and month alone would take for no change.
    const DateTime midnights[] = {{2026, 3, 3}, {2026, 3, 4}, {2026, 4, 1}, {2026, 12, 31}, {2027, 1, 1}, {2028, 1, 1}};
    bool isLive = false;
    for (const DateTime midnight : midnights) {
        SCOPED_TRACE(midnight.ToIso());
        isLive = !isLive;
        // Alternates between midnights: the first passes with the game running, the second with it
        // closed, and so on.
        const auto wait = [&](TimeSpan span) { isLive ? Pass(span) : Restart(span); };
        wait(midnight.AddSeconds(-10) - calendar::Now());
        // Uses made after the previous midnight still stand if the next one is a day later, as
        // from March 3 to 4. A longer wait, as from March 4 to April 1, crosses other midnights
        // that clear them, so they are made again.
        if (used()[0] == 0) useOneOfEach();
        wait(TimeSpan::FromSeconds(9));
        EXPECT_THAT(used(), testing::Each(1));
        wait(TimeSpan::FromSeconds(1));
        EXPECT_THAT(used(), testing::Each(0));
        EXPECT_EQ(Player()->epicDropBoxAdsEnabledTime, DateTime::Min());

        // Uses made just after the reset must survive a restart within the same day, which shows
        // that the reset is not repeated on loading.
        useOneOfEach();
        Pass(TimeSpan::FromHours(1));
        Restart();
        EXPECT_THAT(used(), testing::Each(1));
    }
}

TEST_F(PlayerArchive, SweepsDoNotGoBelowZeroAndTheFirstPatrolHoldsTwoHours) {
    for (int sweep = 0; sweep < 3; ++sweep) Player()->UsePatrolAutoSweep();
    EXPECT_EQ(Player()->PatrolAutoSweepCount, 0);

    TimeSpan piledUp;
    Player()->OnChangeStackPatrolTime.Add(Player(), [&](TimeSpan span) { piledUp = span; });
    Player()->Data_1_13.SetIsPatrolContentOpen();
    Pass(TimeSpan::FromHours(1));
    // Two hours are there from the opening and one has passed since.
    EXPECT_EQ(piledUp.TotalHours(), 3);
}

TEST_F(PlayerArchive, CardAdsEarnUpToTenBonusCardsThatTheRecordKeeps) {
    // Empties the dirty keys, so that the next check sees the effect of the single call after it.
    Save();
    Player()->GetAdsSummonCard();
    EXPECT_THAT(DirtyKeys(), IsEmpty()) << "the card draw that counts the ad marks the record";
    EXPECT_EQ(Player()->AdsBonusCardCount, 1);

    // Each of these draws counts an ad on the player too: with the first, 12 ads are counted,
    // while the bonus stops at 10.
    for (int ad = 0; ad < 11; ++ad) NewCardConfig::GetAdsSummonCard(1);
    EXPECT_EQ(Player()->AdsBonusCardCount, 10);
    EXPECT_EQ(Player()->GetCardAdsCount, 12);
    Save();
    Restart();
    EXPECT_EQ(Player()->AdsBonusCardCount, 10);
}

TEST_F(PlayerArchive, AnAdsCooldownLastsNoLongerThanItselfWhenTheDevicesClockIsSetBack) {
    Player()->GetAdsSummonCard();
    Player()->ShowNormalDropBoxAds();
    Player()->ShowEpicDropBoxAds();
    const auto cooldownsLeft = [] {
        const DateTime now = calendar::Now();
        return std::array{(Player()->GetCardAdsCoolTime - now).TotalSeconds(),
                          (Player()->normalDropBoxAdsEnabledTime - now).TotalSeconds(),
                          (Player()->epicDropBoxAdsEnabledTime - now).TotalSeconds()};
    };
    const auto started = cooldownsLeft();
    // Uncorrected end times would now lie three hours further off than when the cooldowns began.
    // The two seconds that follow give the running game the chance to shorten them, and they must
    // neither exceed their first length nor vanish.
    ServerTimeManager::Instance()->SetClock(calendar::Now().AddHours(-3));
    Pass(TimeSpan::FromSeconds(2));
    const auto left = cooldownsLeft();
    for (size_t ad = 0; ad < left.size(); ++ad) {
        EXPECT_LE(left[ad], started[ad]) << ad;
        EXPECT_GT(left[ad], 0) << ad;
    }
}

TEST_F(PlayerArchive, TemporaryNoAdsLastsADayFromItsLatestGrant) {
    Player()->SetOnOffSpeedUp(false);
    Player()->SetTemporaryNoAds();
    EXPECT_TRUE(Player()->IsSpeedUpOn);
    // The second grant comes ten hours into the first. Ending 24 hours after it rules out both a
    // day kept from the first grant, which would end 14 hours after the second, and two days added
    // up, which would end 38 hours after it. The end itself still belongs to the free day, hence
    // the extra second.
    Pass(TimeSpan::FromHours(10));
    Player()->SetTemporaryNoAds();
    Pass(TimeSpan::FromHours(24));
    EXPECT_TRUE(Player()->IsTemporaryNoAds);
    Pass(TimeSpan::FromSeconds(1));
    EXPECT_FALSE(Player()->IsTemporaryNoAds);
}

/// The second hero-gem ad of a day is offered at once after the first, and none is offered after it; a drop that is no
/// box counts no opening but is saved all the same; a player from before the total was kept never starts one; and the
/// permanent removal of ads leaves a day without ads won later nothing to end and no speed-up to switch on.
TEST_F(PlayerArchive, AdsAndBoxesAreCountedByTheirOwnRules) {
    Player()->GetAdsHeroGem();
    EXPECT_EQ(Player()->GetHeroGemAdsCoolTime, calendar::Now());
    Pass(TimeSpan::FromMinutes(5));
    Player()->GetAdsHeroGem();
    EXPECT_EQ(Player()->GetHeroGemAdsCount, 2);
    // The first ad set this time to its own moment; had the second done the same, it would equal
    // the present.
    EXPECT_LT(Player()->GetHeroGemAdsCoolTime, calendar::Now());

    Save();
    const std::array opened{Player()->OpenCountNormalDropBox, Player()->OpenCountEpicDropBox,
                            Player()->OpenCountPremiumDropBox};
    Player()->OpenDropBox(DropType::RandomDice);
    EXPECT_EQ(opened, (std::array{Player()->OpenCountNormalDropBox, Player()->OpenCountEpicDropBox,
                                  Player()->OpenCountPremiumDropBox}));
    EXPECT_THAT(DirtyKeys(), ElementsAre("player"));

    Player()->IsIndicatorUser = false;
    Save();
    Player()->AddTotalAdsViewCount();
    EXPECT_EQ(Player()->TotalAdsViewCount, 0);
    EXPECT_THAT(DirtyKeys(), IsEmpty());

    PurchaseDataArchive::Instance()->PurchaseDict.at(ProductType::Permanent_NoAds).BuyPackage();
    // Switched off beforehand, so that a grant that turned the speed-up on would show.
    Player()->SetOnOffSpeedUp(false);
    Player()->SetTemporaryNoAds();
    EXPECT_TRUE(Player()->IsTemporaryNoAds);
    EXPECT_EQ(Player()->TemporaryNoAdsEndTime, DateTime::Min());
    EXPECT_FALSE(Player()->IsSpeedUpOn);
    Pass(TimeSpan::FromDays(2));
    EXPECT_TRUE(Player()->IsTemporaryNoAds);
}

TEST_F(PlayerArchive, OpeningAnOfferSilencesItsNoticeForTheDay) {
    Player()->ResetHeroPackageNotiTime();
    EXPECT_EQ(Player()->heroPackageNotiActiveTime, DateTime(2026, 3, 3));
    Save();
    // The notice is already silenced until midnight, so a repeat changes nothing and leaves the
    // record unmarked.
    Player()->ResetHeroPackageNotiTime();
    EXPECT_THAT(DirtyKeys(), IsEmpty());
    // From 09:30 this leads to 00:30 on March 3, past the first date, so the next call silences
    // until March 4.
    Pass(TimeSpan::FromHours(15));
    Player()->ResetHeroPackageNotiTime();
    EXPECT_EQ(Player()->heroPackageNotiActiveTime, DateTime(2026, 3, 4));
}

TEST_F(PlayerArchive, ThePromotionOfferStartsOnceWhenACardCanFirstBePromoted) {
    Player()->SetPromotionPackageExpiredTime();
    EXPECT_FALSE(Player()->IsSetPromotionPackageExpiredTime);

    auto& card = *CardDataArchive::Instance()->FindByUnit(2);
    // At this level the card can be promoted, and the next call sets the expiry seven days on, to
    // March 9 at 09:30. The call made eight days later, when the offer is already over, must not
    // start it again.
    card.level.SetValue(15);
    Player()->SetPromotionPackageExpiredTime();
    Pass(TimeSpan::FromDays(8));
    Player()->SetPromotionPackageExpiredTime();
    EXPECT_EQ(Player()->PromotionPackageExpiredTime, DateTime(2026, 3, 9, 9, 30));
}

TEST_F(PlayerArchive, SoundSwitchesStayOnTheDevice) {
    PlayerDataArchive::SetSfxMute(true);
    // No Save comes before this restart, so the switch must be kept apart from the player record;
    // the other two switches stay as they were.
    Restart();
    EXPECT_TRUE(PlayerDataArchive::IsSfxMute());
    EXPECT_FALSE(PlayerDataArchive::IsBgmMute());
    EXPECT_FALSE(PlayerDataArchive::IsHapticMute());
}

}  // namespace
}  // namespace bf::test
