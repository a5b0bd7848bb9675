/*
 * Checks how lists of rewards are merged, sorted and converted for display, how the reward popup
 * times its closing and lays itself out, and how reward effects report back. Receiving and showing
 * are separate steps: ItemConfig::ReceiveReward changes the player's data, and the popup's
 * ExchangeReward then works out what to show from that data, so the tests call them in that order.
 * Some tests edit the static config tables first, to have known numbers for duplicates.
 */
#include "config/heroes/HeroConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/SharedScreensTest.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/rewards/RewardFxManager.h"
#include "core/rewards/RewardItem.h"
#include "data/roster/UnitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

using enum Enums::ItemIndex;
using RewardPopup = SharedScreensTest;
using Popup = InstantRewardUIController;
constexpr auto kReward = Enums::InstantRewardType::Reward;

// Returns what the cells hold in the order of the tree, so comparing it with a list checks the
// sorting as well as the content.
RewardList Shown() {
    RewardList items;
    for (const auto& cell : Popup::Instance()->GetNode().GetAllInChildren<RewardItem>())
        items.push_back(cell->itemData);
    return items;
}

TEST_F(RewardPopup, AreMergedByKindAndOwnerAndSorted) {
    // The two golds add up to 150. The unit pieces stay apart because they belong to units 5 and
    // 4, and are then sorted by unit, so eight entries become seven.
    const RewardList won{{Hero_Piece, 1, 2}, {Skill_Piece, 1, 1}, {Card, 1, 12},      {Gold, 100},
                         {Card, 1, 3},       {Unit_Piece, 2, 5},  {Unit_Piece, 3, 4}, {Gold, 50}};
    const RewardList merged{{Gold, 150},        {Card, 1, 3},        {Card, 1, 12},     {Unit_Piece, 3, 4},
                            {Unit_Piece, 2, 5}, {Skill_Piece, 1, 1}, {Hero_Piece, 1, 2}};
    Popup::Instance()->SetOnUI(kReward, {}, won);
    EXPECT_EQ(Shown(), merged);

    // Given as the last argument, the same rewards are still merged but sorted differently: the
    // cards now come at the end.
    Popup::Instance()->SetOnUI(kReward, {}, {}, won);
    EXPECT_EQ(Shown().size(), merged.size());
    EXPECT_EQ(Shown().back(), ItemCount(Card, 1, 12));

    // Normal mode neither merges nor sorts: all eight entries appear as they were won.
    Popup::Instance()->SetOnUI_NormalMode(kReward, {}, won);
    EXPECT_EQ(Shown(), won);
}

TEST_F(RewardPopup, LeaveOutNewUnitsAndHeroesAndShowWhatADuplicateBecame) {
    constexpr int kKnight = 3, kSamurai = 11;
    // For units and heroes the second number says which one it is, not how many.
    const RewardList newcomers{{Unit, kSamurai}, {Hero, ToInt(Enums::HeroType::Hero_Kreek)}};
    ItemConfig::ReceiveReward(newcomers, "test");
    EXPECT_EQ(Popup::ExchangeReward(newcomers), RewardList{});

    // Once no longer new, the knight counts as owned, so each further one turns into its duplicate
    // reward: 30 + 5 + 30 = 65 gold.
    UnitDataArchive::Instance()->UnitDict.at(Enums::UnitType::Knight).SetOffNew();
    UnitConfig::UnitDict.at(kKnight).duplication_reward = {{Gold, 30}};
    EXPECT_EQ(Popup::ExchangeReward({{Unit, kKnight}, {Gold, 5}, {Unit, kKnight}}), (RewardList{{Gold, 65}}));
}

// Of a newcomer's rewards only the one that unlocked it is left out: one that came after it, in the same list or a
// later one before the newcomer has been announced, shows what it became.
TEST_F(RewardPopup, ShowWhatANewcomersLaterRewardsBecame) {
    constexpr int kSamurai = 11;
    constexpr auto kKreek = ToInt(Enums::HeroType::Hero_Kreek);
    UnitConfig::UnitDict.at(kSamurai).duplication_reward = {{Gold, 30}};
    HeroConfig::HeroDict.at(Enums::HeroType::Hero_Kreek).duplication_reward = {{Diamond, 7}};
    const int gold = WalletDataArchive::Of(Gold).Value();
    // The first unit and hero unlock them and are left out; the second pair is shown as 30 gold
    // and 7 diamonds.
    const RewardList twice{{Unit, kSamurai}, {Hero, kKreek}, {Unit, kSamurai}, {Hero, kKreek}};
    ItemConfig::ReceiveReward(twice, "test");
    EXPECT_EQ(Popup::ExchangeReward(twice), (RewardList{{Gold, 30}, {Diamond, 7}}));

    const RewardList again{{Unit, kSamurai}, {Hero, kKreek}};
    ItemConfig::ReceiveReward(again, "test");
    EXPECT_EQ(Popup::ExchangeReward(again), (RewardList{{Gold, 30}, {Diamond, 7}}));
    // Two duplicates in two lists, 30 gold each. ExchangeReward only converts for display; had it
    // paid as well, there would be more than 60.
    EXPECT_EQ(WalletDataArchive::Of(Gold).Value(), gold + 60);
}

TEST_F(RewardPopup, PopupClosesOnceByTapOrAfterTwoSecondsOfItsLastOpening) {
    const auto popup = Popup::Instance();
    int closings = 0, arrivals = 0;
    const auto open = [&] {
        popup->SetOnUI(
            kReward, [&] { ++arrivals; }, [&] { ++closings; }, {{Gold, 1}, {Temporary_NoAds, 24}});
    };
    Time::SetScale(0);
    open();
    Wait(1.5);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(Shows("24H"));
    // Reopened after 1.5 seconds, before the first opening would have closed by itself.
    open();
    Back();
    // 3.3 seconds after the first opening but only 1.8 after the second, so the first one's timer
    // must no longer count.
    Wait(1.8);
    EXPECT_TRUE(popup->IsOpen());
    Wait(3);
    EXPECT_EQ(closings, 1);

    open();
    Wait(0.1);
    // A tap 0.1 seconds after opening is ignored; the same tap at 0.4 closes the popup.
    Tap(Vec2{270, 900});
    EXPECT_TRUE(popup->IsOpen());
    Wait(0.3);
    Tap(Vec2{270, 900});
    EXPECT_FALSE(popup->IsOpen());
    // Outlasts the two seconds, to show that the timer does not close a second time after the tap.
    Wait(3);
    EXPECT_EQ(closings, 2);
}

// A list of more than six rewards lifts the title and the row for a second row of icons; an unreleased card takes no
// icon but counts for the layout all the same, and the collection's cells always take the tall one.
TEST_F(RewardPopup, MoreThanSixEntriesLiftTheTitleAndTheRowEvenWhenACardShowsNoIcon) {
    const int hiddenCard = NewCardConfig::CardDict.begin()->first;
    NewCardConfig::CardDict.at(hiddenCard).release = false;
    const auto golds = [](int count) { return RewardList(count, ItemCount(Gold, 1)); };
    // On the screen, whose points run upwards.
    const auto top = [](const char* path) { return Item(path).rect.max.y; };
    const auto titleTop = [&] { return top("InstantRewardUIController/dungeon_clear_pu_title"); };
    const auto rowTop = [&] { return top("InstantRewardUIController/reward"); };
    // Normal mode, because merging would turn six golds into a single entry.
    Popup::Instance()->SetOnUI_NormalMode(kReward, {}, golds(6));
    Wait(0.5);
    const float shortTitle = titleTop(), shortRow = rowTop();
    // The lift is 61 units on a canvas 1080 wide, scaled to the screen: 30.5 points on one 540
    // wide.
    const float lift = 61 * Screen::Size().x / 1080;

    // Seven entries but six icons, which separates a layout that counts entries from one that
    // counts icons.
    RewardList withHiddenCard = golds(6);
    withHiddenCard.push_back({Card, 1, hiddenCard});
    struct Case {
        const char* story;
        std::function<void()> open;
        size_t icons;
        float lifted;
    };
    const Case cases[] = {
        {"six rewards", [&] { Popup::Instance()->SetOnUI_NormalMode(kReward, {}, golds(6)); }, 6, 0},
        {"seven rewards", [&] { Popup::Instance()->SetOnUI_NormalMode(kReward, {}, golds(7)); }, 7, lift},
        {"six and a card not yet released", [&] { Popup::Instance()->SetOnUI_NormalMode(kReward, {}, withHiddenCard); },
         6, lift},
    };
    for (const Case& c : cases) {
        c.open();
        Wait(0.5);
        EXPECT_EQ(Shown().size(), c.icons) << c.story;
        EXPECT_NEAR(titleTop() - shortTitle, c.lifted, 1) << c.story;
        EXPECT_NEAR(rowTop() - shortRow, c.lifted, 1) << c.story;
    }
    Popup::Instance()->SetOnUI_CollectionReward(kReward, {}, golds(1));
    Wait(0.5);
    EXPECT_NEAR(titleTop() - shortTitle, lift, 1) << "a collection reward";
}

TEST_F(RewardPopup, BurstsAreReusedAndUnknownKindsAreSkipped) {
    const auto effects = RewardFxManager::Instance();
    const auto burst = effects->PlayCoinFx(Gold, 0, {});
    Wait(1.3);
    // The same object comes back for another kind, since the first burst had ended by then.
    EXPECT_EQ(effects->PlayCoinFx(Diamond, 0, {}), burst);
    // An unknown kind yields no burst, and its action must not run.
    EXPECT_FALSE(effects->PlayCoinFx(RandomGem, 0, Vec2{}, [] { ADD_FAILURE(); }));

    kit::Box(canvas).Button("below", "text_ok");
    int completions = 0;
    effects->PlayContentOpenFx({}, RewardFxManager::Contents::Shop, [&] { ++completions; });
    // An unknown feature has no icon to show but still reports completion, so a caller waiting for
    // it can go on.
    effects->PlayContentOpenFx({}, RewardFxManager::Contents{99}, [&] { ++completions; });
    Frames(1);
    EXPECT_FALSE(IsTappable("below"));
    Wait(1.3);
    EXPECT_TRUE(IsTappable("below"));
    EXPECT_EQ(completions, 2);
}

// In a paused game a reward still flies home and says so, on the clock of the world; an unlocked feature's icon waits
// for the game to go on, and the screen stays closed to taps until it has landed.
TEST_F(RewardPopup, APauseHoldsAFeaturesIconButNoReward) {
    const auto effects = RewardFxManager::Instance();
    kit::Box(canvas).Button("below", "text_ok");
    bool isRewardHome = false, isIconHome = false;
    Time::SetScale(0);
    effects->PlayCoinFx(Gold, 0, [&] { isRewardHome = true; });
    effects->PlayContentOpenFx({}, RewardFxManager::Contents::Shop, [&] { isIconHome = true; });
    // The same 1.3 real seconds bring the reward home, while the icon, on game time, has not moved
    // on.
    Wait(1.3);
    EXPECT_TRUE(isRewardHome);
    EXPECT_FALSE(isIconHome);
    EXPECT_FALSE(IsTappable("below"));

    Time::SetScale(1);
    Wait(0.7);
    EXPECT_TRUE(isIconHome);
    EXPECT_TRUE(IsTappable("below"));
}

TEST(ItemSpriteContainer, FallsBackToAMoreGeneralPicture) {
    const auto art = ItemSpriteContainer::Instance();
    EXPECT_EQ(art->GetUnitImage(3, 2).Name(), "portrait/unit_3_C");
    EXPECT_EQ(art->GetUnitCImage(1001).Name(), "portrait/unit_1001_A");
    // Numbers without a picture of their own still give one: here the plain framed gold, below the
    // general unknown item.
    EXPECT_EQ(art->GetGoldFrame(99).Name(), "items/gold_framed");
    EXPECT_EQ(art->GetReward2xIcon(12345).Name(), "items/unknown");
}

}  // namespace
}  // namespace bf
