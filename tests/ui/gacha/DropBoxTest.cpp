#include <climits>
#include <functional>
#include <map>
#include <numeric>

#include "config/rewards/NewDropConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/localization/LocalizationManager.h"
#include "core/rewards/RewardItem.h"
#include "core/sound/SfxController.h"
#include "core/widgets/NotiObject.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/drop/GuaranteedDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/time/Calendar.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/gacha/boxes/DropBoxItem.h"
#include "ui/gacha/boxes/DropBoxes.h"
#include "ui/gacha/odds/GachaInfoUIController.h"
#include "ui/gacha/odds/GachaInfo_DropRateItem.h"
#include "ui/gacha/result/GachaResultUIController.h"
#include "ui/gacha/result/GachaRewardItem.h"
#include "ui/gacha/summon/DrawInfoUIController.h"
#include "ui/gacha/summon/SummonResultUIController.h"
#include "ui/progression/units/CardItem.h"
#include "ui/shop/ShopTest.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

using Enums::DropType;

class DropBoxTest : public ShopTest {
protected:
    /// Until the result's buttons can be reached, past any unit that the box unlocked.
    void WatchReveal() {
        WaitForPanel("GachaResultUIController");
        Wait(1);
        ASSERT_TRUE(WaitUntil([] { return IsVisible("GachaResultUIController/close"); }));
        for (int popup = 0; popup < 40 && !IsTappable("GachaResultUIController/close"); ++popup) {
            Wait(2);
            if (!IsTappable("GachaResultUIController/close")) Back();
        }
    }
};

// The result reveals gold first, then experience, then what its order does not name, whatever order the draw gave; a
// draw that gave nothing shows the buttons as soon as the chest has opened, and runs what follows the reveal. The back
// key leaves the result open.
TEST_F(DropBoxTest, TheResultRevealsGoldThenExperienceThenTheRestEndsAnEmptyDrawWithTheChestAndStaysOpenOnTheBackKey) {
    using enum Enums::ItemIndex;
    StartAt({.stage = 5});
    Open("ShopUIController");
    const auto box = scene::Find<DropBoxItem>();
    const auto result = GachaResultUIController::Instance();
    const auto shownAmounts = [] {
        std::vector<std::string> amounts;
        for (const UiItem& item : Items()) {
            if (item.path.starts_with("GachaResultUIController") && item.path.find("/value") != std::string::npos &&
                item.path.find("reward") != std::string::npos)
                amounts.push_back(item.text);
        }
        return amounts;
    };
    result->SetOnUI(box, {{ToInt(Diamond), 7, 0}, {ToInt(Skill_Exp), 3, 1}, {ToInt(Gold), 100, 0}}, {}, {}, {});
    Wait(2);
    EXPECT_THAT(shownAmounts(), testing::ElementsAre("100", "3", "7"));

    int completed = 0;
    result->SetOnUI(box, {}, {}, [&] { ++completed; }, {});
    Wait(0.8);
    EXPECT_TRUE(IsVisible("GachaResultUIController/close"));
    EXPECT_EQ(completed, 1);
    Back();
    Wait(0.5);
    EXPECT_TRUE(IsOpen("GachaResultUIController")) << "the back key never closes the result";
}

TEST_F(DropBoxTest, EachKeyOpensOneBoxAndTheResultRepeatsWhileKeysLast) {
    StartAt({.stage = 5, .balances = {{Item::Silver_key, 2}}});
    Open("ShopUIController");
    DoubleTap("normal_box/key");
    WatchReveal();
    EXPECT_EQ(Text("GachaResultUIController/key/value"), "1/1");
    using Language = LocalizationManager::LanguageType;
    for (int language = ToInt(Language::Count) - 1; language >= 0; --language) {
        LocalizationManager::Instance()->ChangeLanguage(Language{language});
        Wait(0.1);
        for (const char* button : {"GachaResultUIController/ad/label", "GachaResultUIController/key/label"}) {
            const UiItem caption = ScreenReader::Item(button);
            EXPECT_EQ(caption.text, LocalizationManager::Instance()->GetText("box_open_again")) << button;
            EXPECT_FALSE(caption.overflow) << caption.text;
        }
    }
    DoubleTap("GachaResultUIController/key");
    WatchReveal();
    EXPECT_FALSE(IsTappable("GachaResultUIController/key"));
    DoubleTap("GachaResultUIController/key");
    Settle();

    Relaunch();
    EXPECT_EQ(Balance(Item::Silver_key), 0);
    EXPECT_EQ(PlayerDataArchive::Instance()->OpenCountNormalDropBox, 2);
}

// A player with 1,235 keys who switches the language over the shop, or over a box's result, reads the keys held in
// the new language's marks at once, where German kept "1.2K" until the box was shown again.
TEST_F(DropBoxTest, TheKeysHeldTakeTheMarksOfALanguageChosenOverThem) {
    using Language = LocalizationManager::LanguageType;
    StartAt({.stage = 5, .balances = {{Item::Silver_key, 1235}}});
    Open("ShopUIController");
    EXPECT_EQ(Text("normal_box/key/value"), "1.2K/1");
    LocalizationManager::Instance()->ChangeLanguage(Language::German);
    EXPECT_EQ(Text("normal_box/key/value"), "1,2K/1");
    DoubleTap("normal_box/key");
    WatchReveal();
    EXPECT_EQ(Text("GachaResultUIController/key/value"), "1,2K/1");
    LocalizationManager::Instance()->ChangeLanguage(Language::English);
    EXPECT_EQ(Text("GachaResultUIController/key/value"), "1.2K/1");
}

// A player who turns the game to French reads the summon's odds in French marks, the tiers' totals as the units'
// shares.
TEST_F(DropBoxTest, TheSummonOddsTakeTheMarksOfALanguageChosenBeforeThem) {
    using Language = LocalizationManager::LanguageType;
    StartAt({.stage = 5});
    for (const auto& [language, total, mark] :
         {std::tuple{Language::French, "54,5%", ","}, {Language::English, "54.5%", "."}}) {
        LocalizationManager::Instance()->ChangeLanguage(language);
        Open("DrawInfoUIController");
        EXPECT_EQ(Text("DrawInfoUIController/total"), total);
        EXPECT_THAT(Text("DrawInfoUIController/percent"), testing::HasSubstr(mark));
        Back();
    }
}

// A tier's chance is shared evenly among its units that the player has: four Normal units share the Normal 54.5% as
// 13.6% each, a fifth unlocked before the next opening makes it 10.9%, and a unit not yet had shows a lock and no
// chance.
TEST_F(DropBoxTest, TheSummonOddsShareATiersChanceAmongItsUnlockedUnits) {
    using testing::ElementsAre;
    StartAt({.stage = 5});
    std::vector<Enums::UnitType> normals;
    for (const auto& [cardId, card] : NewCardConfig::CardDict) {
        const auto& unit = UnitConfig::UnitDict.at(card.unit_id);
        if (unit.unit_tier == Enums::Tier::Normal) normals.push_back(unit.unit_type);
    }
    ASSERT_EQ(normals.size(), 6u);
    // Each Normal row's chance, and whether its lock shows; the Normal rows come first.
    const auto shownNormals = [&] {
        std::vector<std::string> shown;
        for (const auto& row : DrawInfoUIController::Instance()->GetNode().GetAllInChildren<DrawInfoItem>()) {
            if (shown.size() == normals.size()) break;
            bool isLocked = false;
            for (const auto& image : row->GetNode().GetAllInChildren<Image>(true))
                isLocked |= image->GetNode().name == "cover" && image->GetNode().IsActiveSelf();
            shown.push_back(row->GetNode().Find("percent")->Get<Label>()->Text() + (isLocked ? " locked" : ""));
        }
        return shown;
    };
    auto& units = UnitDataArchive::Instance()->UnitDict;
    for (size_t place = 0; place < normals.size(); ++place) units.at(normals[place]).is_unlocked = place < 4;

    Open("DrawInfoUIController");
    EXPECT_THAT(shownNormals(), ElementsAre("13.6%", "13.6%", "13.6%", "13.6%", "00.0% locked", "00.0% locked"));
    Back();
    units.at(normals[4]).is_unlocked = true;
    Open("DrawInfoUIController");
    EXPECT_THAT(shownNormals(), ElementsAre("10.9%", "10.9%", "10.9%", "10.9%", "10.9%", "00.0% locked"));
    EXPECT_EQ(Text("DrawInfoUIController/total"), "54.5%");
}

TEST_F(DropBoxTest, AnAdOpensABoxAndTheNextWaitsForTheCooldown) {
    StartAt({.stage = 5, .balances = {{Item::Noads_Ticket, 0}}});
    Open("ShopUIController");
    Tap("normal_box/ad");
    CloseAd();
    Settle();
    EXPECT_EQ(Text("normal_box/ad"), "3/3");

    Tap("normal_box/ad");
    FinishAd();
    WatchReveal();
    EXPECT_THAT(Text("GachaResultUIController/wait"), testing::StartsWith("00:09:"));
    Skip(dropbox::Row(DropType::NormalBox).ads_cool_time);
    Wait(1.5);
    EXPECT_EQ(Text("GachaResultUIController/ad/value"), "2/3");
}

/// In the second that the cool-down ends, the shop already offers the next ad and the result still counts down.
TEST_F(DropBoxTest, TheResultOffersTheNextAdOnlyOnceTheCooldownHasPassed) {
    StartAt({.stage = 5, .balances = {{Item::Silver_key, 1}}});
    Open("ShopUIController");
    Tap("normal_box/key");
    WatchReveal();
    const struct {
        int secondsLeft;
        bool onShop, onResult;
    } cases[] = {{1, false, false}, {0, true, false}, {-1, true, true}};
    for (const auto& [secondsLeft, onShop, onResult] : cases) {
        PlayerDataArchive::Instance()->normalDropBoxAdsEnabledTime = calendar::Now().AddSeconds(secondsLeft);
        ShopUIController::Instance()->RefreshUI();
        GachaResultUIController::Instance()->RefreshButton();
        EXPECT_EQ(IsVisible("normal_box/ad"), onShop) << secondsLeft;
        EXPECT_EQ(IsVisible("GachaResultUIController/ad"), onResult) << secondsLeft;
        EXPECT_EQ(IsVisible("GachaResultUIController/wait"), !onResult) << secondsLeft;
    }
}

/// Before the ads are offered at all, the shop and the result show the key alone; but once the day's ads are used up,
/// the result counts down to the next day's, as it does later on.
TEST_F(DropBoxTest, BeforeTheAdsAreOfferedTheResultCountsDownOnlyOnceTheDaysAdsAreUsedUp) {
    StartAt({.stage = 1, .balances = {{Item::Silver_key, 1}}});
    Open("ShopUIController");
    Tap("normal_box/key");
    WatchReveal();
    const int adsPerDay = dropbox::Row(DropType::NormalBox).ads_count;
    for (const auto& [adsUsed, resultWaits] : {std::pair{0, false}, std::pair{adsPerDay, true}}) {
        PlayerDataArchive::Instance()->normalDropBoxAdsCount = adsUsed;
        ShopUIController::Instance()->RefreshUI();
        GachaResultUIController::Instance()->RefreshButton();
        EXPECT_FALSE(IsVisible("normal_box/ad")) << adsUsed;
        EXPECT_FALSE(IsVisible("normal_box/wait")) << adsUsed;
        EXPECT_FALSE(IsVisible("GachaResultUIController/ad")) << adsUsed;
        EXPECT_EQ(IsVisible("GachaResultUIController/wait"), resultWaits) << adsUsed;
    }
}

/// The shop's tab and the Shop bottom tab call for a box's ad with their mark only once its cool-down has passed, as
/// the result does, when nothing else of the shop is free or waits for an ad.
TEST_F(DropBoxTest, TheShopsDotsCallForABoxsAdOnlyOnceItsCooldownHasPassed) {
    StartAt({.stage = 5, .balances = {{Item::Silver_key, 0}, {Item::Gold_Key, 0}, {Item::Diamond_Key, 0}}});
    using Enums::ProductType;
    for (const ProductType product :
         {ProductType::Free_Gold, ProductType::Dia_Free, ProductType::Gold_Ads, ProductType::Dia_Ads})
        purchase::Record(product).curr_buy_cnt = purchase::Row(product).purchase_max;
    const auto player = PlayerDataArchive::Instance();
    player->epicDropBoxAdsCount = NewDropConfig::DropTypeDict.at(DropType::EpicBox).ads_count;
    Open("ShopUIController");
    const auto mark = [](std::string_view tab) -> std::string {
        const auto dots = ScreenReader::Item(tab).node->GetAllInChildren<NotiObject>(true);
        if (dots.size() != 1) return "no dot";
        if (!dots.front()->GetNode().IsActiveSelf()) return "hidden";
        return dots.front()->exclamationMarkObject->IsActiveSelf() ? "ad" : "red";
    };
    for (const auto& [secondsLeft, shown] : {std::pair{1, "hidden"}, {0, "hidden"}, {-1, "ad"}}) {
        player->normalDropBoxAdsEnabledTime = calendar::Now().AddSeconds(secondsLeft);
        ShopUIController::Instance()->RefreshUI();
        EXPECT_EQ(mark("ShopUIController/bgImage/normal"), shown) << secondsLeft;
        EXPECT_EQ(mark("BottomTabUIController/bgImage/shop"), shown) << secondsLeft;
    }
}

TEST_F(DropBoxTest, TenAtOnceMeetTheGuaranteeAndAShortfallLeavesForTheGuide) {
    StartAt({.stage = 9, .balances = {{Item::Diamond, 2600}}, .ownsEverything = true});
    Open("ShopUIController");
    DoubleTap("premium_box/diamonds_10");
    WatchReveal();
    EXPECT_EQ(Balance(Item::Diamond), 100);
    const auto& counters = GuaranteedDataArchive::Instance()->GuaranteedDict;
    EXPECT_EQ(counters.at(NewDropConfig::GetGuaranteedIndex(DropType::PremiumBox, 1)), 0);
    EXPECT_EQ(counters.at(NewDropConfig::GetGuaranteedIndex(DropType::PremiumBox, 2)), 10);

    Tap("GachaResultUIController/diamonds");
    Wait(1);
    EXPECT_FALSE(IsOpen("GachaResultUIController"));
    EXPECT_EQ(Balance(Item::Diamond), 100);
    EXPECT_TRUE(IsOpen("CurrencyGuideUIController"));
    Back();
    Wait(1);
    EXPECT_FALSE(IsOpen("CurrencyGuideUIController"));
}

// A player who holds as much gold and as many pieces of every hero as the record can opens no box that might bring
// more of either: no key, no diamond and no ad goes for it, and the guarantees count on from where they stood.
TEST_F(DropBoxTest, NoBoxOpensThatMightBringMoreThanThePlayerCanHold) {
    const auto fillHeroes = [] {
        for (auto& [type, hero] : HeroDataArchive::Instance()->HeroDict) hero.piece = INT_MAX;
    };
    for (const char* tap : {"normal_box/key", "normal_box/ad", "epic_box/key", "epic_box/ad", "premium_box/diamonds",
                            "premium_box/diamonds_10", "premium_box/diamond_key"}) {
        SCOPED_TRACE(tap);
        StartAt(AskedToLink({.stage = 9,
                             .balances = {{Item::Gold, INT_MAX},
                                          {Item::Silver_key, 3},
                                          {Item::Gold_Key, 3},
                                          {Item::Diamond_Key, 3},
                                          {Item::Diamond, 5000},
                                          {Item::Noads_Ticket, 3}},
                             .prepare = fillHeroes}));
        Open("ShopUIController");
        ExpectDrawRefused(tap, "GachaResultUIController");
    }
}

TEST_F(DropBoxTest, TheGuaranteesCountTheOpeningsLeftAndOnlyThePremiumOnesStopAtOne) {
    const auto rule = [](DropType box, int number) {
        return NewDropConfig::GuaranteedDict.at(NewDropConfig::GetGuaranteedIndex(box, number));
    };
    // Counters saved at a guarantee's count: the epic box says so as it stands, the premium box promises one more.
    StartAt({.stage = 9, .prepare = [&] {
                 auto& counters = GuaranteedDataArchive::Instance()->GuaranteedDict;
                 for (const auto& [box, number] :
                      {std::pair{DropType::EpicBox, 1}, {DropType::PremiumBox, 1}, {DropType::PremiumBox, 2}})
                     counters[rule(box, number).idx] = rule(box, number).guaranteed_count;
             }});
    Open("ShopUIController");
    const auto shows = [](std::string_view box, std::string_view key, int left) {
        std::string expected = LocalizationManager::Instance()->GetText(std::string(key));
        expected.replace(expected.find('*'), 1, std::to_string(left));
        return std::ranges::any_of(Items(), [&](const UiItem& item) {
            return item.path.find(box) != std::string::npos && item.text == expected;
        });
    };
    EXPECT_TRUE(shows("epic_box", "ui_box_guaranteed_info_premium_1", 0));
    EXPECT_TRUE(shows("premium_box", "ui_box_guaranteed_info_premium_1", 1));
    EXPECT_TRUE(shows("premium_box", "ui_box_guaranteed_info_premium_2_ver2", 1));

    // A later premium rule of a number writes over the earlier one's promise; the epic box keeps to its first rule.
    for (const DropType box : {DropType::EpicBox, DropType::PremiumBox}) {
        NewDropConfig::Guaranteed later = rule(box, 1);
        later.idx = 1 + std::ranges::max(NewDropConfig::GuaranteedDict.Keys());
        later.guaranteed_count = 50;
        NewDropConfig::GuaranteedDict[later.idx] = later;
    }
    ShopUIController::Instance()->RefreshUI();
    EXPECT_TRUE(shows("epic_box", "ui_box_guaranteed_info_premium_1", 0));
    EXPECT_TRUE(shows("premium_box", "ui_box_guaranteed_info_premium_1", 50));
}

/// A card new to the album wears its tag in the reveal, without the album's rays; an owned one loses its tag at once
/// and turns into what it was converted to half a second into the reveal.
TEST_F(DropBoxTest, ARevealedNewCardWearsItsTagAndAnOwnedOneTurnsIntoItsReward) {
    StartAt({.stage = 9});
    const std::vector<int> cards = CollectionDataArchive::Instance()->Collection.book.Values().front().card.Keys();
    const int fresh = cards.at(0), owned = cards.at(1);
    for (const int card : {fresh, owned}) ItemConfig::ReceiveReward({Item::Collection_Card, 1, card}, "test");
    const ItemCount coins{Item::Collection_Coin_Normal, 12};
    DuplicateRewards duplicates;
    duplicates[1] = coins;
    const auto tab = ShopUIController::Instance()->NormalTabUI;
    tab->SetGachaResultUI(tab->normalDropBoxItem,
                          {{Item::Collection_Card, 1, fresh}, {Item::Collection_Card, 1, owned}}, duplicates, {}, {});

    const auto shownCells = [] {
        std::vector<Ref<GachaRewardItem>> shown;
        for (const auto& cell : GachaResultUIController::Instance()->GetNode().GetAllInChildren<GachaRewardItem>())
            if (cell->GetNode().IsActiveInHierarchy()) shown.push_back(cell);
        return shown;
    };
    const std::function<bool(const Node&, std::string_view)> isShown = [&](const Node& node, std::string_view name) {
        return std::ranges::any_of(node.Children(), [&](const Ref<Node>& part) {
            return (part->name == name && part->IsActiveInHierarchy()) || isShown(*part, name);
        });
    };
    const auto showsReward = [](const Ref<GachaRewardItem>& cell) {
        return cell->GetNode().GetInChildren<RewardItem>(true)->GetNode().IsActiveInHierarchy();
    };
    // The chest opens in 0.7 s; the cells follow 0.1 s apart, and the owned card turns at 1.2 s.
    Wait(1);
    const auto cells = shownCells();
    ASSERT_EQ(cells.size(), 2u);
    const Node &freshCell = cells[0]->GetNode(), &ownedCell = cells[1]->GetNode();
    EXPECT_TRUE(isShown(freshCell, "new"));
    EXPECT_FALSE(isShown(freshCell, "new_fx"));
    EXPECT_FALSE(isShown(ownedCell, "new"));
    EXPECT_FALSE(isShown(ownedCell, "new_fx"));
    EXPECT_FALSE(showsReward(cells[1]));
    Wait(0.4);
    EXPECT_TRUE(showsReward(cells[1]));
    EXPECT_FALSE(showsReward(cells[0]));
}

TEST_F(DropBoxTest, TheOddsShownAreTheOddsDrawn) {
    constexpr int kPicks = 40000;
    StartAt({.stage = 5});
    for (const DropType box : dropbox::kAll) {
        GachaInfoUIController::Instance()->SetOnUI(box);
        Wait(0.5);
        const std::vector<double> shown = ShownPercentages();

        std::map<int, int> picksByOrder;
        for (int pick = 0; pick < kPicks; ++pick) {
            for (const int group : NewDropConfig::GetGuaranteedRandomGroupIndex(box, false))
                ++picksByOrder[NewDropConfig::DropGroupDict.at(group).display_order];
        }
        std::vector<double> drawn;
        for (const auto& [order, picks] : picksByOrder) drawn.push_back(100.0 * picks / kPicks);
        EXPECT_THAT(shown, testing::Pointwise(testing::DoubleNear(0.8), drawn)) << EnumName(box);
    }
}

// Groups that every opening brings show as certain, without a share of the others' weight; groups that the design
// ranks alike keep the box's own order; and a row writes a rate with two decimals, or four for a jackpot.
TEST_F(DropBoxTest, TheOddsPageShowsSureGroupsWholeKeepsTiesInTheBoxsOrderAndWritesItsDecimals) {
    StartAt({.stage = 5});
    const auto& groups = dropbox::Row(DropType::EpicBox).drop_group;
    std::vector<double> weights;
    for (const int id : groups) weights.push_back(NewDropConfig::DropGroupDict.at(id).group_weight);
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<double> inBoxOrder;
    for (const double weight : weights) inBoxOrder.push_back(100 * weight / total);

    const struct {
        const char* story;
        std::function<void(NewDropConfig::DropGroup&)> change;
        std::vector<double> shown;
    } cases[] = {
        {"every group sure", [](auto& group) { group.drop_confirm = true; }, std::vector<double>(groups.size(), 100)},
        {"every group ranked alike",
         [](auto& group) {
             group.drop_confirm = false;
             group.display_order = 1;
         },
         inBoxOrder},
    };
    for (const auto& [story, change, shown] : cases) {
        for (const int id : groups) change(NewDropConfig::DropGroupDict.at(id));
        GachaInfoUIController::Instance()->SetOnUI(DropType::EpicBox);
        Wait(0.5);
        EXPECT_THAT(ShownPercentages(), testing::Pointwise(testing::DoubleNear(0.005), shown)) << story;
    }

    GachaInfoUIController::Instance()->SetOnUI(DropType::EpicBox);
    const auto row = GachaInfoUIController::Instance()->GetNode().GetInChildren<GachaInfo_DropRateItem>();
    const auto rate = [&] { return row->GetNode().Find("percent")->Get<Label>()->Text(); };
    row->SetRateItem("item_detail_text_title_1", 0.125f);
    EXPECT_EQ(rate(), "12.50%");
    row->SetRateItem(true, "item_detail_text_title_1", "shop_special_pu_value_percent_text", 0.125f);
    EXPECT_EQ(rate(), "12.5000%");
}

// A skip in the flips leaves no card to be heard later. A summon button beyond the gold does nothing; one within it
// gives the cards back and tells the opener, here as often as it is pressed, with the cards given back once.
TEST_F(DropBoxTest, ASkippedSummonSoundsNoLaterCardAndASummonButtonBeyondTheGoldDoesNothing) {
    StartAt({.stage = 5, .balances = {{Item::Gold, 500}}});
    const auto summon = SummonResultUIController::Instance();
    const auto shownCards = [&] { return summon->GetNode().GetAllInChildren<CardItem>().size(); };
    const auto sounding = [] {
        const auto sounds = SfxController::Instance()->GetNode().Find("Sfx_Card_Draw");
        return sounds && std::ranges::any_of(sounds->GetAllInChildren<AudioSource>(),
                                             [](const auto& sound) { return sound->IsPlaying(); });
    };
    summon->SetOnUI(std::vector<int>(10, 1));
    Frames(2);
    Tap("SummonResultUIController/skip");
    bool isHeard = false;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        isHeard = isHeard || sounding();
    }
    EXPECT_FALSE(isHeard);
    EXPECT_EQ(shownCards(), 10u);

    int summons = 0;
    summon->OnClose = [&] { ++summons; };
    EXPECT_FALSE(IsTappable("SummonResultUIController/summon_10"));
    const Rect tooDear = ScreenReader::Item("SummonResultUIController/summon_10").rect;
    Tap((tooDear.min + tooDear.max) / 2);
    Frames(2);
    EXPECT_EQ(std::pair(summons, shownCards()), std::pair(0, size_t{10})) << "1000 gold";
    for (int press = 1; press <= 2; ++press) {
        Tap("SummonResultUIController/summon_1");
        Frames(2);
        EXPECT_EQ(std::pair(summons, shownCards()), std::pair(press, size_t{0})) << "100 gold";
    }
    EXPECT_EQ(Balance(Item::Gold), 500) << "the opener spends";
}

TEST_F(DropBoxTest, ASummonGroupsItsCardsFromAHundredOnAndCanBeSkipped) {
    StartAt({.stage = 5});
    const auto summon = SummonResultUIController::Instance();
    for (const auto& [count, cardsShown] : {std::pair{12, 12u}, std::pair{99, 99u}, std::pair{100, 2u}}) {
        std::vector<int> cards(count, 1);
        cards.back() = 2;
        summon->SetOnUI(cards);
        Frames(15);
        EXPECT_FALSE(IsVisible("SummonResultUIController/close"));
        Tap("SummonResultUIController/skip");
        Frames(2);
        EXPECT_TRUE(IsVisible("SummonResultUIController/close"));
        const auto shown = summon->GetNode().GetAllInChildren<CardItem>();
        EXPECT_EQ(shown.size(), cardsShown);
        EXPECT_GT(shown.back()->GetNode().Scale().x, 0.8f);
    }
    Tap("SummonResultUIController/info");
    Wait(0.5);
    EXPECT_EQ(Text("DrawInfoUIController/total"), "54.5%");
}

}  // namespace
}  // namespace bf
