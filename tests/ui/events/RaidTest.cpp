#include <fmt/format.h>
#include <algorithm>
#include <ranges>

#include "battle/combat/fortress/Fortress.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/modes/RaidMode.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/roster/WaveManager.h"
#include "config/dungeons/RaidConfig.h"
#include "config/heroes/HeroUpgradeConfig.h"
#include "config/units/NewCardConfig.h"
#include "core/localization/LocalizationManager.h"
#include "core/rewards/RewardItem.h"
#include "core/sound/SfxController.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/ranking/RankingDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/time/Calendar.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "harness/Command.h"
#include "harness/GameTest.h"
#include "platform/Files.h"
#include "platform/ScratchFolder.h"
#include "platform/Worker.h"
#include "platform/database/PgConnection.h"
#include "platform/database/SqliteDatabase.h"
#include "platform/database/TestServer.h"
#include "platform/database/TreeShape.h"
#include "platform/database/UncheckedRows.h"
#include "server/TestGame.h"
#include "support/collections/Lists.h"
#include "support/record/Json.h"
#include "support/text/NumberFormat.h"
#include "support/text/Strings.h"
#include "ui/events/raid/PVE_DungeonEnterPopupUIController.h"
#include "ui/events/raid/PVE_RankBoardUIController.h"
#include "ui/events/raid/PVE_TopUIController.h"
#include "ui/events/raid/RaidRotation.h"
#include "ui/events/raid/RankEntry.h"
#include "ui/kit/Theme.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

using Enums::ItemIndex;

constexpr char kHub[] = "PVE_DungeonEnterPopupUIController";

class Raid : public GameTest {
protected:
    Raid() = default;
    explicit Raid(DriverOptions options) : GameTest(std::move(options)) {}

    static DungeonDataArchive::ResponseDungeonData& RaidRecord() {
        return DungeonDataArchive::Of(Enums::Dungeon::Raid);
    }
    static RaidMode& Mode() { return *GameModeManager::Instance()->GetRaidModeController(); }
    static std::string InHub(std::string_view name) { return fmt::format("{}/{}", kHub, name); }

    void Open() {
        TapWhenReady("MainMenuUIController/raid");
        WaitForPanel(kHub);
    }

    void Enter(std::string_view button) {
        TapWhenReady(InHub(button));
        TapWhenReady("DeployUIController/battle");
        ASSERT_TRUE(WaitUntil(GameManager::IsPlaying));
    }

    void ScoreAndFall(double damage) {
        Mode().enemyFortress->SetDamage(damage);
        Mode().myFortress->SetDamage(1e9);
        LeaveResult();
    }

    static void SetRival(const std::string& user, const RankingDataArchive::ResponseData& entry) {
        DbSet(RankingDataArchive::Instance()->GetChannelPath() + "/" + user, ToJson(entry));
    }
    static std::string OwnEntry() { return RankingDataArchive::Instance()->GetChannelPath() + "/$user"; }
    static double HighestScore() { return RaidConfig::StageDict.begin()->second.highest_score; }
};

/// A raid on a shared world, whose board holds every score to the most damage a battle can deal.
class RaidOnASharedWorld : public Raid {
protected:
    explicit RaidOnASharedWorld(DriverOptions options = {}) : Raid(std::move(options)) {
        platform::WriteFileAtomically(dataFolder / "settings.json", Json{{"server_url", server.Url()}}.dump());
        Restart();
    }
    void SetBoardsHighestScore(double score) {
        test::TestServer::Shared().AdminQuery(
            server.Db().name, fmt::format("UPDATE tree.design_limits SET value = {} WHERE name = 'raid_score'", score));
    }

    test::TestGameServer server;
};

/// A shared world whose game runs on a device clock eight days behind the world's: it takes the week that the
/// database has closed for the week that lasts.
class RaidOnAClockBehind : public RaidOnASharedWorld {
protected:
    RaidOnAClockBehind() : RaidOnASharedWorld({.now = ClockBehind()}) {}

    static DateTime WorldNow() {
        const std::chrono::duration<double> sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        return DateTime::FromUnixSeconds(sinceEpoch.count());
    }
    /// Eight days behind the world's, and clear of its own week's turn: a battle that the game's clock carries into
    /// the next week joins that week, which the database opens afresh, and the premise would be lost.
    static DateTime ClockBehind() {
        DateTime behind = WorldNow() - TimeSpan::FromDays(8);
        const DateTime turn = calendar::StartOfWeek(behind, DayOfWeek::Monday) + TimeSpan::FromDays(7);
        if (turn - behind < TimeSpan::FromMinutes(30)) behind = behind - TimeSpan::FromHours(1);
        return behind;
    }
};

/// The first node of this name at or under this one, depth first.
Node* Named(const Node& under, std::string_view name) {
    if (under.name == name) return const_cast<Node*>(&under);
    for (const auto& child : under.ChildNodes()) {
        if (Node* found = Named(*child, name)) return found;
    }
    return nullptr;
}

Node& InBar(std::string_view name) {
    Node* found = Named(PVE_TopUIController::Instance()->GetNode(), name);
    if (!found) throw std::runtime_error(fmt::format("the raid's bar has no {}", name));
    return *found;
}

/// How a row of the board reads: its card, then its medal, its place or "free" when nobody holds it.
std::string RowLook(const Node& row) {
    const std::string card = row.Get<Image>() ? row.Get<Image>()->sprite.Name() + " " : "";
    if (!row.ChildNodes().at(1)->IsActiveSelf()) return card + "free";
    const Node& place = *Named(row, "place");
    const Node& medal = *place.Parent()->ChildNodes().front();
    return card + (medal.IsActiveSelf() ? medal.Get<Image>()->sprite.Name() : place.Get<Label>()->Text());
}

TEST(RaidRotation, StepsOneStageAWeekAroundItsStart) {
    const DateTime start{2026, 3, 2, 0, 0, 0, DateTime::Zone::Utc};
    const struct {
        int startStage;
        double daysSince;
        int expected;
    } cases[] = {{3, 0, 3},  {3, 10, 4},   {5, 7, 1},  {2, 35, 2}, {2, 77, 3},
                 {1, -3, 5}, {3, -7.5, 2}, {3, -8, 1}, {3, -20, 5}};
    for (const auto& [startStage, daysSince, expected] : cases) {
        EXPECT_EQ(RaidRotation::GetBossIndex(startStage, start, start.AddDays(daysSince), 5), expected) << daysSince;
    }
}

TEST_F(Raid, IsEnteredByTicketAdAndGold) {
    StartAt({.chapter = 1, .stage = 15, .balances = {{ItemIndex::Gold, 4999}}});
    RaidRecord().free_ticket = RaidRecord().ads_ticket = 1;
    Open();

    Enter("ticket");
    PlayBattle(15);
    Back();
    TapWhenReady("DungeonExitUIController/exit");
    WaitForPanel(kHub);
    EXPECT_EQ(RaidRecord().free_ticket, 0);
    EXPECT_EQ(purchase::Balance(ItemIndex::Gold), 4999);
    Wait(1);
    EXPECT_TRUE(Shows("No score yet"));

    TapWhenReady(InHub("ad"));
    FinishAd();
    Enter("ticket");
    ScoreAndFall(100);
    const int gold = 4999 + RaidConfig::BossDict.at(1).clear_reward.front().cnt;
    EXPECT_EQ(purchase::Balance(ItemIndex::Gold), gold);

    Enter("gold");
    ScoreAndFall(1200);
    Wait(1);
    EXPECT_EQ(purchase::Balance(ItemIndex::Gold), gold - 5000);
    EXPECT_EQ(Text(InHub("best")), "1,200");
    EXPECT_FALSE(IsTappable(InHub("gold")));
}

// A player out of free tickets is offered an ad for one, told once per opening of the hub however often it redraws;
// out of ads too, the player enters with gold from the full price on, and the price reads red below it.
TEST_F(Raid, OutOfTicketsAnAdIsOfferedOnceAnOpeningAndThenGoldFromItsFullPrice) {
    StartAt({.chapter = 1, .stage = 15, .balances = {{ItemIndex::Gold, 4999}}});
    RaidRecord().free_ticket = 0;
    RaidRecord().ads_ticket = 2;
    const auto offersReported = [this] { return Count(TakeEvents("trackRewardedOffer")); };
    Open();
    ASSERT_TRUE(WaitUntil([this] { return IsTappable(InHub("ad")); }));
    EXPECT_TRUE(Shows("(2/2)"));
    auto& hub = *PVE_DungeonEnterPopupUIController::Instance();
    hub.RefreshUI();
    hub.RefreshUI();
    EXPECT_EQ(offersReported(), 1);
    TapWhenReady(InHub("close"));
    Open();
    EXPECT_EQ(offersReported(), 1);

    RaidRecord().ads_ticket = 0;
    const auto cost = [] { return Item(InHub("gold/value")).node->Get<Label>(); };
    for (const auto& [gold, usable] : {std::pair{4999, false}, {5000, true}}) {
        auto& wallet = *WalletDataArchive::Instance()->WalletDict.at(ItemIndex::Gold);
        wallet.Add(gold - purchase::Balance(ItemIndex::Gold), "test");
        hub.RefreshUI();
        Wait(0.1);
        EXPECT_TRUE(IsVisible(InHub("gold"))) << gold;
        EXPECT_EQ(IsTappable(InHub("gold")), usable) << gold;
        EXPECT_EQ(cost()->color == kit::kBad, !usable) << gold;
    }
}

/// A team at the top of its tables reads on the board at the levels that the hero's and the units' own screens give:
/// a hero's levels count from 1 and a card's from 0.
TEST_F(Raid, TheBoardShowsATeamAtTheLevelsItsOwnScreensShow) {
    StartAt({.chapter = 10, .stage = 20, .ownsEverything = true, .cardLevel = 19});
    auto& knight = HeroDataArchive::Instance()->HeroDict.at(Enums::HeroType::Hero_Knight);
    knight.level = HeroUpgradeConfig::GetHeroMaxLevel();
    Open();
    Enter("ticket");
    ScoreAndFall(1200);
    TapWhenReady(InHub("ranking"));
    Wait(1);
    EXPECT_EQ(Text("PVE_RankBoardUIController/own/member/text"), fmt::format("Lv.{}", knight.level)) << "the hero";
    EXPECT_EQ(Text("PVE_RankBoardUIController/own/member/text#2"), "Lv.20") << "a unit";
}

/// A raid is paid for as it starts: ending the game during the battle, or after giving it up, gives back neither the
/// ticket nor the gold.
TEST_F(Raid, StaysPaidForWhenTheGameEndsDuringOrAfterTheBattle) {
    StartAt({.chapter = 1, .stage = 15, .balances = {{ItemIndex::Gold, 6000}}, .prepare = [] {
                 RaidRecord().ads_ticket = 0;
             }});
    const auto restart = [this] {
        Restart();
        Launch();
        Open();
    };
    Open();
    Enter("ticket");
    PlayBattle(10);
    restart();
    EXPECT_EQ(RaidRecord().free_ticket, 1);
    EXPECT_EQ(RaidRecord().play_count, 1);

    Enter("ticket");
    PlayBattle(10);
    Back();
    TapWhenReady("DungeonExitUIController/exit");
    WaitForPanel(kHub);
    restart();
    EXPECT_EQ(RaidRecord().free_ticket, 0);

    Enter("gold");
    PlayBattle(10);
    restart();
    EXPECT_EQ(purchase::Balance(ItemIndex::Gold), 1000);
    EXPECT_FALSE(IsTappable(InHub("gold")));
}

TEST_F(Raid, HasATuneOfItsOwnWhereABattlePlaysTheLobbysFaster) {
    const auto music = [] {
        const auto& bgm = *SfxController::Instance()->Bgm;
        return std::tuple(bgm.clip, bgm.Pitch(), bgm.IsPlaying());
    };
    StartAt({1, 15});
    EXPECT_EQ(music(), std::tuple("Bgm_Normal", 1.f, true));
    StartBattle({Enums::StageDifficulty::Normal, 1, 15});
    EXPECT_EQ(music(), std::tuple("Bgm_Normal", 1.5f, true));
    EndBattle(true);
    LeaveResult();
    EXPECT_EQ(music(), std::tuple("Bgm_Normal", 1.f, true));
    Open();
    Enter("ticket");
    EXPECT_EQ(music(), std::tuple("Bgm_Raid", 1.f, true));
}

TEST_F(Raid, ChainsItsBossesUpToAnEndlessOneUntilTheTimeIsUp) {
    StartAt({1, 15});
    Open();
    Enter("ticket");
    double dealt = 0;
    for (int level = 1; level < RaidConfig::RaidBossMaxLevel + 2; ++level) {
        EXPECT_EQ(Mode().BossLevel(), std::min(level, RaidConfig::RaidBossMaxLevel));
        dealt += Mode().CurrentBoss().hp;
        Mode().enemyFortress->SetDamage(Mode().CurrentBoss().hp);
    }
    EXPECT_DOUBLE_EQ(Mode().TotalDamage(), dealt);

    Mode().myFortress->Hp.SetValue(1e9);
    ASSERT_TRUE(PlayBattle());
    EXPECT_NEAR(GameManager::Instance()->InGameTImer.Value(), RaidConfig::StageDict.at(1).limit_time, 0.5);
    WaitForPanel("PVE_ResultPopupUIController");
    EXPECT_EQ(Text("PVE_ResultPopupUIController/score"), FormatGrouped(std::trunc(Mode().TotalDamage())));
    EXPECT_DOUBLE_EQ(RankingDataArchive::Instance()->MyRank()->score, Mode().TotalDamage());
}

// A raid row's time counts tenths of a second: one of 50 sends its pack 5.01 s into the battle, and an entry of none
// sends nobody.
TEST_F(Raid, ARowsTimeCountsTenthsOfASecond) {
    StartAt({1, 15});
    Open();
    Enter("ticket");
    auto& [stage, rows] = *RaidConfig::SpawnDict.begin();
    const int monster = rows.front().unit_id.front().idx;
    rows = {{.stage_idx = stage, .time = 50, .unit_id = {{monster, 0}, {monster, 2}}}};
    const auto battle = BrackenfellManager::Instance();
    battle->WaveMgr->StopWave();
    // The opening choices come one after another.
    for (int quiet = 0; quiet < 120; Frames(1)) quiet = AnswerChoice() ? 0 : quiet + 1;
    ASSERT_GT(Time::Scale(), 0);
    const auto& enemies = UnitManager::Instance()->enemyList;
    const size_t before = enemies.size();
    battle->WaveMgr->PlayRaidWave(stage);
    Wait(4.98);
    EXPECT_EQ(enemies.size(), before);
    Wait(0.05);
    EXPECT_EQ(enemies.size(), before + 2);
}

TEST_F(Raid, ClosesBeforeTheWeekTurnsAndThenPaysTheRankOnce) {
    StartAt({1, 15});
    Open();
    SetRival("rival", {.nickname = "Rival", .score = 900});
    Enter("ticket");
    ScoreAndFall(500);
    TapWhenReady(InHub("ranking"));
    Wait(1);
    EXPECT_TRUE(Shows("Rival"));
    EXPECT_EQ(Text("PVE_RankBoardUIController/band"), "Ranks 2-2");
    TapWhenReady("PVE_RankBoardUIController/close");
    const int diamonds = purchase::Balance(ItemIndex::Diamond);
    const std::string boss = Text(InHub("name"));

    Skip((RankingDataArchive::GetNextWeek() - calendar::Now()).TotalSeconds() - 1800);
    Wait(2);
    EXPECT_TRUE(Shows("00:00:00"));
    EXPECT_FALSE(IsVisible(InHub("ticket")));

    Skip(1800 + RankingDataArchive::kLateEntries.TotalSeconds());
    TapWhenReady("PVE_SeasonRewardPopupUIController/receive");
    Wait(4);
    EXPECT_TRUE(IsTappable(InHub("ticket")));
    EXPECT_NE(Text(InHub("name")), boss);

    Restart();
    Launch();
    Open();
    EXPECT_FALSE(IsOpen("PVE_SeasonRewardPopupUIController"));
    EXPECT_EQ(purchase::Balance(ItemIndex::Diamond), diamonds + RaidConfig::RewardDict.at(2).rank_reward.front().cnt);
}

TEST_F(Raid, TheBackKeyLeavesItsResultsOpenAndActsOnWhatLiesBeneath) {
    StartAt({1, 15});
    Open();
    Enter("ticket");
    Mode().enemyFortress->SetDamage(500);
    Mode().myFortress->SetDamage(1e9);
    WaitForPanel("PVE_ResultPopupUIController");
    Back();
    Wait(1);
    EXPECT_TRUE(IsOpen("PVE_ResultPopupUIController"));
    LeaveResult();

    WaitForPanel(kHub);
    Skip((RankingDataArchive::GetNextWeek() - calendar::Now() + RankingDataArchive::kLateEntries).TotalSeconds() + 10);
    WaitForPanel("PVE_SeasonRewardPopupUIController");
    Back();
    Wait(1);
    EXPECT_TRUE(IsOpen("PVE_SeasonRewardPopupUIController"));
    EXPECT_FALSE(IsOpen(kHub));
    TapWhenReady("PVE_SeasonRewardPopupUIController/receive");
    EXPECT_FALSE(IsOpen("PVE_SeasonRewardPopupUIController"));
}

/// A player back after weeks away is paid for the week they raided, and the popup names that week as it lies behind
/// them: not as last week's when it was three weeks ago.
TEST_F(Raid, TheRankRewardNamesTheWeekThatItPaysHoweverLongAgoThatWas) {
    const struct {
        int weeksAway;
        const char* title;
    } cases[] = {{0, "Last Week's Raid"}, {2, "Raid of 3\u00A0Weeks Ago"}};
    for (const auto& [weeksAway, title] : cases) {
        SCOPED_TRACE(title);
        StartAt({1, 15});
        Open();
        Enter("ticket");
        ScoreAndFall(500);
        WaitForPanel(kHub);
        const TimeSpan away = RankingDataArchive::GetNextWeek() - calendar::Now() + RankingDataArchive::kLateEntries +
                              TimeSpan::FromDays(7 * weeksAway);
        Skip(away.TotalSeconds() + 10);
        WaitForPanel("PVE_SeasonRewardPopupUIController");
        EXPECT_EQ(Text("PVE_SeasonRewardPopupUIController/title"), title);
    }
}

/// The reward table names each band as the board does: a range of ranks, even of one rank, by its first and last.
TEST_F(Raid, TheRewardTableNamesEachBandByItsRanksOrItsShare) {
    StartAt({1, 15});
    Open();
    TapWhenReady(InHub("rewards"));
    WaitForPanel("PVE_RankRewardInfoPopupUIController");
    const char* expected[] = {"Ranks 1-1", "Ranks 2-2", "Ranks 3-3", "Ranks 4-10", "Top 10%"};
    for (int line = 0; const char* band : expected) {
        const std::string path =
            fmt::format("PVE_RankRewardInfoPopupUIController/band{}", line++ ? fmt::format("#{}", line) : "");
        EXPECT_EQ(Text(path), band);
    }
}

// A board of three scores shows them on the three medal rows and leaves every other row free, a player who joined but
// has not scored among them; the player second holds the second medal and the band of second place. Once the channel
// fills to a hundred, rows past the third alternate their cards, and the player 57th reads the place and, past the
// share of the half, the band for everyone.
TEST_F(Raid, TheBoardShowsItsMedalsItsFreePlacesAndTheBandThatThePlayersPlaceEarns) {
    using enum Enums::RaidBossRewardType;
    StartAt({1, 15});
    RaidConfig::RewardDict.clear();
    const RaidConfig::RaidRankReward bands[] = {{1, Fixed, 1, 1, {}},
                                                {2, Fixed, 2, 3, {}},
                                                {3, Fixed, 4, 10, {}},
                                                {4, Percent, 0, 0.5f, {}},
                                                {5, All, 0, 1, {}}};
    for (const auto& band : bands) RaidConfig::RewardDict[band.reward_id] = band;
    Open();
    SetRival("first", {.nickname = "First", .score = 900});
    SetRival("third", {.nickname = "Third", .score = 800});
    SetRival("joined", {.nickname = "Joined", .score = -1});
    DbSet(OwnEntry(), ToJson(RankingDataArchive::ResponseData{.nickname = "Me", .score = 850}));
    const auto reload = [this] {
        Skip(15 * 60);
        Wait(2);
        TapWhenReady(InHub("ranking"));
        WaitForPanel("PVE_RankBoardUIController");
        Wait(1);
        std::vector<std::string> rows;
        const Node& board = PVE_RankBoardUIController::Instance()->GetNode();
        const auto collect = [&rows](const auto& self, const Node& node) -> void {
            if (node.name == "row" || node.name == "own") return rows.push_back(RowLook(node));
            for (const auto& child : node.ChildNodes()) self(self, *child);
        };
        collect(collect, board);
        TapWhenReady("PVE_RankBoardUIController/close");
        return rows;
    };

    std::vector<std::string> rows = reload();
    ASSERT_EQ(Count(rows), 21);
    EXPECT_THAT(
        std::vector(rows.begin(), rows.begin() + 5),
        testing::ElementsAre("dungeons/line_1 dungeons/medal_1", "dungeons/line_2 dungeons/medal_2",
                             "dungeons/line_3 dungeons/medal_3", "dungeons/line_odd free", "dungeons/line_even free"));
    EXPECT_EQ(std::ranges::count(rows.begin() + 3, rows.begin() + 20, true,
                                 [](const std::string& row) { return row.ends_with(" free"); }),
              17);
    EXPECT_EQ(rows.back(), "dungeons/line_own dungeons/medal_2");
    EXPECT_EQ(Text("PVE_RankBoardUIController/band"), "Ranks 2-3");

    for (int above = 0; above < 55; ++above) SetRival(fmt::format("above{}", above), {.score = 1000.0 + above});
    for (int below = 0; below < 41; ++below) SetRival(fmt::format("below{}", below), {.score = 10});
    rows = reload();
    EXPECT_THAT(std::vector(rows.begin() + 3, rows.begin() + 8),
                testing::ElementsAre("dungeons/line_odd 4", "dungeons/line_even 5", "dungeons/line_odd 6",
                                     "dungeons/line_even 7", "dungeons/line_odd 8"));
    EXPECT_EQ(rows.back(), "dungeons/line_own 57");
    EXPECT_EQ(Text("PVE_RankBoardUIController/band"), "Top 100%");
}

/// The table shows each band in its order on its card: the three medal cards, then odd and even by turns; its ranks,
/// its share or the basic reward; and of its rewards those that exist. A band of a kind that the table does not know
/// keeps the basic text rather than passing for a share.
TEST_F(Raid, TheRewardTableShowsEachBandOnItsCardByItsKindWithTheRewardsThatExist) {
    using enum Enums::RaidBossRewardType;
    StartAt({1, 15});
    auto& unreleased = NewCardConfig::CardDict.begin()->second;
    unreleased.release = false;
    const RewardList three = {
        {ItemIndex::Card, 1, unreleased.card_id}, {ItemIndex::Gold, 100}, {ItemIndex::Diamond, 5}};
    const std::string basic = LocalizationManager::Instance()->GetText("raid_reward_list_ranking_reward_basic_text");
    const struct {
        Enums::RaidBossRewardType type;
        float min, max;
        RewardList rewards;
        std::string shows;
        const char* card;
        int rewardViews;
    } bands[] = {
        {Fixed, 1, 1, {{ItemIndex::Gold, 100}}, "Ranks 1-1", "dungeons/line_1", 1},
        {Fixed, 2, 3, three, "Ranks 2-3", "dungeons/line_2", 2},
        {Percent, 0, 0.1f, {{ItemIndex::Gold, 10}}, "Top 10%", "dungeons/line_3", 1},
        {All, 0, 0, {{ItemIndex::Gold, 1}}, basic, "dungeons/line_odd", 1},
        {static_cast<Enums::RaidBossRewardType>(4), 0, 0.5f, {}, basic, "dungeons/line_even", 0},
        {All, 0, 0, {}, basic, "dungeons/line_odd", 0},
    };
    RaidConfig::RewardDict.clear();
    for (int id = 1; const auto& band : bands) {
        RaidConfig::RewardDict[id] = {id, band.type, band.min, band.max, band.rewards};
        ++id;
    }
    Open();
    TapWhenReady(InHub("rewards"));
    WaitForPanel("PVE_RankRewardInfoPopupUIController");
    for (int line = 0; const auto& band : bands) {
        SCOPED_TRACE(line);
        const std::string path =
            fmt::format("PVE_RankRewardInfoPopupUIController/band{}", line++ ? fmt::format("#{}", line) : "");
        EXPECT_EQ(Text(path), band.shows);
        const Node& row = *ScreenReader::Item(path).node->Parent();
        EXPECT_EQ(row.Get<Image>()->sprite.Name(), band.card);
        EXPECT_EQ(Count(row.GetAllInChildren<RewardItem>()), band.rewardViews);
    }
}

/// A battle begun just before the raid closes and ended once the week has turned, the game away meanwhile, counts on
/// no board: the week it began in has ended, and the new week's was not its own. The week that ended pays by the
/// standing it ended with, once.
TEST_F(Raid, ABattleEndedAfterTheWeekTurnedIsNotRankedAndTheWeekPaysAsItEnded) {
    StartAt({1, 15});
    Open();
    SetRival("rival", {.nickname = "Rival", .score = 900});
    Enter("ticket");
    ScoreAndFall(500);
    Skip((RankingDataArchive::GetNextWeek() - calendar::Now()).TotalSeconds() - 3700);
    Enter("ticket");
    const std::string oldBoard = RankingDataArchive::Instance()->GetChannelPath();
    const Json before = DbGet(oldBoard);
    const int diamonds = purchase::Balance(ItemIndex::Diamond);
    Skip(3800);
    Mode().enemyFortress->SetDamage(5000);
    Mode().myFortress->SetDamage(1e9);
    WaitForPanel("PVE_ResultPopupUIController");
    Wait(2);
    EXPECT_EQ(Text("PVE_ResultPopupUIController/state"), "The week ended: not ranked");
    EXPECT_EQ(DbGet(oldBoard), before);

    LeaveResult();
    Skip(RankingDataArchive::kLateEntries.TotalSeconds());
    TapWhenReady("PVE_SeasonRewardPopupUIController/receive");
    Wait(4);
    Restart();
    Launch();
    Open();
    EXPECT_FALSE(IsOpen("PVE_SeasonRewardPopupUIController"));
    EXPECT_EQ(purchase::Balance(ItemIndex::Diamond), diamonds + RaidConfig::RewardDict.at(2).rank_reward.front().cnt);
}

/// The player picks the raid's deck just before the raid closes and leaves the phone on it overnight: the battle
/// that the deck's one button would start, against last week's boss and for a week the player has not joined, which
/// no board would rank, starts no more, and the ticket is unspent; the raid shows the new week's boss to enter.
TEST_F(Raid, ADeckPickedBeforeTheRaidClosedStartsNoBattleOnceItHasClosed) {
    StartAt({1, 15});
    Open();
    const std::string boss = Text(InHub("name"));
    const int tickets = RaidRecord().free_ticket;
    Skip((RankingDataArchive::GetNextWeek() - calendar::Now()).TotalSeconds() - 3700);
    TapWhenReady(InHub("ticket"));
    Skip(3800);
    TapWhenReady("DeployUIController/battle");
    Wait(1);
    EXPECT_FALSE(GameManager::IsPlaying());
    EXPECT_EQ(RaidRecord().free_ticket, tickets);
    EXPECT_TRUE(Shows("The ranks are being counted. A new raid begins soon."));
    WaitForPanel(kHub);
    Wait(2);
    EXPECT_NE(Text(InHub("name")), boss);
    Enter("ticket");
    EXPECT_EQ(RaidRecord().free_ticket, tickets - 1);
}

/// On a slow connection the game is ended on the result of a new best score, before the board has it: the record
/// carries the score, and the next start puts it on the board.
TEST_F(Raid, ANewBestScoreThatTheGameEndedOnReachesTheBoardAtTheNextStart) {
    StartAt({1, 15});
    Open();
    Enter("ticket");
    unansweredWritesBelow = "ranking/";
    Mode().enemyFortress->SetDamage(1200);
    Mode().myFortress->SetDamage(1e9);
    WaitForPanel("PVE_ResultPopupUIController");
    Wait(2);
    EXPECT_EQ(Text("PVE_ResultPopupUIController/state"), "New best score!");
    ASSERT_EQ(DbGet(OwnEntry() + "/score"), -1);

    Restart();
    Launch();
    Wait(2);
    EXPECT_EQ(DbGet(OwnEntry() + "/score"), 1200);
    EXPECT_EQ(DbGet("user_data_live/$user/ranking_server/unsent_entry"), nullptr);
    Open();
    EXPECT_EQ(Text(InHub("best")), "1,200");
}

/// The game is ended at each write of a new week's start in turn, as if killed there: started again, it shows the
/// player on the week's board, counted once in the week's channels, and has paid last week's reward once.
TEST_F(Raid, AGameEndedAtAnyStepOfANewWeeksJoinShowsThePlayerOnTheBoardAtItsNextStart) {
    StartAt({1, 15});
    Open();
    SetRival("rival", {.nickname = "Rival", .score = 900});
    Enter("ticket");
    ScoreAndFall(500);
    TapWhenReady(InHub("close"));
    const std::string lastWeek = RankingDataArchive::Instance()->GetWeekPath();
    Skip((RankingDataArchive::GetNextWeek() - calendar::Now() + RankingDataArchive::kLateEntries).TotalSeconds() + 60);
    Wait(2);
    const std::string newWeek = fmt::format("ranking/ranking_live/w_{}", RankingDataArchive::GetWeekIndex());
    ASSERT_NE(newWeek, lastWeek);
    const Json record = DbGet("user_data_live/$user");
    const int diamonds = purchase::Balance(ItemIndex::Diamond);
    const int reward = RaidConfig::RewardDict.at(2).rank_reward.front().cnt;

    for (int writes = 0; writes < 6; ++writes) {
        SCOPED_TRACE(fmt::format("ended after {} writes", writes));
        DbSet("user_data_live/$user", record);
        DbSet(newWeek, nullptr);
        Restart();
        Launch();
        writesBeforeCut = writes;
        TapWhenReady("MainMenuUIController/raid");
        Wait(3);

        Restart();
        Launch();
        Open();
        if (IsOpen("PVE_SeasonRewardPopupUIController")) TapWhenReady("PVE_SeasonRewardPopupUIController/receive");
        Wait(2);
        ASSERT_NE(RankingDataArchive::Instance()->MyRank(), nullptr);
        EXPECT_EQ(RankingDataArchive::Instance()->MyRank()->score, -1);
        EXPECT_EQ(purchase::Balance(ItemIndex::Diamond), diamonds + reward);
        const Json counts = DbGet(newWeek + "/channel_state");
        int counted = 0;
        for (const Json& channel : counts) counted += channel.value("user", 0);
        EXPECT_EQ(counted, 1) << counts;
    }
}

/// A strong army outdoes the most damage a battle is taken to deal, which the board holds every score to: the battle
/// scores that most, which its result shows and the board keeps, and no network error holds the player.
TEST_F(RaidOnASharedWorld, AScoreBeyondTheMostTheBoardTakesScoresThatMost) {
    StartAt({1, 15});
    Open();
    Enter("ticket");
    Mode().enemyFortress->SetDamage(2 * HighestScore());
    Mode().myFortress->SetDamage(1e9);
    WaitForPanel("PVE_ResultPopupUIController");
    Wait(2);
    EXPECT_EQ(Text("PVE_ResultPopupUIController/score"), FormatGrouped(HighestScore()));
    EXPECT_FALSE(IsOpen("NetworkErrorUIController"));
    LeaveResult();
    Wait(1);
    EXPECT_EQ(DbGet(OwnEntry() + "/score"), HighestScore());
    EXPECT_EQ(Text(InHub("best")), FormatGrouped(HighestScore()));
}

/// A world set up from older design data takes lower scores than the game makes, and refuses this one: the player
/// goes on without a network error, the next start sends the score once more, and then no more.
TEST_F(RaidOnASharedWorld, AScoreThatTheBoardRefusesHoldsNobodyAndIsSentOnceMoreAtTheNextStart) {
    SetBoardsHighestScore(1000);
    StartAt({1, 15});
    Open();
    Enter("ticket");
    ScoreAndFall(5000);
    Wait(2);
    EXPECT_FALSE(IsOpen("NetworkErrorUIController"));
    EXPECT_EQ(DbGet(OwnEntry() + "/score"), -1);
    EXPECT_EQ(DbGet("user_data_live/$user/ranking_server/unsent_entry/score"), 5000);

    Restart();
    Launch();
    Wait(3);
    EXPECT_FALSE(IsOpen("NetworkErrorUIController"));
    EXPECT_EQ(DbGet("user_data_live/$user/ranking_server/unsent_entry"), nullptr);

    SetBoardsHighestScore(HighestScore());
    Restart();
    Launch();
    Wait(3);
    EXPECT_EQ(DbGet(OwnEntry() + "/score"), -1);
}

/// The database has lost the player's join, so that the board refuses the score and the game joins again; the network
/// is lost just as the game writes the score once more. That write is no refusal: it shows the network error, as any
/// write does, and its retry puts the score on the board.
TEST_F(RaidOnASharedWorld, AnOutageAtTheWriteAfterANewJoinIsTriedAgainAsAnyWrite) {
    StartAt({1, 15});
    Open();
    test::TestServer::Shared().AdminQuery(server.Db().name, "DELETE FROM tree.channel_members");
    scriptedWritesBelow = "ranking/";
    scriptedWrites = {true, false};
    Enter("ticket");
    Mode().enemyFortress->SetDamage(1200);
    Mode().myFortress->SetDamage(1e9);
    WaitForPanel("NetworkErrorUIController");
    EXPECT_TRUE(scriptedWrites.empty());
    EXPECT_EQ(DbGet(OwnEntry() + "/score"), -1);
    TapWhenReady("NetworkErrorUIController/retry");
    Wait(2);
    EXPECT_FALSE(IsOpen("NetworkErrorUIController"));
    EXPECT_EQ(DbGet(OwnEntry() + "/score"), 1200);
}

/// Another transaction of the database holds the lock of the player's channel, for longer than the game server lets a
/// write wait, just as the game writes the battle's score. That is no refusal of the score: the game shows the network
/// error, as for any write that could not be stored, and its retry, once the lock is free, puts the score on the board.
TEST_F(RaidOnASharedWorld, AScoreWhoseWriteWaitedTooLongForTheBoardIsTriedAgainAsAnyWrite) {
    test::TestServer& cluster = test::TestServer::Shared();
    cluster.SetForGameServer(server.Db(), "lock_timeout = '100ms'");
    // Started again, so that its connections take the setting.
    server.Stop();
    server.Start();
    StartAt({1, 15});
    Open();
    platform::PgConnection admin(cluster.AdminAddress(server.Db().name));
    // As a write in the channel takes it.
    admin.Run("SELECT pg_advisory_lock(hashtextextended($1, 1967))",
              {RankingDataArchive::Instance()->GetChannelPath()});
    Enter("ticket");
    Mode().enemyFortress->SetDamage(1200);
    Mode().myFortress->SetDamage(1e9);
    WaitForPanel("NetworkErrorUIController");
    EXPECT_EQ(DbGet(OwnEntry() + "/score"), -1);
    admin.Run("SELECT pg_advisory_unlock_all()");
    TapWhenReady("NetworkErrorUIController/retry");
    Wait(2);
    EXPECT_FALSE(IsOpen("NetworkErrorUIController"));
    EXPECT_EQ(DbGet(OwnEntry() + "/score"), 1200);
    EXPECT_EQ(DbGet("user_data_live/$user/ranking_server/unsent_entry"), nullptr);
}

/// A rival's battle ended before the week turned, and an outage held its score until just after the turn, when the
/// board still takes it. The player who looks at the turn is not paid by the standing of that moment, which the late
/// score changes, but by the final one, once the boards take no more: second place, once, and the rival first.
TEST_F(RaidOnASharedWorld, TheWeekThatEndedPaysByTheStandingThatItsLateScoresMake) {
    StartAt({1, 15});
    Open();
    Enter("ticket");
    ScoreAndFall(900);
    const auto& membership = RankingDataArchive::Instance()->rankingServerData;
    platform::TestGame rival(server.Url());
    const std::string entry = RankingDataArchive::Instance()->GetChannelPath() + "/" + rival.caller.userId;
    ASSERT_EQ(
        rival.Join(RankingDataArchive::Instance()->GetWeekPath() + "/channel_state", membership.channel_index).json,
        std::to_string(membership.channel_index));
    ASSERT_EQ(rival.Write(entry, R"({"nickname": "Rival", "score": 500})"), std::nullopt);
    const int diamonds = purchase::Balance(ItemIndex::Diamond);

    Skip((RankingDataArchive::GetNextWeek() - calendar::Now()).TotalSeconds() + 30);
    Wait(3);
    EXPECT_FALSE(IsOpen("PVE_SeasonRewardPopupUIController")) << "the standing is not final yet";
    ASSERT_EQ(rival.Write(entry, R"({"nickname": "Rival", "score": 1500})"), std::nullopt);

    Skip(RankingDataArchive::kLateEntries.TotalSeconds());
    TapWhenReady("PVE_SeasonRewardPopupUIController/receive");
    Wait(2);
    EXPECT_EQ(purchase::Balance(ItemIndex::Diamond), diamonds + RaidConfig::RewardDict.at(2).rank_reward.front().cnt);
    ASSERT_NE(RankingDataArchive::Instance()->MyRank(), nullptr);
    EXPECT_EQ(RankingDataArchive::Instance()->MyRank()->score, -1) << "the new week's board";

    Restart();
    Launch();
    Open();
    Wait(2);
    EXPECT_FALSE(IsOpen("PVE_SeasonRewardPopupUIController"));
    EXPECT_EQ(purchase::Balance(ItemIndex::Diamond), diamonds + RaidConfig::RewardDict.at(2).rank_reward.front().cnt);
}

/// The device's clock is months off the world's. Its settings name the address of the game server that serves the
/// page as the time page, as those of every game of a group may: the game keeps the world's clock, and joins the
/// world's week of the raid.
/// The game joins the week that its clock names, which the world's clock ended days ago: the board refuses the battle's
/// score, and the result shows it as a score and not as the week's best.
TEST_F(RaidOnAClockBehind, AScoreThatTheBoardRefusesIsNoNewBest) {
    StartAt({1, 15});
    Open();
    ASSERT_EQ(DbGet(OwnEntry() + "/score"), -1);
    // As the week was first joined when the world's clock named it.
    test::TestServer::Shared().AdminQuery(server.Db().name,
                                          "UPDATE tree.weeks SET begun_at = now() - interval '8 days'");
    Enter("ticket");
    Mode().enemyFortress->SetDamage(1200);
    Mode().myFortress->SetDamage(1e9);
    WaitForPanel("PVE_ResultPopupUIController");
    Wait(2);
    EXPECT_EQ(Text("PVE_ResultPopupUIController/state"), "Score");
    EXPECT_FALSE(IsOpen("NetworkErrorUIController"));
    EXPECT_EQ(DbGet(OwnEntry() + "/score"), -1);
}

TEST_F(Raid, AGameThatTakesItsGameServerAsItsTimePageKeepsTheWorldsWeek) {
    platform::ScratchFolder page;
    platform::WriteFileAtomically(page / "brackenfell.html", "<!doctype html><title>Brackenfell</title>");
    test::TestGameServer server(test::TestServer::Shared().NewDatabase(),
                                Json{{"page_folder", page.path.string()}}.dump());
    const std::string address = fmt::format("http://127.0.0.1:{}/", server.Port());
    platform::WriteFileAtomically(dataFolder / "settings.json",
                                  Json{{"server_url", server.Url()}, {"time_page", address}}.dump());
    Restart();
    StartAt({1, 15});
    // Back from elsewhere, the game asks the time page again before the raid's board.
    Skip(1);
    Open();
    const std::chrono::duration<double> sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const DateTime world = DateTime::FromUnixSeconds(sinceEpoch.count());
    EXPECT_LT(std::abs((calendar::Now() - world).TotalSeconds()), 60) << calendar::Now().ToIso();
    EXPECT_EQ(RankingDataArchive::Instance()->GetWeekPath(),
              fmt::format("ranking/ranking_live/w_{}", calendar::WeekOfYear(world)));
    EXPECT_EQ(DbGet(OwnEntry() + "/score"), -1);
}

TEST_F(Raid, AFollowingBossShowsOnlyItsOwnTraits) {
    StartAt({1, 15});
    const auto traitsNow = [] {
        return Count(RaidConfig::StageDict.at(RaidRotation::StageAt(calendar::Now())).boss_trait_tag);
    };
    const int first = traitsNow();
    Open();
    EXPECT_TRUE(IsVisible(InHub(fmt::format("trait#{}", first))));
    TapWhenReady(InHub("close"));

    for (int week = 0; week < 6 && traitsNow() >= first; ++week) Skip(7 * 24 * 3600);
    ASSERT_LT(traitsNow(), first);
    Open();
    Wait(1);
    EXPECT_TRUE(IsVisible(InHub("trait")));
    EXPECT_FALSE(IsVisible(InHub(fmt::format("trait#{}", traitsNow() + 1))));
}

// Rivals named in Thai, Arabic, Hebrew, Devanagari, Georgian and Armenian (one name in both) and Ethiopic, and in the
// Romanian, Greek, Ukrainian and Kazakh letters that the game's own texts never use, stand on the board in their own
// letters, whole in their rows.
TEST_F(Raid, ShowsRivalsNamedInAnyScriptInTheirOwnLetters) {
    StartAt({1, 15});
    Open();
    const std::vector<std::string> names = {"สมศักดิ์", "محمد 2024", "שָׁלוֹם",  "देवेन्द्र",      "ნინო Արամ",
                                            "አበበ",   "Țiriac",    "Ελένη", "Олексій Її", "Әсем Ңұр"};
    for (size_t i = 0; i < names.size(); ++i)
        SetRival(fmt::format("rival{}", i), {.nickname = names[i], .score = 900.0 - static_cast<double>(i)});
    Skip(15 * 60);
    Wait(2);
    TapWhenReady(InHub("ranking"));
    Wait(1);
    for (const std::string& name : names) {
        const auto boxes = BoxesIn(name);
        EXPECT_FALSE(boxes.empty()) << name << " is not on the board";
        for (const auto& [path, count] : boxes) EXPECT_EQ(count, 0) << name << " at " << path;
    }
}

// A German player who switches the language over the board reads a rival's score in German marks at once.
TEST_F(Raid, TheBoardsScoresTakeTheMarksOfALanguageChosenOverIt) {
    StartAt({1, 15});
    Open();
    SetRival("rival", {.nickname = "Rowan", .score = 1'234'567});
    Skip(15 * 60);
    Wait(2);
    TapWhenReady(InHub("ranking"));
    Wait(1);
    EXPECT_TRUE(Shows("1,234,567"));
    LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType::German);
    EXPECT_TRUE(Shows("1.234.567"));
    EXPECT_FALSE(Shows("1,234,567"));
}

// A German player who switches the language during a raid battle reads the battle's score in German marks at once,
// where it kept "1,234,567" until the boss was hit again.
TEST_F(Raid, TheBattlesScoreTakesTheMarksOfALanguageChosenDuringIt) {
    StartAt({1, 15});
    Open();
    Enter("ticket");
    Mode().enemyFortress->SetDamage(1'234'567);
    Wait(0.1);
    const auto score = [] { return Text("PVE_TopUIController/score/value"); };
    EXPECT_EQ(score(), FormatGrouped(std::trunc(Mode().TotalDamage())));
    LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType::German);
    EXPECT_EQ(score(), FormatGrouped(std::trunc(Mode().TotalDamage())));
    EXPECT_NE(score().find('.'), std::string::npos) << score();
}

// Over a raid battle the bar reads the time left in minutes and seconds, the score in whole points, a row of waves that
// fills as they come with the boss's at its end, and the boss's HP, the shield over it and a shake at each hit.
TEST_F(Raid, TheBattlesBarShowsTheTimeTheScoreTheWavesAndTheBossesGauges) {
    StartAt({1, 15});
    Open();
    Enter("ticket");
    auto& bar = *PVE_TopUIController::Instance();

    for (const auto& [seconds, shown] : {std::pair{125.9f, "02:05"}, {59.99f, "00:59"}, {-0.5f, "00:00"}}) {
        bar.SetRemainTimer(seconds);
        EXPECT_EQ(Text("PVE_TopUIController/time/value"), shown) << seconds;
    }
    for (const auto& [score, shown] : {std::pair{0.0, "0"}, {1234567.8, "1,234,567"}}) {
        bar.SetTotalScoreText(score);
        EXPECT_EQ(Text("PVE_TopUIController/score/value"), shown) << score;
    }

    // Each marker shows one of empty, playing, cleared and the boss, in the order that it holds them.
    const auto markers = [] {
        std::vector<Node*> row;
        for (const auto& child : InBar("waves").ChildNodes()) {
            if (child->name == "wave" && child->IsActiveSelf()) row.push_back(child.get());
        }
        std::ranges::sort(row, {}, [](const Node* marker) { return marker->AnchoredPosition().x; });
        std::string looks;
        for (const Node* marker : row) {
            const auto& shown = marker->ChildNodes();
            const auto on = std::ranges::find_if(shown, [](const auto& look) { return look->IsActiveSelf(); });
            looks += "EPCB"[on - shown.begin()];
        }
        return looks;
    };
    const struct {
        int totalWave, currentWave;
        float lineWidth;
        const char* looks;
    } rows[] = {{4, 1, 210, "CPEE"}, {4, 3, 210, "CCCB"}, {12, 0, 1100, "PEEEEEEEEEEE"}};
    for (const auto& [totalWave, currentWave, lineWidth, looks] : rows) {
        bar.SettingWave(Mode().CurrentBoss().boss_type, totalWave);
        bar.SetWave(currentWave);
        EXPECT_EQ(markers(), looks) << totalWave << " " << currentWave;
        EXPECT_FLOAT_EQ(InBar("line").Size().x, lineWidth) << totalWave;
    }

    // The fills stand from the gauge's start, which is 300 long.
    Node &hp = InBar("hp"), &shield = InBar("shield"), &gauge = InBar("boss");
    const struct {
        double hp, shield;
        float hpWidth, shieldStart, shieldWidth;
        bool shakes;
    } gauges[] = {{1000, 0, 300, 0, 0, false},
                  {500, 0, 167.5f, 0, 0, true},
                  {-100, 0, 35, 0, 0, true},
                  {900, 200, 273.5f, 235, 65, true},
                  {500, 50, 167.5f, 162.5f, 20, true}};
    for (const auto& [hpLeft, shieldLeft, hpWidth, shieldStart, shieldWidth, shakes] : gauges) {
        gauge.SetRotation(0);
        bar.SetHpGauge(1, hpLeft, 1000);
        bar.SetSpGauge(1, hpLeft, 1000, shieldLeft);
        EXPECT_FLOAT_EQ(hp.Size().x, hpWidth) << hpLeft;
        EXPECT_EQ(gauge.Rotation() != 0, shakes) << hpLeft;
        EXPECT_EQ(shield.IsActiveSelf(), shieldLeft > 0) << hpLeft;
        if (shieldLeft <= 0) continue;
        EXPECT_FLOAT_EQ(shield.Size().x, shieldWidth) << hpLeft;
        EXPECT_FLOAT_EQ(shield.AnchoredPosition().x, shieldStart) << hpLeft;
    }

    // From the highest level on, the flames burn wherever the shield, measured against 51000, leaves room.
    Node& flames = InBar("flames");
    for (const auto& [shieldLeft, flameWidth] : {std::pair{25500.0, 145.f}, {0.0, 300.f}}) {
        bar.SetHpGauge(RaidConfig::RaidBossMaxLevel, 1, 1000);
        bar.SetSpGauge(RaidConfig::RaidBossMaxLevel, 1, 1000, shieldLeft);
        EXPECT_FLOAT_EQ(flames.Size().x, flameWidth) << shieldLeft;
        EXPECT_EQ(shield.IsActiveSelf(), shieldLeft > 0) << shieldLeft;
        if (shieldLeft > 0) {
            EXPECT_FLOAT_EQ(shield.AnchoredPosition().x, flameWidth) << shieldLeft;
        }
    }
}

// A stranger's name of one letter under a pile of marks, written into the board by other means, stands within its own
// row as a name in writing does, not up over the rows above it.
TEST_F(Raid, ARivalsNameOfPiledMarksStaysInItsRow) {
    StartAt({1, 15});
    Open();
    const std::string piles[] = {"\u0E01\u0E34\u0E48\u0E49\u0E4A\u0E4B\u0E47\u0E4C\u0E4D\u0E35x",
                                 "\u0628\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652\u0653"};
    for (int i = 0; i < 2; ++i) SetRival(fmt::format("rival{}", i), {.nickname = piles[i], .score = 900.0 - i});
    Skip(15 * 60);
    Wait(2);
    TapWhenReady(InHub("ranking"));
    Wait(1);
    int names = 0;
    for (const UiItem& item : Items()) {
        const Ref<Label> label = item.node->Get<Label>();
        if (!label || item.path.find("nickname/value") == item.path.npos) continue;
        const auto glyphs = label->Lines().Glyphs();
        if (glyphs.empty()) continue;
        const auto [low, high] =
            std::ranges::minmax(glyphs | std::views::transform([](const auto& g) { return g.origin.y; }));
        EXPECT_LE(high - low, label->Lines().FontSize()) << item.path << ": " << item.text;
        ++names;
    }
    EXPECT_EQ(names, 2) << "the two rivals";
}

// A rival's team stored with heroes and units that this game does not have shows, in their places, the highest that the
// team lacks, a unit banned from the raid never among them, and reads in order of type and of id.
TEST_F(Raid, ATeamMemberThatTheGameLacksShowsAsTheHighestThatTheTeamLacks) {
    StartAt({1, 15});
    using Hero = RankingDataArchive::ResponseHeroData;
    using Unit = RankingDataArchive::ResponseUnitData;
    const auto typesOf = [](const RankEntry& entry) {
        std::vector<int> types;
        for (const Hero& hero : entry.heroes) types.push_back(hero.idx);
        return types;
    };
    EXPECT_THAT(typesOf(RankEntry({.score = 1, .hero = {{.idx = 7, .lv = 1}}, .hero_2 = {{6, 1}, {5, 1}}})),
                testing::ElementsAre(4, 5, 8));
    EXPECT_THAT(typesOf(RankEntry({.score = 1, .hero = {{.idx = 3, .lv = 1}}, .hero_2 = {{1, 1}}})),
                testing::ElementsAre(1, 3));

    std::vector<int> cardUnits;
    for (const auto& [id, card] : NewCardConfig::CardDict) cardUnits.push_back(card.unit_id);
    std::ranges::sort(cardUnits, std::greater{});
    GameManager::Instance()->RaidBanUnitIdList = {cardUnits[1]};
    const RankEntry entry({.score = 1, .unit = {{.idx = 99999}, {.idx = cardUnits[0]}}, .unit_2 = {{.idx = -3}}});
    std::vector<int> ids;
    for (const Unit& unit : entry.units) ids.push_back(unit.idx);
    EXPECT_THAT(ids, testing::ElementsAre(cardUnits[3], cardUnits[2], cardUnits[0]));
}

TEST_F(Raid, ShowsAHostileEntryHarmlessly) {
    StartAt({1, 15});
    Open();
    const RankingDataArchive::ResponseData hostile{
        .nickname = "<size=900>\n가나다라마바사아자차",
        .score = 1e300,
        .hero = {{.idx = 77, .lv = INT_MAX}},
        .hero_2 = std::vector<RankingDataArchive::ResponseHeroData>(500, {.idx = -1, .lv = -5}),
        .unit =
            std::vector<RankingDataArchive::ResponseUnitData>(500, {.idx = 1001, .lv = INT_MAX, .promotion_lv = 99}),
        .profile = {{-1, 9999, 101, 5}}};
    const RankEntry entry(hostile);
    EXPECT_EQ(entry.heroes.size(), 6u);
    EXPECT_EQ(entry.units.size(), 6u);
    EXPECT_EQ(entry.profile.equipped_name_effect_idx, 301);
    EXPECT_EQ(entry.nickname, "size 900");

    // Names written straight into a record, as the board shows them: as the rename popup would have kept them.
    const std::pair<std::string, std::string> names[] = {
        {"Zoë", "Zoë"},
        {"  Zoë  ", "Zoë"},
        {"   ", ""},
        {"\u200B\u200D\u2060", ""},
        {"\u202Eevil\u202Ckin", "evil kin"},
        {"\u2067right\u2069", "right"},
        {"up\u2028down\r\nmore", "up down  m"},
        {"\x1B[31mred\x7F", "31mred"},
        {"가나다라마바사아자차카", "가나다라마바사아자차"},
        {std::string(5000, 'w'), std::string(10, 'w')},
        {"\U00020000\U00020001\U00020002\U00020003\U00020004\U00020005",
         "\U00020000\U00020001\U00020002\U00020003\U00020004"},
        {"ab\U00020000\U00020001\U00020002\U00020003\U00020004", "ab\U00020000\U00020001\U00020002\U00020003"},
        {"abcdefghi\U00020000", "abcdefghi"},
        {"שלום\u202Dabc", "שלום abc"},
        // Names the popup refuses: too short, or with a forbidden word, such as one that passes for the game's staff.
        {"Z", ""},
        {" \u200BZ\u200B ", ""},
        {"Admin", ""},
        {"MODERATOR1", ""},
        {"운영자", ""},
        {"ad\u200Dmin", "ad min"},
        {"abcdefghijadmin", "abcdefghij"},
        // Letters that show nothing, and a selector that shows a box where it stands between two.
        {"\u3164\u3164\u3164", ""},
        {"\u3164Zoë\uFFA0", "Zoë"},
        {"ad\uFE00min", "ad min"},
    };
    for (const auto& [stored, shown] : names) EXPECT_EQ(RankEntry({.nickname = stored}).nickname, shown) << stored;

    SetRival("hostile", hostile);
    Skip(15 * 60);
    Wait(2);
    TapWhenReady(InHub("ranking"));
    Wait(1);
    EXPECT_TRUE(Shows("size 900"));
    EXPECT_FALSE(Shows("<size"));
    EXPECT_FALSE(Shows("가나"));
    EXPECT_TRUE(Shows("999,999,999,999"));
}

/// The text of the first visible item whose path ends so, in the last `ui` answer of a driver's output.
std::string ShownText(const std::string& output, std::string_view pathEnd) {
    Json answer;
    for (const auto line : Split(output, '\n')) {
        if (line.find("\"items\"") != line.npos) answer = ParseJson(line);
    }
    for (const Json& item : answer.value("items", Json::array())) {
        if (item.at("path").get<std::string>().ends_with(pathEnd)) return item.at("text");
    }
    return "";
}

/// A database that games on one machine share: a file of the folder, or a database of the test server.
struct SharedDatabase {
    /// The settings that point a game at it.
    std::string (*settings)(const std::filesystem::path& folder);
    /// Writes a node as the operator does.
    void (*write)(const std::filesystem::path& folder, const std::string& path, const Json& value);
};

/// The club's file in the folder, which an operator writes past the game.
std::string FileSettings(const std::filesystem::path& folder) {
    return Json{{"database_file", (folder / "club.sqlite").string()}}.dump();
}
void WriteToFile(const std::filesystem::path& folder, const std::string& path, const Json& value) {
    platform::Worker worker{1};
    platform::SqliteDatabase database(folder / "club.sqlite", worker);
    const auto written =
        test::Await<platform::DatabaseResult>(database, &platform::Database::Write, path, value.dump());
    worker.Finish();
    ASSERT_FALSE(written.error) << *written.error;
}

/// A database of the test server, which the operator writes in the form that the tree stores.
const test::TestGameServer& RaidBoardServer() {
    static const test::TestGameServer server;
    return server;
}
std::string ServerSettings(const std::filesystem::path&) {
    return Json{{"server_url", RaidBoardServer().Url()}}.dump();
}
void WriteToServer(const std::filesystem::path&, const std::string& path, const Json& value) {
    test::StoreUncheckedOnServer(RaidBoardServer().Db().operatorAddress, path,
                                 platform::tree_shape::ToStored(value).dump());
}

struct RaidBoardProgramTest : testing::TestWithParam<SharedDatabase> {};

INSTANTIATE_TEST_SUITE_P(Backends, RaidBoardProgramTest,
                         testing::Values(SharedDatabase{FileSettings, WriteToFile},
                                         SharedDatabase{ServerSettings, WriteToServer}),
                         [](const auto& info) { return info.index == 0 ? "File" : "Server"; });

/// Two games on one machine whose settings name the same database, each its own program. The operator's counts leave
/// the week one channel with room for both.
TEST_P(RaidBoardProgramTest, ASecondGameOnTheSameDatabaseSeesTheFirstOnesScore) {
    const platform::ScratchFolder folder;
    constexpr const char* kNow = "2026-03-04T10:00:00Z";
    const std::string week = fmt::format("ranking/ranking_live/w_{}", calendar::WeekOfYear(DateTime::Parse(kNow)));
    GetParam().write(folder.path, "ranking/ranking_live/channel_limit", 2);
    GetParam().write(folder.path, week + "/channel_state", Json::parse(R"([{"user": 0}, {"user": 2}])"));
    const auto play = [&](const std::string& player, const std::string& commands) {
        std::filesystem::create_directories(folder / player);
        platform::WriteFileAtomically(folder / player / "settings.json", GetParam().settings(folder.path));
        return RunBuiltProgram(
            fmt::format("printf 'progress 1-15\\nwait 1\\ntap MainMenuUIController/raid\\nwait 2\\n{}ui\\n' | "
                        "brackenfell-drive --data '{}' --seed 1 --now {}",
                        commands, (folder / player).string(), kNow));
    };
    const CommandResult first =
        play("first",
             "tap PVE_DungeonEnterPopupUIController/ticket\\nwait 2\\ntap DeployUIController/battle\\n"
             "wait 2\\nplay\\nwait 6\\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string score = ShownText(first.output, "PVE_ResultPopupUIController/bgImage/Popup/score");
    ASSERT_NE(score, "") << first.output;

    const CommandResult second = play("second", "tap PVE_DungeonEnterPopupUIController/ranking\\nwait 1\\n");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(ShownText(second.output, "PVE_RankBoardUIController/bgImage/list/row/score"), score);
    EXPECT_EQ(ShownText(second.output, "PVE_RankBoardUIController/bgImage/own/raid_main_no_score"),
              "No score yet this week");
}

}  // namespace
}  // namespace bf
