#include <map>

#include "battle/flow/GameManager.h"
#include "config/battle/BattleConfig.h"
#include "config/passes/ChapterPassConfig.h"
#include "config/quests/AchievementConfig.h"
#include "config/units/UnitConfig.h"
#include "core/QuenUtility.h"
#include "core/rewards/RewardItem.h"
#include "data/passes/ChapterPassDataArchive.h"
#include "data/passes/SeasonPassDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "ui/events/PassScreenTest.h"
#include "ui/events/chapter_packages/ChapterPackageScroll.h"
#include "ui/events/chapter_pass/ChapterInfoUIController.h"
#include "ui/events/chapter_pass/ChapterPassIcon.h"
#include "ui/events/chapter_pass/ChapterPassOffers.h"
#include "ui/events/chapter_pass/ChapterPassSection.h"
#include "ui/events/chapter_pass/ChapterPassUIController.h"
#include "ui/events/passes/AlreadyCollectedUIController.h"
#include "ui/events/season_pass/SeasonPassUIController.h"
#include "ui/events/star_pass/AchievementScrollViewController.h"
#include "ui/events/star_pass/AchievementUIController.h"
#include "ui/events/star_pass/PremiumPackageUiController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/stage/DeathTipBanner.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

namespace {

using Enums::ProductType;
using PassScreens = PassScreenTest;

/// Leaves chapter 1's free rewards to claim only below this stage.
void TakeChapterOneRewardsFrom(int stage) {
    for (auto& [number, row] : ChapterPassDataArchive::Instance()->ChapterPassDict.at(1)) {
        if (number >= stage) row.normalReward = true;
    }
}

TEST_F(PassScreens, AChapterRewardPaysOnceAndItsPremiumTwinOnlyAfterThePurchase) {
    Start({1, 8});
    Go("chapterPass");
    const int gold = Balance(Item::Gold);
    DoubleTap("stage_8/free");
    Settle();
    EXPECT_EQ(Balance(Item::Gold), gold + 400);

    const int keys = Balance(Item::Gold_Key);
    Go("stage_8/premium");
    Purchase("ChapterPassUnlockUIController/buy");
    EXPECT_FALSE(IsOpen("ChapterPassUnlockUIController"));
    EXPECT_EQ(Balance(Item::Gold_Key), keys);
    for (const char* reward : {"stage_8/premium", "stage_8/premium", "stage_9/premium"}) {
        Go(reward);
        Settle();
    }

    Relaunch();
    EXPECT_EQ(Balance(Item::Gold_Key), keys + 1);
    EXPECT_EQ(Bought(ChapterPassDataArchive::Instance()->GetProductType(1)), 1);
    EXPECT_TRUE(ChapterPassDataArchive::Instance()->ChapterPassDict.at(1).at(8).normalReward);
}

// Where the window is to open: on the highest chapter with something to claim, up to the current one, or on the current
// chapter when nothing is left; within it, on the highest cleared stage to claim, or on the best cleared one.
TEST_F(PassScreens, ThePassFindsTheHighestChapterAndStageToClaimOrTheCurrentOnes) {
    Start({.chapter = 2, .stage = 5, .prepare = [] {
               for (auto& [chapter, stages] : ChapterPassDataArchive::Instance()->ChapterPassDict) {
                   for (auto& [stage, row] : stages) row.normalReward = true;
               }
           }});
    const auto pass = ChapterPassDataArchive::Instance();
    ASSERT_EQ(GameManager::Instance()->CurrentStage().chapter_id, 2);
    EXPECT_EQ(pass->ReceivableRewardChapter(), 2);
    EXPECT_EQ(pass->ReceivableRewardStage(2), 5);

    pass->ChapterPassDict.at(1).at(4).normalReward = false;
    EXPECT_EQ(pass->ReceivableRewardChapter(), 1);
    EXPECT_EQ(pass->ReceivableRewardStage(1), 4);
    pass->ChapterPassDict.at(2).at(3).normalReward = false;
    pass->ChapterPassDict.at(2).at(6).normalReward = false;
    EXPECT_EQ(pass->ReceivableRewardChapter(), 2);
    EXPECT_EQ(pass->ReceivableRewardStage(2), 3);
}

// With nothing to claim beyond the third stage the screen opens at the foot of the first chapter, where it stays; the
// block that stops its glide elsewhere still takes the player's first touch, and only the next one claims.
TEST_F(PassScreens, AtTheFootOfTheFirstChapterTheFirstTouchOnlyLiftsTheBlock) {
    Start({.chapter = 1, .stage = 8, .prepare = [] {
               for (int stage = 4; stage <= 8; ++stage)
                   ChapterPassDataArchive::Instance()->ChapterPassDict.at(1).at(stage).normalReward = true;
           }});
    const auto taken = [] { return ChapterPassDataArchive::Instance()->ChapterPassDict.at(1).at(3).normalReward; };
    Go("chapterPass");
    EXPECT_FALSE(IsTappable("stage_3/free"));
    Tap(Screen::ToPixel(ScreenReader::Item("stage_3/free").rect.Center()));
    Wait(1);
    EXPECT_FALSE(taken());
    EXPECT_FALSE(IsOpen("InstantRewardUIController"));
    Tap("stage_3/free");
    Settle();
    EXPECT_TRUE(taken());
}

// Of the three chapter views, the middle one shows the chapter in view, the one above the next chapter and the one
// below the previous; below the first chapter there is none. Each chapter's gauge climbs to its best stage.
TEST_F(PassScreens, ThePassShowsTheChapterInViewBetweenItsNeighboursAndEachGaugeReachesItsBestStage) {
    Start({.chapter = 1, .stage = 8, .prepare = [] { TakeChapterOneRewardsFrom(4); }});
    Go("chapterPass");
    const auto screen = ChapterPassUIController::Instance();
    const auto sections = screen->GetNode().GetAllInChildren<ChapterPassSection>(true);
    const auto shown = [&] {
        std::vector<int> chapters;
        for (const auto& section : sections) chapters.push_back(section->IsActiveSelf() ? section->Chapter() : 0);
        return chapters;
    };
    EXPECT_EQ(shown(), (std::vector<int>{2, 1, 0})) << "at the foot";
    const auto content = screen->GetNode().GetInChildren<ScrollView>()->content;
    // The second chapter is in view from the bottom space, half a chapter and a whole one up.
    for (const auto& [climbed, view] : {std::pair{15300.f, std::vector<int>{4, 3, 2}},
                                        {9290.f, std::vector<int>{2, 1, 0}},
                                        {9310.f, std::vector<int>{3, 2, 1}}}) {
        content->SetAnchoredPosition({0, -climbed});
        Wait(0.05);
        EXPECT_EQ(shown(), view) << climbed;
    }

    const std::pair<int, float> gauges[] = {{0, 35}, {1, 35}, {2, 215}, {19, 4465}, {20, 4720}};
    for (const auto& [bestStage, height] : gauges) EXPECT_EQ(ChapterPassSection::GaugeHeight(bestStage), height);
}

// With its highest reward waiting on the fifth stage, the pass glides there for 0.3 x ln 6 seconds, and the block that
// holds the player's touches lifts once it has arrived.
TEST_F(PassScreens, ThePassGlidesToTheHighestWaitingRewardForLongerTheHigherItIs) {
    Start({.chapter = 1, .stage = 8, .prepare = [] { TakeChapterOneRewardsFrom(6); }});
    TapWhenReady("chapterPass", 5);
    const auto content = ChapterPassUIController::Instance()->GetNode().GetInChildren<ScrollView>()->content;
    const float stageFive = -(4 * 250.f + 450);
    Wait(0.5);
    EXPECT_GT(content->AnchoredPosition().y, stageFive + 1) << "still on its way";
    EXPECT_FALSE(IsTappable("stage_5/free"));
    Wait(0.1);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, stageFive);
    EXPECT_TRUE(IsTappable("stage_5/free"));
}

// The lobby's chapter plate asks to claim while anything of the chapter waits, however far it has come; with nothing
// waiting it tells the share of the chapter won, on a bar that never shrinks below its stub. The later chapters share
// the last sceneries.
TEST_F(PassScreens, TheLobbysChapterPlateAsksToClaimBeforeItTellsHowFarTheChapterHasCome) {
    // What the player has won is claimed; what lies ahead waits.
    Start({.chapter = 2, .stage = 5, .prepare = [] {
               for (auto& [chapter, stages] : ChapterPassDataArchive::Instance()->ChapterPassDict) {
                   for (auto& [stage, row] : stages) row.normalReward = chapter == 1 || stage <= 5;
               }
           }});
    const auto icon = MainMenuUIController::Instance()->chapterPassIcon;
    const auto plate = [&](std::string_view name) { return icon->GetNode().Find(fmt::format("chapterPass/{}", name)); };
    const auto bar = [&] {
        for (const auto& image : plate("progress")->GetAllInChildren<Image>()) {
            if (image->GetNode().name == "fill") return image->GetNode().Size().x;
        }
        return -1.f;
    };
    const struct {
        int chapter;
        float width;
        const char* percent;
    } progress[] = {{2, 380 * 0.25f, "25%"}, {3, 56, "0%"}};
    for (const auto& [chapter, width, percent] : progress) {
        SCOPED_TRACE(chapter);
        icon->RefreshUI(chapter);
        EXPECT_TRUE(plate("progress")->IsActiveSelf());
        EXPECT_FALSE(plate("receivable")->IsActiveSelf());
        EXPECT_FLOAT_EQ(bar(), width);
        EXPECT_TRUE(Shows(percent));
    }

    ChapterPassDataArchive::Instance()->ChapterPassDict.at(2).at(1).normalReward = false;
    icon->RefreshUI(2);
    EXPECT_TRUE(plate("receivable")->IsActiveSelf());
    EXPECT_FALSE(plate("progress")->IsActiveSelf());

    for (const auto& [chapter, clip] : {std::pair{3, "ch_03"}, {8, "ch_08"}, {9, "ch_07"}, {12, "ch_08"}})
        EXPECT_EQ(MainMenuUIController::ArtworkClip(chapter), clip) << chapter;
}

TEST_F(PassScreens, AChaptersInfoButtonTellsHowMuchStrongerTheEnemiesOfItsNextStageAre) {
    Start({1, 8});
    Go("chapterPass");
    ChapterPassUIController::Instance()->GetNode().GetInChildren<ScrollView>()->SetVerticalPosition(0);
    Wait(0.2);
    Go("chapterInfo");
    ASSERT_TRUE(IsOpen("ChapterInfoUIController"));
    const int percent = QuenUtility::RoundToInt(
        (BattleConfig::GetStage({Enums::StageDifficulty::Normal, 1, 9}).state_multiple - 1) * 100);
    EXPECT_TRUE(Shows(fmt::format("Enemy attack +{}%", percent)));
    EXPECT_TRUE(Shows(fmt::format("Enemy health +{}%", percent)));
    Go("ChapterInfoUIController/close");
    EXPECT_FALSE(IsOpen("ChapterInfoUIController"));
}

// The stage's multiplier reads as one percentage for attack and health alike, a half rounded up.
TEST_F(PassScreens, AStagesInfoTellsItsMultiplierAsTheSamePercentForAttackAndHealth) {
    Start({1, 8});
    const std::pair<float, const char*> cases[] = {
        {1.25f, "25"}, {1.0f, "0"}, {1.125f, "13"}, {1.004f, "0"}, {2.126f, "113"}};
    for (const auto& [multiple, percent] : cases) {
        SCOPED_TRACE(multiple);
        BattleConfig::StageDict.at(Enums::StageDifficulty::Normal).at(2).at(3).state_multiple = multiple;
        ChapterInfoUIController::Instance()->SetOnUI(Enums::StageDifficulty::Normal, 2, 3);
        Wait(0.5);
        EXPECT_TRUE(Shows(fmt::format("Enemy attack +{}%", percent)));
        EXPECT_TRUE(Shows(fmt::format("Enemy health +{}%", percent)));
        Go("ChapterInfoUIController/close");
        EXPECT_FALSE(IsOpen("ChapterInfoUIController"));
    }
}

// A unit that was already in the army is exchanged for its duplication reward, and the popup names only the first of
// the items that the reward lists.
TEST_F(PassScreens, AnAlreadyCollectedUnitShowsTheFirstItemOfItsExchange) {
    Start({1, 8});
    const int unitId = UnitConfig::GetUnitId(Enums::UnitType::Samurai, true);
    const ItemCount first{Item::Gold, 700}, second{Item::Diamond, 30};
    UnitConfig::UnitDict.at(unitId).duplication_reward = {first, second};
    AlreadyCollectedUIController::Instance()->SetOnUI(Enums::UnitType::Samurai);
    Wait(0.5);
    const auto cells = AlreadyCollectedUIController::Instance()->GetNode().GetAllInChildren<RewardItem>();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->itemData.Kind(), first.Kind());
    EXPECT_EQ(cells[0]->itemData.cnt, first.cnt);
    Go("AlreadyCollectedUIController/close");
    EXPECT_FALSE(IsOpen("AlreadyCollectedUIController"));
}

TEST_F(PassScreens, TheAllChaptersPassIsSoldOnceAndAnOwnedUnitIsExchanged) {
    Start({.chapter = 2, .stage = 20, .ownsEverything = true});
    Go("chapterPass");
    Go("bundle");
    Go("ChapterPassOfferUIController/buy");
    Go("StoreSheet/cancel");
    Settle();
    Purchase("ChapterPassOfferUIController/buy");
    EXPECT_EQ(Bought(ChapterPassOfferUIController::ProductOnSale()), 1);
    EXPECT_FALSE(IsVisible("bundle"));
    Open("ChapterPassOfferUIController");
    EXPECT_FALSE(IsOpen("ChapterPassOfferUIController"));

    Go("stage_20/premium");
    EXPECT_TRUE(IsOpen("AlreadyCollectedUIController"));
}

TEST_F(PassScreens, TheStarPassSellsItsTrackOnceAndReachesItsLastRowWithFewViews) {
    Start({1, 8});
    Open("AchievementUIController");
    const int gold = Balance(Item::Gold);
    DoubleTap("AchievementUIController/free");
    Settle();
    EXPECT_EQ(Balance(Item::Gold), gold + 500);

    Go("AchievementUIController/premium");
    Back();
    EXPECT_TRUE(IsOpen("PremiumPackageUiController"));
    DoubleTap("PremiumPackageUiController/buy");
    ConfirmPurchase();
    Settle();
    EXPECT_EQ(Bought(ProductType::PremiumAchievement), 1);
    const int diamonds = Balance(Item::Diamond);
    Go("AchievementUIController/premium");
    Settle();
    EXPECT_EQ(Balance(Item::Diamond), diamonds + 100);

    Node& screen = AchievementUIController::Of(Enums::StageDifficulty::Normal)->GetNode();
    screen.GetInChildren<ScrollView>()->SetVerticalPosition(0);
    Wait(0.2);
    EXPECT_TRUE(Shows(std::to_string(AchievementConfig::MaxNeedStar.at(Enums::StageDifficulty::Normal))));
    EXPECT_LE(screen.GetAllInChildren<AchievementItem>(true).size(), 13u);
    Go("AchievementUIController/close");
    EXPECT_TRUE(IsTappable("menu/open"));
}

// Wherever the star pass is scrolled, each of its few row views shows the row at its own place, its stars and its free
// reward, and every row in sight has its view.
TEST_F(PassScreens, EachStarPassRowViewShowsTheRowAtItsPlaceWhereverTheListIsScrolled) {
    using Enums::StageDifficulty;
    Start({1, 8});
    Open("AchievementUIController");
    Node& screen = AchievementUIController::Of(StageDifficulty::Normal)->GetNode();
    const auto list = screen.GetInChildren<ScrollView>();
    const auto& table = AchievementConfig::AchievementDict.at(StageDifficulty::Normal);
    for (const float position : {1.f, 0.63f, 0.f, 0.3f, 1.f}) {
        SCOPED_TRACE(position);
        list->SetVerticalPosition(position);
        Wait(0.2);
        std::map<int, Rect> views;
        for (const auto& view : screen.GetAllInChildren<AchievementItem>()) {
            const int row =
                static_cast<int>(std::lround(-view->GetNode().AnchoredPosition().y / AchievementItem::kHeight));
            std::vector<std::string> texts;
            for (const auto& label : view->GetNode().GetAllInChildren<Label>()) texts.push_back(label->Text());
            const auto& shown = table.at(row + 1);
            EXPECT_THAT(texts,
                        testing::IsSupersetOf({std::to_string(shown.need_stars), std::to_string(shown.rewards.cnt)}))
                << "row " << row;
            views[row] = view->GetNode().WorldRect();
        }
        ASSERT_GE(views.size(), 2u);
        // Where any row would stand, from the places of the first two views.
        const auto& [first, firstRect] = *views.begin();
        const auto& [second, secondRect] = *std::next(views.begin());
        const float step = (firstRect.min.y - secondRect.min.y) / static_cast<float>(second - first);
        const Rect window = list->GetNode().WorldRect();
        for (int row = 0; row < static_cast<int>(table.size()); ++row) {
            const float top = firstRect.max.y - step * static_cast<float>(row - first);
            const bool isInSight = top > window.min.y && top - step < window.max.y;
            EXPECT_TRUE(!isInSight || views.contains(row)) << "row " << row << " in sight without its view";
        }
    }
}

// The star pass's offer lists every premium reward of its track, units first and then each other kind summed, the
// greater kind first; the Normal offer also lists what the player could claim at once, which stages that keep no stars
// leave at the rows that need none.
TEST_F(PassScreens, TheStarPassOfferSumsItsPremiumRewardsUnitsFirstAndShowsWhatNeedsNoStars) {
    using enum Enums::ItemIndex;
    using Enums::StageDifficulty;
    Start({1, 8});
    AchievementConfig::SetConfig(
        {{1, 0, {}, {Gold, 100}}, {2, 0, {}, {Unit, 7}}, {3, 4, {}, {Gold, 200}}, {4, 8, {}, {Gold, 300}}},
        {{1, 0, {}, {Gold, 50}}, {2, 3, {}, {Diamond, 5}}});
    const auto shelves = [](StageDifficulty difficulty) {
        std::vector<RewardList> shown;
        const auto popup = AchievementUIController::Of(difficulty)->currentPremiumPackageUI;
        for (const auto& row : popup->GetNode().GetAllInChildren<RewardRow>()) {
            if (!row->IsActiveInHierarchy()) continue;
            RewardList rewards;
            for (const auto& cell : row->Cells()) rewards.push_back(cell->itemData);
            shown.push_back(rewards);
        }
        return shown;
    };
    Open("PremiumPackageUiController");
    EXPECT_THAT(shelves(StageDifficulty::Normal),
                testing::ElementsAre(RewardList{{Unit, 7}, {Gold, 600}}, RewardList{{Unit, 7}, {Gold, 100}}));
    Back();
    Wait(2);
    Open("PremiumPackageUiController:hard");
    EXPECT_THAT(shelves(StageDifficulty::Hard), testing::ElementsAre(RewardList{{Diamond, 5}, {Gold, 50}}));
}

TEST_F(PassScreens, EveryTrackOfBothSeasonPassesIsBoughtOnceAndClaimedOnce) {
    Start({1, 8});
    Go("seasonPass");
    Purchase("SeasonPassEpicProductUIController/buy");
    TakeEvents();
    Purchase("buy_legendary");
    Go("goldTab");
    Purchase("buy_epic");
    Purchase("buy_legendary");
    std::vector<std::pair<std::string, std::string>> clicks;
    for (const auto& click : TakeEvents("TrackClick")) clicks.emplace_back(click.at("screen"), click.at("element"));
    EXPECT_THAT(clicks, testing::ElementsAre(std::pair("season_pass_buy_track", "legendary_season_pass_buy_btn"),
                                             std::pair("gold_pass_buy_track", "epic_gold_pass_buy_btn"),
                                             std::pair("gold_pass_buy_track", "legendary_gold_pass_buy_btn")));
    for (const auto product : {ProductType::SeasonPass_Diamond_101, ProductType::SeasonPass_Diamond_102,
                               ProductType::SeasonPass_Gold_101, ProductType::SeasonPass_Gold_102}) {
        EXPECT_EQ(Bought(product), 1);
    }

    const int gold = Balance(Item::Gold);
    const int diamonds = Balance(Item::Diamond);
    for (const char* tab : {"goldTab", "seasonTab"}) {
        Go(tab);
        for (const char* reward : {"step/normal", "step/epic", "step/legendary"}) {
            DoubleTap(reward);
            Settle();
        }
    }
    Relaunch();
    EXPECT_EQ(Balance(Item::Gold), gold + 600 + 330 + 1300 + 2600);
    EXPECT_EQ(Balance(Item::Diamond), diamonds + 60 + 120);
}

TEST_F(PassScreens, TheSeasonPassCountdownIsBlankUntilTheClocksNextSecond) {
    using testing::Contains;
    Start({1, 8});
    const auto screen = SeasonPassUIController::Instance();
    const auto texts = [&] {
        std::vector<std::string> shown;
        for (const auto& label : screen->GetNode().GetAllInChildren<Label>()) shown.push_back(label->Text());
        return shown;
    };
    screen->SetOnUI();
    EXPECT_THAT(texts(), Contains("--:--:--"));
    Wait(1.1);
    EXPECT_THAT(texts(), testing::AllOf(testing::Not(Contains("--:--:--")),
                                        Contains(testing::MatchesRegex("[0-9]+:[0-9]{2}:[0-9]{2}"))));
}

// The pass's clock gives its hours whole, as many as are left, and noughts once the cycle is over.
TEST_F(PassScreens, TheSeasonPassCountdownGivesItsHoursWholeAndNoughtsAtTheEnd) {
    Start({1, 8});
    const auto screen = SeasonPassUIController::Instance();
    screen->SetOnUI();
    const auto shows = [&](const std::string& text) {
        return std::ranges::any_of(screen->GetNode().GetAllInChildren<Label>(),
                                   [&](const auto& label) { return label->Text() == text; });
    };
    for (const auto& [left, text] : {std::pair{TimeSpan::FromSeconds(5 * 3600 + 7 * 60 + 9), "5:07:09"},
                                     {TimeSpan::FromSeconds(49 * 3600), "49:00:00"},
                                     {TimeSpan::Zero(), "00:00:00"},
                                     {TimeSpan::FromSeconds(-3), "00:00:00"}}) {
        screen->RefreshRemainTime(left, left);
        EXPECT_TRUE(shows(text)) << text;
    }
}

// A reward of a track the player does not own shows its lock, even where the record calls it taken; the free track's
// taken reward shows its check.
TEST_F(PassScreens, ASeasonPassTrackThatIsNotOwnedShowsItsLockOverWhatItsRecordCallsTaken) {
    Start({.chapter = 1, .stage = 8, .prepare = [] {
               auto& first =
                   SeasonPassDataArchive::Instance()->GetSeasonPassDict(Enums::SeasonPassType::Diamond_Pass)->at(1);
               first.isReceived_normal = first.isReceived_epic = true;
           }});
    Go("seasonPass");
    Go("SeasonPassEpicProductUIController/close");
    const auto marks = [](std::string_view cell) {
        std::vector<std::string> shown;
        for (const auto& image : ScreenReader::Item(cell).node->GetAllInChildren<Image>()) {
            if (image->sprite == Sprite("kit/lock") || image->sprite == Sprite("kit/check"))
                shown.push_back(image->sprite.Name());
        }
        return shown;
    };
    EXPECT_THAT(marks("step/normal"), testing::ElementsAre("kit/check"));
    EXPECT_THAT(marks("step/epic"), testing::ElementsAre("kit/lock"));
    EXPECT_THAT(marks("step/legendary"), testing::ElementsAre("kit/lock"));
}

TEST_F(PassScreens, SkippingBuysOneStepAndTheCyclesEndHandsOverWhatWasLeft) {
    Start({.chapter = 1, .stage = 8, .balances = {{Item::Diamond, 200}}});
    Go("seasonPass");
    Go("SeasonPassEpicProductUIController/close");
    Go("unlock");
    DoubleTap("UnlockConfirmUIController/buy");
    Settle();
    EXPECT_EQ(Balance(Item::Diamond), 120);
    EXPECT_EQ(SeasonPassDataArchive::Instance()->GetSeasonPassStep(Enums::SeasonPassType::Diamond_Pass), 2);

    const int gold = Balance(Item::Gold);
    Skip(28 * 86400);
    WaitForPanel("SeasonPassUnclaimedRewardUIController");
    Go("SeasonPassUnclaimedRewardUIController/claim");
    EXPECT_EQ(Balance(Item::Gold), gold + 600);
    EXPECT_TRUE(IsTappable("unlock"));
}

TEST_F(PassScreens, AChapterPackageLeavesEveryPlaceOnceItIsBought) {
    Start({2, 20});
    Open("ChapterPackageUIController_All");
    Purchase("ChapterPackageUIController_All/buy");
    EXPECT_EQ(Bought(ProductType::Chapter_Package_1_B), 1);
    Go("ChapterPackageUIController_All/close");

    Open("ShopUIController:package");
    for (int pulls = 0; pulls < 10 && !IsTappable("ChapterPackageScroll/buy"); ++pulls) {
        Drag({270, 900}, {270, 600}, 1);
        Wait(1);
    }
    EXPECT_FALSE(IsVisible("ChapterPackageScroll/next"));
    Purchase("ChapterPackageScroll/buy");
    EXPECT_EQ(Bought(ProductType::Chapter_Package_2_B), 1);
    EXPECT_FALSE(IsVisible("ChapterPackageScroll/buy"));
}

// The shop's strip of chapter packages turns a card at a time, and of its three dots lights the first on the first
// page, the last on the last and the middle one on any page between; two cards light a dot each.
TEST_F(PassScreens, TheChapterStripsDotsTellTheFirstPageTheLastAndThoseBetween) {
    struct Case {
        Progress progress;
        size_t dots;
        std::vector<int> litOnEachPage;
    };
    const auto withChapterTwoBought = [] { purchase::Record(ProductType::Chapter_Package_2_B).BuyPackage(); };
    for (const auto& [progress, dotsShown, litOnEachPage] :
         {Case{{6, 1}, 3, {0, 1, 1, 1, 2}},
          Case{{.chapter = 4, .stage = 1, .prepare = withChapterTwoBought}, 2, {0, 1}}}) {
        SCOPED_TRACE(fmt::format("{} chapters won", progress.chapter - 1));
        Start(progress);
        Open("ShopUIController:package");
        for (int pulls = 0; pulls < 10 && !IsTappable("ChapterPackageScroll/buy"); ++pulls) {
            Drag({270, 900}, {270, 600}, 1);
            Wait(1);
        }
        const Node& strip = scene::Find<ChapterPackageScroll>()->GetNode();
        std::vector<Ref<BannerDot>> dots;
        for (const auto& dot : strip.GetAllInChildren<BannerDot>()) {
            if (dot->GetNode().IsActiveInHierarchy()) dots.push_back(dot);
        }
        EXPECT_EQ(dots.size(), dotsShown);
        const auto lit = [&] {
            const auto on = std::ranges::find_if(
                dots, [](const auto& dot) { return dot->GetNode().Children().back()->IsActiveSelf(); });
            return static_cast<int>(on - dots.begin());
        };
        for (size_t page = 0; page < litOnEachPage.size(); ++page) {
            EXPECT_EQ(lit(), litOnEachPage[page]) << "on page " << page + 1;
            EXPECT_TRUE(IsVisible("ChapterPackageScroll/previous") && IsVisible("ChapterPackageScroll/next"));
            Go("ChapterPackageScroll/next");
        }
        EXPECT_EQ(lit(), litOnEachPage.back()) << "past the last page";
    }
}

}  // namespace

}  // namespace bf
