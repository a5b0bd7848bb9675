#include "battle/flow/BrackenfellManager.h"
#include "config/quests/ChallengeDailyWeeklyQuestConfig.h"
#include "config/quests/ChallengeSpecificConfig.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/sound/SfxController.h"
#include "data/quests/AttendanceChallengeDataArchive.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/QuestBoard.h"
#include "data/quests/SevenDaysQuestDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/time/Calendar.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/openers/Openers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "harness/GameTest.h"
#include "support/record/Json.h"
#include "ui/events/quests/ChallengeClearNotificationUIController.h"
#include "ui/events/quests/ChallengeItem.h"
#include "ui/events/quests/ChallengeUIController.h"
#include "ui/events/quests/QuestBoardTab.h"
#include "ui/events/quests/QuestRoutes.h"
#include "ui/events/seven_days/SevenDaysQuestPopupUIController.h"
#include "ui/events/seven_days/SevenDaysViews.h"
#include "ui/lobby/bars/BottomTabUIController.h"

namespace bf {
namespace {

using enum Enums::ItemIndex;
using Goal = Enums::ChallengeClearType;
using Kind = Enums::DailyChallengeType;
using Tab = ChallengeUIController::Tab;

class QuestsWindow : public GameTest {
protected:
    QuestsWindow() = default;
    explicit QuestsWindow(DriverOptions options) : GameTest(std::move(options)) {}

    void SetUp() override {
        StartAt({1, 4});
        Wait(1);
    }
    /// Until the login reward, if any, has been shown.
    void Open() {
        Window().SetOnUI();
        Wait(3);
    }
    static ChallengeUIController& Window() { return *ChallengeUIController::Instance(); }
    /// The seven-day popup's tabs run from the last day down to the first.
    static std::string DayTab(int day) {
        return fmt::format("SevenDaysQuestPopupUIController/day#{}",
                           SevenDaysQuestDataArchive::Instance()->maxDay + 1 - day);
    }
    static int Balance(Enums::ItemIndex currency) { return WalletDataArchive::Of(currency).Value(); }
    /// What a quest row says of its progress, and the width of its bar.
    using RowLook = std::pair<std::string, float>;
    /// The look of the shown quest row of this title.
    static RowLook RowTitled(std::string_view title) {
        const auto items = Items();
        const auto titled = std::ranges::find_if(items, [&](const UiItem& item) { return item.text == title; });
        if (titled == items.end()) return {"no such row", -1};
        Node* row = titled->node.Get();
        while (!row->Get<ChallengeItem>()) row = row->Parent();
        RowLook look;
        for (const auto& label : row->GetAllInChildren<Label>()) {
            if (label->GetNode().name == "progress") look.first = label->Text();
        }
        for (const auto& image : row->GetAllInChildren<Image>()) {
            if (image->GetNode().name == "fill") look.second = image->GetNode().SizeDelta().x;
        }
        return look;
    }
    /// The amounts that the reward popup shows.
    static std::vector<std::string> ShownRewards() {
        std::vector<std::string> shown;
        for (const auto& item : Items()) {
            if (item.path.starts_with("InstantRewardUIController") &&
                item.path.find("/reward/value") != std::string::npos)
                shown.push_back(item.text);
        }
        return shown;
    }
};

TEST_F(QuestsWindow, OpensOnWhatIsDueAndClaimsTheLoginRewardByItself) {
    const int diamonds = Balance(Diamond);
    Open();
    EXPECT_EQ(Window().currentTab, Tab::Login);
    EXPECT_GT(Balance(Diamond), diamonds);
    Back();
    Open();
    EXPECT_EQ(Window().currentTab, Tab::Daily);

    Skip(24 * 3600);
    Wait(2);
    EXPECT_EQ(Window().currentTab, Tab::Login) << "the new day reopens it";
    EXPECT_TRUE(AttendanceChallengeDataArchive::Instance()->AttendanceChallengeDict.at(2).isReceived);
}

// A tab clicks and reports its screen when it is chosen, the achievements' without a report; the tab already shown
// does neither.
TEST_F(QuestsWindow, ATabClicksAndReportsItsScreenOnlyWhenItIsNotShownAlready) {
    Open();
    const auto click = SfxController::Instance()->Sfx_Button_Normal();
    struct Choice {
        const char* tab;
        std::vector<std::string> reported;
        bool clicks;
    };
    for (const auto& [tab, screen, clicks] :
         {Choice{"daily", {"quests_daily"}, true}, Choice{"daily", {}, false},
          Choice{"weekly", {"quests_weekly"}, true}, Choice{"achievement", {}, true}}) {
        TakeEvents();
        click->Stop();
        Tap(fmt::format("ChallengeUIController/{}", tab));
        EXPECT_EQ(click->IsPlaying(), clicks) << tab;
        std::vector<std::string> reported;
        for (const Json& event : TakeEvents("TrackScreen")) reported.push_back(event.at("screen"));
        EXPECT_EQ(reported, screen) << tab;
    }
}

// A player away for two days comes back on the third of the cycle: the Login tab claims days 1 to 3 at once and shows
// their rewards in one popup; the days ahead wait with their buttons off, and showing the tab again claims nothing.
TEST_F(QuestsWindow, TheThirdDayClaimsTheTwoMissedWithItInOnePopupAndTheDaysAheadWait) {
    auto& attendance = *AttendanceChallengeDataArchive::Instance();
    attendance.isNewRewardUser_1_13 = false;
    attendance.AttendanceDays = 3;
    for (auto& [day, record] : attendance.AttendanceChallengeDict) record.isReceived = false;
    const int gold = Balance(Gold);
    Window().SetOnUI();
    Wait(0.5);
    EXPECT_TRUE(IsOpen("InstantRewardUIController"));
    std::vector<std::string> claimed;
    for (int day = 1; day <= 3; ++day) claimed.push_back(std::to_string(attendance.RewardOfDay(day).at(0).cnt));
    EXPECT_THAT(ShownRewards(), testing::UnorderedElementsAreArray(claimed));
    EXPECT_EQ(Balance(Gold), gold + attendance.RewardOfDay(1).at(0).cnt);
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(attendance.AttendanceChallengeDict.at(day).isReceived, day <= 3);
    Wait(3);
    EXPECT_FALSE(IsOpen("InstantRewardUIController"));
    EXPECT_FALSE(IsTappable("loginView/day#5"));

    Tap("ChallengeUIController/daily");
    Tap("ChallengeUIController/login");
    Wait(0.5);
    EXPECT_FALSE(IsOpen("InstantRewardUIController"));
    EXPECT_EQ(Balance(Gold), gold + attendance.RewardOfDay(1).at(0).cnt);
}

// The day's login reward claimed while another reward is still on show is granted at once, and its own popup waits
// until the other has closed.
TEST_F(QuestsWindow, ALoginRewardClaimedUnderAnotherRewardIsGrantedAtOnceAndShownAfterIt) {
    const int diamonds = Balance(Diamond);
    InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {}, {{Gold_Key, 7}});
    Window().SetOnUI();
    Wait(0.2);
    EXPECT_GT(Balance(Diamond), diamonds);
    EXPECT_THAT(ShownRewards(), testing::ElementsAre("7")) << "its popup waits";
    InstantRewardUIController::Instance()->CloseUI();
    Wait(0.5);
    EXPECT_THAT(ShownRewards(), testing::ElementsAre(std::to_string(Balance(Diamond) - diamonds)));
}

/// A player who begins on a Monday afternoon, when fewer than ten hours of the day are left.
class QuestsWindowInTheAfternoon : public QuestsWindow {
protected:
    QuestsWindowInTheAfternoon() : QuestsWindow(DriverOptions{.now = {2026, 3, 2, 15, 0, 0, DateTime::Zone::Utc}}) {}
};

// The week's hours run past a hundred and are written as they are, one figure in its last hours; the day's take two.
TEST_F(QuestsWindowInTheAfternoon, TheWeeksCountdownWritesItsHoursAsTheyAreAndTheDaysWithTwoDigits) {
    using testing::MatchesRegex;
    const auto timeLeft = [this](const std::string& tab) {
        Tap("ChallengeUIController/" + tab);
        Wait(1.1);
        return Text(tab + "View/text");
    };
    Open();
    EXPECT_THAT(timeLeft("daily"), MatchesRegex("08h 5[89]m [0-9]{2}s"));
    EXPECT_THAT(timeLeft("weekly"), MatchesRegex("1[0-9]{2}h [0-9]{2}m [0-9]{2}s"));

    // The week began six days ago and ends at midnight, with the day.
    QuestBoard::Of(Enums::ChallengeType::Weekly).LastResetTime = calendar::Now().Date().AddDays(-6);
    EXPECT_THAT(timeLeft("daily"), MatchesRegex("08h 5[89]m [0-9]{2}s"));
    EXPECT_THAT(timeLeft("weekly"), MatchesRegex("8h 5[89]m [0-9]{2}s"));
}

TEST_F(QuestsWindow, ClaimedQuestsFillTheGaugeAndOpenABoxOnce) {
    const auto daily = DailyChallengeDataArchive::Instance();
    daily->RenewalDailyChallenge(Kind::Victory, 7);
    Open();
    Tap("ChallengeUIController/daily");
    Wait(0.1);
    EXPECT_EQ(Text("dailyView/progress"), "2/2") << "claimable quests come first, and do not count past their target";

    const int gold = Balance(Gold);
    Tap("dailyView/box");
    EXPECT_EQ(Balance(Gold), gold);
    TakeEvents();
    for (const char* control : {"dailyView/claim", "dailyView/claim", "dailyView/box"}) {
        const auto button = Item(control).node->Get<Button>();
        button->OnClick();
        button->OnClick();
        Wait(3);
    }
    EXPECT_EQ(Text("dailyView/points/value"), "20");
    EXPECT_EQ(TakeEvents("TrackClick").size(), 2u);
    Restart();
    Launch();
    EXPECT_EQ(Balance(Gold), gold + 400);
}

// The day's gauge grows with the points towards the last box's 100 and never shrinks below its stub, and the counter
// beside it stops at 100.
TEST_F(QuestsWindow, TheDaysGaugeAndCounterShowThePointsWithinTheirBounds) {
    auto& victory = ChallengeDailyWeeklyQuestConfig::DailyQuestDict.at(ToInt(Kind::Victory));
    auto& board = QuestBoard::Of(Enums::ChallengeType::Daily);
    DailyChallengeDataArchive::Instance()->RenewalDailyChallenge(Kind::Victory, victory.quest_value);
    board.Quests.at(ToInt(Kind::Victory)).isReceived = true;
    ASSERT_EQ(board.MaxRewardPoint(), 100);
    const auto gaugeWidth = [] {
        const auto tab = Window().GetNode().GetInChildren<DailyChallengeTab>();
        for (const auto& image : tab->GetNode().GetAllInChildren<Image>())
            if (image->GetNode().name == "fill") return image->GetNode().SizeDelta().x;
        return -1.f;
    };
    Open();
    for (const auto& [points, width, counter] :
         {std::tuple{45, 315.f, "45"}, {3, 36.f, "3"}, {0, 36.f, "0"}, {120, 700.f, "100"}}) {
        SCOPED_TRACE(points);
        victory.quest_reward_value = points;
        Tap("ChallengeUIController/weekly");
        Tap("ChallengeUIController/daily");
        Wait(0.1);
        EXPECT_FLOAT_EQ(gaugeWidth(), width);
        EXPECT_EQ(Text("dailyView/points/value"), counter);
    }
}

TEST_F(QuestsWindow, AClaimDuringAnOutageHoldsThePlayerUntilItIsSaved) {
    Open();
    Tap("ChallengeUIController/daily");
    SetReachable(false);
    TapWhenReady("dailyView/claim");
    Wait(3);
    EXPECT_TRUE(IsOpen("LoadingPopup"));
    SetReachable(true);
    TapWhenReady("NetworkErrorUIController/retry");
    Wait(2);
    EXPECT_EQ(Panels().back(), "ChallengeUIController");
}

TEST_F(QuestsWindow, ClaimAllTakesEveryReachedStepAndKeepsEachUnitsPiecesApart) {
    auto& steps = ChallengeSpecificConfig::ChallengeClearTypeDict.at(Goal::TotalAdsWatched);
    steps.at(1).rewards = {{Unit_Piece, 2, 8}};
    steps.at(2).rewards = {{Unit_Piece, 3, 9}};
    steps.at(3).rewards = {{Unit_Piece, 4, 8}};
    ChallengeDataArchive::Instance()->RenewalWithData(Goal::TotalAdsWatched, steps.at(3).target_count);
    const auto piecesOf = [](Enums::UnitType unit) { return UnitDataArchive::Instance()->UnitDict.at(unit).piece; };
    Open();
    Tap("ChallengeUIController/achievement");
    TapWhenReady("claimAll");
    WaitForPanel("InstantRewardUIController");
    EXPECT_EQ(piecesOf(Enums::UnitType::Goblin), 6);
    EXPECT_EQ(piecesOf(Enums::UnitType::Hawk), 3);
    EXPECT_EQ(ChallengeDataArchive::Instance()->CurrentChallengeDict.at(Goal::TotalAdsWatched).current_step, 4);
    EXPECT_FALSE(ChallengeDataArchive::Instance()->HasReceivableChallengeReward());
}

// A quest done past its target counts no further than the target, with a full bar, while the skills' quest names in
// its title every skill used.
TEST_F(QuestsWindow, AQuestDonePastItsTargetShowsTheTargetAndItsTitleTheSkillsUsed) {
    const auto daily = DailyChallengeDataArchive::Instance();
    daily->RenewalDailyChallenge(Kind::UseSkill, 8);
    daily->RenewalDailyChallenge(Kind::Victory, 7);
    Open();
    Tap("ChallengeUIController/daily");
    Wait(0.1);
    EXPECT_EQ(RowTitled("Use skills (8/5)"), RowLook("5/5", 400));
    EXPECT_EQ(RowTitled("Win stages"), RowLook("2/2", 400));
}

// An achievement's row counts Hard stages on from the last Normal one, and its bar fills from where the step before
// ended: a player who has won Normal stages only has none of the Hard ones to show.
TEST_F(QuestsWindow, AStageAchievementsRowCountsFromWhereItsStepBegins) {
    const int normal = NormalStageCount();
    struct Case {
        Goal goal;
        int step, progress;
        const char *title, *shown;
        float width;
    };
    for (const auto& [goal, step, progress, title, shown, width] :
         {Case{Goal::HardStageClear, 1, normal + 5, "Clear Hard stage 1-10", "5/10", 35 + 365 * 0.5f},
          Case{Goal::HardStageClear, 1, 3, "Clear Hard stage 1-10", "3/10", 35},
          Case{Goal::NormalStageClear, 2, 8, "Clear stage 1-10", "8/10", 35 + 365 * 0.6f}}) {
        SCOPED_TRACE(fmt::format("{} on step {}", title, step));
        auto& counter = ChallengeDataArchive::Instance()->CurrentChallengeDict.at(goal);
        counter.current_step = step;
        counter.current_challenge_progress = progress;
        Open();
        Tap("ChallengeUIController/achievement");
        Wait(0.1);
        const auto [progressShown, fillWidth] = RowTitled(title);
        EXPECT_EQ(progressShown, shown);
        EXPECT_FLOAT_EQ(fillWidth, width);
        Back();
    }
}

TEST_F(QuestsWindow, AGoButtonLeadsThereOnlyFromItsStageOn) {
    Open();
    GoToQuest(Enums::ChallengeType::Daily, Kind::UpgradeUnit, {Enums::StageDifficulty::Normal, 1, 9});
    Wait(0.3);
    EXPECT_TRUE(Window().IsOpen() && Shows("1-9"));

    // The daily visit's quest leads to the visits, in the window itself.
    Tap("ChallengeUIController/daily");
    GoToQuest(Enums::ChallengeType::Daily, Kind::Attendance, {Enums::StageDifficulty::Normal, 1, 1});
    Wait(0.3);
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_EQ(Window().currentTab, Tab::Login);

    using LobbyTab = BottomTabUIController::Tab;
    for (const auto& [goal, tab] : {std::pair{Goal::UnlockedWarriorCount, LobbyTab::UnitHero},
                                    {Goal::DailyShopPurchaseCount, LobbyTab::Shop},
                                    {Goal::HeroCountAtLevel_5, LobbyTab::UnitHero},
                                    {Goal::NewTraitCount, LobbyTab::Enhance}}) {
        Open();
        GoToAchievement(goal, 1);
        EXPECT_FALSE(Window().IsOpen());
        EXPECT_EQ(BottomTabUIController::Instance()->CurrentTab(), tab);
    }
}

TEST_F(QuestsWindow, BannersFollowOneAnotherInRealTime) {
    BrackenfellManager::Instance()->IsGamePause(true);
    OpenScreen("ChallengeClearNotificationUIController");
    Wait(2.2);
    EXPECT_EQ(Text("ChallengeClearNotificationUIController/title"), "Spend 100 energy");
    Wait(0.6);
    EXPECT_EQ(Text("ChallengeClearNotificationUIController/title"), "Clear stage 1-4");
    Wait(2.4);
    EXPECT_FALSE(IsVisible("ChallengeClearNotificationUIController/title"));
}

TEST_F(QuestsWindow, QueuedBannersTakeTwoAndAHalfSecondsEachAndCountHardStagesFromTheFirst) {
    BrackenfellManager::Instance()->IsGamePause(true);
    const auto banner = ChallengeClearNotificationUIController::Instance();
    const int normal = NormalStageCount();
    banner->SetOnUI_Challenge(Goal::HardStageClear, {"@", "#"}, {"1", "5"}, normal + 5, normal + 10);
    banner->SetOnUI_Challenge(Goal::HardStageClear, {}, {}, normal + 5, normal + 10);
    banner->SetOnUI_SevenDays(Enums::AttendantQuestType::UseSkill, {"*", "@"}, {"5", "5"}, 3, 5);
    const auto hard = std::to_string(normal + 5) + "/" + std::to_string(normal + 10);
    struct Moment {
        double at;
        std::string title, count;
    };
    double now = 0;
    // Each banner's texts stand at once, and stay while its card fades out.
    for (const auto& [at, title, count] : std::vector<Moment>{{0.05, "Clear Hard stage 1-5", "5/10"},
                                                              {2.2, "Clear Hard stage 1-5", "5/10"},
                                                              {2.45, "Clear Hard stage 1-5", "5/10"},
                                                              {2.7, "Clear Hard stage @-#", hard},
                                                              {4.7, "Clear Hard stage @-#", hard},
                                                              {5.2, "Use skills (5/5)", "5/5"},
                                                              {7.2, "Use skills (5/5)", "5/5"},
                                                              {7.6, "", ""}}) {
        Wait(at - now);
        now = at;
        if (title.empty()) {
            EXPECT_FALSE(IsVisible("ChallengeClearNotificationUIController/title")) << at;
            continue;
        }
        EXPECT_EQ(Text("ChallengeClearNotificationUIController/title"), title) << at;
        EXPECT_EQ(Text("ChallengeClearNotificationUIController/count"), count) << at;
    }

    banner->SetOnUI_SevenDays(Enums::AttendantQuestType::Attendance, {}, {}, 1, 1);
    Wait(1);
    EXPECT_EQ(Text("ChallengeClearNotificationUIController/headline"), "Quest complete!")
        << "an idle queue starts again";
}

TEST_F(QuestsWindow, TheSevenDayEventPaysQuestsChestsAndItsHero) {
    OpenScreen("SevenDaysQuestPopupUIController");
    const auto popup = SevenDaysQuestPopupUIController::Instance();
    EXPECT_EQ(popup->CurrentDay(), 3);
    Wait(1);
    const int lastDay = SevenDaysQuestDataArchive::Instance()->maxDay;
    EXPECT_EQ(Text("SevenDaysQuestPopupUIController/day#1"), fmt::format("Day {}", lastDay)) << "the last day leads";
    EXPECT_EQ(Text(DayTab(3)), "Day 3");
    TapWhenReady(DayTab(2));
    for (int quest = 0; quest < 3; ++quest) {
        TapWhenReady("SevenDaysQuestPopupUIController/claim");
        Wait(3);
    }
    EXPECT_EQ(popup->CurrentDay(), 3) << "a finished day gives way";
    EXPECT_TRUE(popup->GetReceivableItem());

    const int gold = Balance(Gold);
    Tap("SevenDaysQuestPopupUIController/chest#2");
    Tap("SevenDaysQuestPopupUIController/chest");
    Wait(3);
    EXPECT_EQ(Balance(Gold), gold + 2000);
    EXPECT_EQ(Balance(Gold_Key), 0);

    SevenDaysQuestDataArchive::Instance()->coreRewardProgress = 210;
    Tap("SevenDaysQuestPopupUIController/hero");
    TapWhenReady("UnitUnlockUIController/close");
    EXPECT_TRUE(HeroDataArchive::Instance()->IsUnlocked(Enums::HeroType::Hero_Kreek));
}

// On the event's third day the popup opens on the highest day with a quest left to claim, or on the third when all are
// claimed; a day whose quests are all claimed is done, and its tab cannot be chosen. A stage quest's bar stays empty
// until the stage is won, however far its count has come.
TEST_F(QuestsWindow, TheSevenDayPopupOpensOnTheHighestDayLeftToClaimAndAStageQuestFillsOnlyWhenWon) {
    OpenScreen("SevenDaysQuestPopupUIController");
    const auto popup = SevenDaysQuestPopupUIController::Instance();
    const auto event = SevenDaysQuestDataArchive::Instance();
    constexpr int kQuestsADay = 3;
    const struct {
        std::vector<int> claimedDays;
        int opensOn;
    } openings[] = {{{1}, 3}, {{1, 3}, 2}, {{1, 2, 3}, 3}, {{}, 3}};
    for (const auto& [claimedDays, opensOn] : openings) {
        SCOPED_TRACE(fmt::format("days {} claimed", fmt::join(claimedDays, ", ")));
        event->dailyQuestRewardDict.clear();
        for (const int day : claimedDays) {
            for (int index = kQuestsADay * (day - 1) + 1; index <= kQuestsADay * day; ++index)
                event->dailyQuestRewardDict.Set(index, {index, true});
        }
        popup->CloseUI();
        popup->SetOnUI();
        Wait(0.5);
        EXPECT_EQ(popup->CurrentDay(), opensOn);
        EXPECT_EQ(Item(DayTab(3)).tappable, std::ranges::find(claimedDays, 3) == claimedDays.end())
            << "a finished day is done";
    }

    // Day 3's stage quest asks for stage 1-6, with 4 of 6 counted; day 2's asks for 1-4, which is won.
    const auto stageQuestBar = [&] {
        const auto rows = popup->GetNode().GetAllInChildren<SevenDays_QuestUI>();
        for (const auto& image : rows.at(1)->GetNode().GetAllInChildren<Image>()) {
            if (image->GetNode().name == "fill") return image->GetNode().Size().x;
        }
        return -1.f;
    };
    EXPECT_EQ(stageQuestBar(), SevenDays_QuestUI::kEmptyGauge);
    TapWhenReady(DayTab(2));
    Wait(0.5);
    EXPECT_EQ(stageQuestBar(), SevenDays_QuestUI::kFullGauge);
    TapWhenReady(DayTab(2));
    Wait(0.5);
    EXPECT_EQ(popup->CurrentDay(), 2) << "the chosen day's tab again";
}

TEST_F(QuestsWindow, TheOpenSevenDayPopupUnlocksEachNewDayAtUtcMidnight) {
    OpenScreen("SevenDaysQuestPopupUIController");
    Wait(1);
    const auto tappable = [&](int day) { return Item(DayTab(day)).tappable; };
    EXPECT_TRUE(tappable(2));
    EXPECT_FALSE(tappable(4));
    Skip((calendar::NextMidnight() - calendar::Now()).TotalSeconds() - 3);
    Wait(1);
    EXPECT_FALSE(tappable(4));
    Wait(3);
    EXPECT_TRUE(tappable(4));
    EXPECT_FALSE(tappable(5));
    EXPECT_TRUE(IsOpen("SevenDaysQuestPopupUIController"));
    Skip(24 * 3600);
    Wait(2);
    EXPECT_TRUE(tappable(5));
    EXPECT_EQ(SevenDaysQuestDataArchive::Instance()->attendance, 5);
}

}  // namespace
}  // namespace bf
