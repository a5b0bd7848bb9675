#include <fmt/format.h>
#include <climits>
#include <set>

#include "config/rewards/NewDropConfig.h"
#include "core/localization/LocalizationManager.h"
#include "data/time/Calendar.h"
#include "data/time/ServerTimeManager.h"
#include "engine/ui/ScrollView.h"
#include "ui/gacha/album/AlbumRules.h"
#include "ui/gacha/album/AlbumUIController.h"
#include "ui/gacha/album/CollectionPopups.h"
#include "ui/gacha/boost_packs/BoostPackEpicMissionUIController.h"
#include "ui/gacha/boost_packs/CollectionMissionTabUI.h"
#include "ui/shop/ShopTest.h"

namespace bf {

namespace {

class AlbumTest : public ShopTest {
protected:
    static Ref<CollectionDataArchive> Archive() { return CollectionDataArchive::Instance(); }

    static void GiveEveryCard() {
        for (const int cardId : CollectionConfig::ItemDict.Keys()) Archive()->GetCard(cardId);
    }

    void Step(std::string_view path) {
        TapWhenReady(path);
        Wait(0.5);
    }

    void SetUp() override {
        StartAt({.stage = 9});
        Step("features/album");
        Step("CollectionNewSeasonUIController/close");
    }

    void ClaimEverything() {
        Step("book");
        for (int book = 1; book <= 6; ++book) {
            for (int card = 1; card <= 6; ++card) {
                Step(fmt::format("AlbumInfoUIController/card#{}", card));
                Step("InstantRewardUIController/outside");
                Step("CardInfoUIController/outside");
            }
            Step(book < 6 ? "next" : "AlbumInfoUIController/close");
        }
    }
};

TEST_F(AlbumTest, MissionsEarnTheCoinsThatUnlockAndOpenAPack) {
    Archive()->AddMissionCount(Enums::CollectionMission::GamePlay, 17);
    Step("AlbumUIController/packs");
    EXPECT_FALSE(IsTappable("collection_pack/buy"));
    Step("missions");
    for (const int coins : {40, 80, 120}) {
        DoubleTap("mission/claim");
        Settle();
        EXPECT_EQ(album::State().normal_coin, coins);
    }
    EXPECT_TRUE(Shows("17/20"));

    Step("BoostPackEpicMissionUIController/packs");
    DoubleTap("collection_pack/buy");
    Settle();
    EXPECT_FALSE(IsTappable("repeat"));
    Relaunch();
    EXPECT_EQ(album::State().normal_coin, 20);
    EXPECT_EQ(Archive()->GetCardCount(), 2);
}

// A mission of 10 plays and 5 more a claim, played 23 times: each claim raises the target and leaves the count, so it
// can be claimed at 10, 15 and 20 and is to be played on at 25. The ads mission never sends the player anywhere, and
// the next month counts every mission from 0 again.
TEST_F(AlbumTest, EachMissionClaimRaisesItsTargetOverTheSameCountUntilTheMonthEnds) {
    using Mission = Enums::CollectionMission;
    constexpr double kMonth = 31 * 24 * 3600;
    const auto shownOf = [](Mission id) {
        Ref<CollectionMissionItem> row;
        for (const auto& mission :
             BoostPackEpicMissionUIController::Instance()->GetNode().GetAllInChildren<CollectionMissionItem>())
            if (mission->MissionId == ToInt(id)) row = mission;
        std::string progress, buttons;
        for (const UiItem& item : Items()) {
            if (!item.node->IsWithin(row->GetNode())) continue;
            std::string name = item.path.substr(item.path.rfind('/') + 1);
            name = name.substr(0, name.find('#'));
            if (item.isControl && (name == "claim" || name == "go")) buttons += " " + name;
            if (!item.isControl && item.text.find('/') != std::string::npos) progress = item.text;
        }
        return progress + buttons;
    };
    auto& plays = CollectionConfig::MissionDict.at(ToInt(Mission::GamePlay));
    plays.mission_count = 10;
    plays.mission_count_add = 5;
    Archive()->AddMissionCount(Mission::GamePlay, 23);
    Step("AlbumUIController/packs");
    Step("missions");
    for (const char* expected : {"23/10 claim", "23/15 claim", "23/20 claim"}) {
        EXPECT_EQ(shownOf(Mission::GamePlay), expected);
        DoubleTap("mission/claim");
        Settle();
    }
    EXPECT_EQ(shownOf(Mission::GamePlay), "23/25 go");

    const int adsTarget = CollectionConfig::MissionDict.at(ToInt(Mission::ShowAds)).mission_count;
    // From the top of the list, 1, to its foot, 0.
    const auto scrollTo = [this](float position) {
        BoostPackEpicMissionUIController::Instance()->GetNode().GetInChildren<ScrollView>()->SetVerticalPosition(
            position);
        Wait(0.2);
    };
    scrollTo(0);
    EXPECT_EQ(shownOf(Mission::ShowAds), fmt::format("0/{}", adsTarget));
    Archive()->AddMissionCount(Mission::ShowAds, adsTarget);
    Step("BoostPackEpicMissionUIController/packs");
    Step("missions");
    scrollTo(0);
    EXPECT_EQ(shownOf(Mission::ShowAds), fmt::format("{0}/{0} claim", adsTarget));

    Step("BoostPackEpicMissionUIController/close");
    Skip(kMonth);
    Settle();
    Step("CollectionNewSeasonUIController/close");
    Step("AlbumUIController/packs");
    Step("missions");
    scrollTo(1);
    EXPECT_EQ(shownOf(Mission::GamePlay), "0/10 go");
}

/// The offer to open another pack stands as the opening left the coins: coins that come while the pack opens make
/// the offer usable only from the next opening on.
// The Resource Pack holds two different gifts: its page of odds says that each line is the chance of one of them, where
// a player read diamonds at 10% as the chance of a pack with diamonds, which is nearer 22%.
TEST_F(AlbumTest, TheResourcePacksDropRatesSayEachIsTheChanceOfOneOfItsTwoGifts) {
    OpenScreen("CollectionProbabilityUIController");
    Wait(0.5);
    EXPECT_EQ(Text("CollectionProbabilityUIController/collection_boost_res_odds_body"),
              "These are the chances of one gift. A pack holds two, never the same one twice.");
}

// A new season's collection pack waits for a hundred coins: at 99 it says so, and from the hundredth on it stays open
// for the season, also once they are spent on it. Its cards are new ones, so no duplicate popup follows.
TEST_F(AlbumTest, TheCollectionPackOpensForTheSeasonAtAHundredCoinsAndItsNewCardsBringNoDuplicates) {
    const auto lockShown = [] { return IsVisible("collection_pack/lock/collection_boost_res_locked"); };
    Archive()->AddNormalCoin(CollectionDataArchive::kCoinsToUnlockBoost - 1);
    Step("AlbumUIController/packs");
    EXPECT_TRUE(lockShown());
    EXPECT_EQ(Text("collection_pack/lock/collection_boost_res_locked"),
              LocalizationManager::Instance()->Format("collection_boost_normal_locked",
                                                      CollectionDataArchive::kCoinsToUnlockBoost));
    Step("BoostPackEpicMissionUIController/close");

    Archive()->AddNormalCoin(1);
    Step("AlbumUIController/packs");
    EXPECT_FALSE(lockShown());
    Step("collection_pack/buy");
    WaitForPanel("BoostPackResultUIController");
    Step("BoostPackResultUIController/close");
    EXPECT_FALSE(IsOpen("CollectionDuplicatedUIController"));
    EXPECT_EQ(album::State().normal_coin, 0);
    Step("BoostPackEpicMissionUIController/close");
    Step("AlbumUIController/packs");
    EXPECT_FALSE(lockShown());
}

// The resource pack's page gives each gift its share of the gifts' weights, by the gifts' numbers whatever order the
// design lists them in.
TEST_F(AlbumTest, TheResourcePacksOddsShareOutItsGiftsWeightsInTheOrderOfTheirNumbers) {
    const struct {
        std::vector<int> weights;  ///< as the design lists the gifts: the higher number first
        std::vector<double> shown;
    } cases[] = {
        {{3, 1}, {25, 75}},
        {{}, {}},
    };
    for (const auto& [weights, shown] : cases) {
        StartAt({.stage = 9});
        const int group = NewDropConfig::DropTypeDict.at(Enums::DropType::BoostPack_Resource).collection_group.at(0);
        auto& gifts = NewDropConfig::DropsByGroupDict.at(group);
        std::ranges::sort(gifts, std::greater{}, &NewDropConfig::Drops::idx);
        gifts.resize(weights.size());
        for (size_t gift = 0; gift < gifts.size(); ++gift) gifts[gift].weight = weights[gift];

        OpenScreen("CollectionProbabilityUIController");
        Wait(0.5);
        EXPECT_EQ(ShownPercentages("CollectionProbabilityUIController/"), shown) << weights.size() << " gifts";
    }
}

TEST_F(AlbumTest, APacksRepeatStandsAsItsOpeningLeftTheCoins) {
    Archive()->AddEpicCoin(100);
    Step("AlbumUIController/packs");
    DoubleTap("epic_pack/buy");
    WaitForPanel("BoostPackResultUIController");
    Archive()->AddEpicCoin(100);
    ASSERT_TRUE(WaitUntil([] { return IsVisible("repeat"); }));
    EXPECT_FALSE(IsTappable("repeat"));
}

// Of seven owned cards that a draw turned into coins, the popup shows five, each drawn card at most once, so that a
// card drawn twice may show twice; opened again before it was closed, it shows the new draw's cards, and its close
// pays out only the coins of that one.
TEST_F(AlbumTest, TheDuplicatePopupShowsFiveOfTheOwnedCardsAndOnClosingTheCoinsOfItsLastOpening) {
    using enum Enums::ItemIndex;
    const auto popup = CollectionDuplicatedUIController::Instance();
    const auto shownCards = [&] {
        std::multiset<int> shown;
        for (const auto& card : popup->GetNode().GetAllInChildren<AlbumCardItem>()) {
            if (card->GetNode().IsActiveInHierarchy()) shown.insert(card->CollectionId);
        }
        return shown;
    };
    const std::multiset<int> drawn{101, 101, 102, 103, 104, 105, 106};
    RewardList granted;
    DuplicateRewards coins;
    for (const int card : drawn) {
        coins[Count(granted)] = {Collection_Coin_Normal, 8};
        granted.push_back({Collection_Card, 1, card});
    }
    popup->SetOnUI(granted, coins);
    Wait(0.5);
    const std::multiset<int> shown = shownCards();
    EXPECT_EQ(shown.size(), 5u);
    EXPECT_TRUE(std::ranges::includes(drawn, shown)) << testing::PrintToString(shown);
    EXPECT_FALSE(IsOpen("InstantRewardUIController"));

    popup->SetOnUI({{Collection_Card, 1, 104}}, {{0, {Collection_Coin_Normal, 3}}});
    Wait(0.5);
    EXPECT_EQ(shownCards(), std::multiset<int>{104});
    Step("CollectionDuplicatedUIController/close");
    EXPECT_EQ(Text("InstantRewardUIController/reward"), "3");
}

TEST_F(AlbumTest, DuplicatesTurnIntoTheCoinsThatAreShown) {
    GiveEveryCard();
    Archive()->AddNormalCoin(CollectionDataArchive::kCoinsToUnlockBoost);
    Archive()->AddEpicCoin(200);
    Step("AlbumUIController/packs");
    EXPECT_TRUE(Shows("You have every card"));
    for (const char* button : {"epic_pack/buy", "repeat"}) {
        const int coins = album::State().normal_coin;
        Step(button);
        WaitForPanel("CollectionDuplicatedUIController");
        Step("CollectionDuplicatedUIController/close");
        EXPECT_GE(album::State().normal_coin, coins + 4 * 8);
        EXPECT_EQ(Text("InstantRewardUIController/reward"), std::to_string(album::State().normal_coin - coins));
    }
    EXPECT_EQ(album::State().epic_coin, 0);
}

// With every card in the album, a pack's cards all come as their coins: a player who holds as many coins as the
// record can opens no pack, and its price stays.
TEST_F(AlbumTest, APackWhoseDuplicatesWouldBringCoinsThatCannotBeHeldKeepsItsPrice) {
    GiveEveryCard();
    Archive()->AddNormalCoin(INT_MAX);
    Archive()->AddEpicCoin(100);
    Step("AlbumUIController/packs");
    Tap("epic_pack/buy");
    Wait(0.6);
    EXPECT_TRUE(Shows("You already hold as much of this as you can."));
    Settle();
    EXPECT_FALSE(IsOpen("BoostPackResultUIController"));
    EXPECT_EQ(album::State().epic_coin, 100);
    EXPECT_EQ(album::State().normal_coin, INT_MAX);
}

TEST_F(AlbumTest, CardsBooksAndTheSeasonPayInEachOfTwoRounds) {
    const int keys = Balance(Item::Diamond_Key);
    GiveEveryCard();
    ClaimEverything();
    EXPECT_TRUE(Shows("second round"));
    EXPECT_EQ(Balance(Item::Diamond_Key), keys + 2);
    Step("CollectionCompleteUIController/close");
    EXPECT_TRUE(Shows("0/36"));

    GiveEveryCard();
    ClaimEverything();
    Step("CollectionCompleteUIController/close");
    Relaunch();
    Step("features/album");
    EXPECT_FALSE(IsOpen("CollectionCompleteUIController"));
    EXPECT_TRUE(Shows("36/36"));
    EXPECT_EQ(album::State().complete_count, 2);
    EXPECT_EQ(Balance(Item::Diamond_Key), keys + 2 + 3);
}

TEST_F(AlbumTest, TheSeasonsClockReadsDaysThenHoursThenMinutesAndTheEndBooksPageOneWayOnly) {
    const struct {
        TimeSpan left;
        const char* reads;
    } clocks[] = {{TimeSpan::FromHours(49), "2d left"},
                  {TimeSpan::FromDays(1), "1d left"},
                  {TimeSpan::FromMinutes(23 * 60 + 59), "23h 59m"},
                  {TimeSpan::FromMinutes(61), "1h 1m"},
                  {TimeSpan::FromSeconds(59 * 60 + 5), "59m 5s"},
                  {TimeSpan::FromSeconds(7), "0m 7s"}};
    for (const auto& [left, reads] : clocks) {
        Archive()->OnSeasonResetTime(left);
        EXPECT_EQ(Text("AlbumUIController/bgImage/text"), reads);
    }

    Step("book");
    EXPECT_EQ(Text("AlbumInfoUIController/bgImage/Popup/page"), "1/6");
    EXPECT_FALSE(IsVisible("AlbumInfoUIController/bgImage/Popup/previous"));
    for (int book = 2; book <= 6; ++book) Step("next");
    EXPECT_EQ(Text("AlbumInfoUIController/bgImage/Popup/page"), "6/6");
    EXPECT_FALSE(IsVisible("AlbumInfoUIController/bgImage/Popup/next"));
    EXPECT_TRUE(IsVisible("AlbumInfoUIController/bgImage/Popup/previous"));
}

TEST_F(AlbumTest, TheAlbumTurnsOverWithTheMonthWhetherOpenOrClosed) {
    constexpr double kMonth = 31 * 24 * 3600;
    Archive()->GetCard(101);
    Step("book");
    Skip(kMonth);
    Settle();
    EXPECT_FALSE(IsOpen("AlbumInfoUIController"));
    Step("CollectionNewSeasonUIController/close");
    EXPECT_EQ(Text("AlbumUIController/season"), "Season 4");
    EXPECT_TRUE(Shows("0/36"));

    Step("AlbumUIController/close");
    Skip(kMonth);
    Settle();
    Step("features/album");
    Step("CollectionNewSeasonUIController/close");
    EXPECT_EQ(Text("AlbumUIController/season"), "Season 5");
}

/// A player who opens the game a minute before the month ends.
class AlbumAtMonthEndTest : public GameTest {
protected:
    AlbumAtMonthEndTest() : GameTest({.now = {2026, 3, 31, 23, 59, 0, DateTime::Zone::Utc}}) {}

    void Step(std::string_view path) {
        TapWhenReady(path);
        Wait(0.5);
    }

    void SetUp() override {
        StartAt({.stage = 9});
        Step("features/album");
        Step("CollectionNewSeasonUIController/close");
        CollectionDataArchive::Instance()->GetCard(101);
        ASSERT_EQ(Text("AlbumUIController/season"), "Season 3");
    }

    static bool IsNewSeason() {
        return album::State().current_season == 4 && CollectionDataArchive::Instance()->GetCardCount() == 0;
    }
};

TEST_F(AlbumAtMonthEndTest, TheOpenAlbumTurnsOverAtMidnight) {
    Step("book");
    ASSERT_TRUE(WaitUntil(IsNewSeason, 90));
    WaitForPanel("CollectionNewSeasonUIController");
    EXPECT_FALSE(IsOpen("AlbumInfoUIController"));
    Step("CollectionNewSeasonUIController/close");
    EXPECT_EQ(Text("AlbumUIController/season"), "Season 4");
    EXPECT_TRUE(Shows("0/36"));
}

/// Each setting of the device's clock back arms the album's turn anew, and the month's end still turns it once: the
/// album is not opened again over the new season's notice, beneath which no tap reaches it.
TEST_F(AlbumAtMonthEndTest, TheOpenAlbumTurnsOverOnceAtMidnightAfterTheClockWasSetBackAgainAndAgain) {
    for (int setting = 0; setting < 3; ++setting) {
        ServerTimeManager::Instance()->SetClock(calendar::Now().AddSeconds(-10));
        Wait(2);
    }
    ASSERT_TRUE(WaitUntil(IsNewSeason, 90));
    WaitForPanel("CollectionNewSeasonUIController");
    Wait(2);
    EXPECT_EQ(Panels().back(), "CollectionNewSeasonUIController");
    Step("CollectionNewSeasonUIController/close");
    Wait(2);
    EXPECT_EQ(Panels(), (std::vector<std::string>{"MainMenuUIController", "AlbumUIController"}));
    EXPECT_EQ(Text("AlbumUIController/season"), "Season 4");
}

TEST_F(AlbumAtMonthEndTest, TheClosedAlbumOpensOnTheNewSeason) {
    Step("AlbumUIController/close");
    ASSERT_TRUE(WaitUntil(IsNewSeason, 90));
    Wait(1);
    EXPECT_FALSE(IsOpen("AlbumUIController"));
    Step("features/album");
    Step("CollectionNewSeasonUIController/close");
    EXPECT_EQ(Text("AlbumUIController/season"), "Season 4");
    EXPECT_TRUE(Shows("0/36"));
}

}  // namespace

}  // namespace bf
