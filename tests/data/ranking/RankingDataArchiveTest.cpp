#include "data/ranking/RankingDataArchive.h"

#include <fmt/core.h>

#include "data/FeatureTest.h"
#include "data/player/PlayerDataArchive.h"
#include "data/time/Calendar.h"
#include "data/wallet/WalletDataArchive.h"
#include "services/account/FirebaseAuthMgr.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

// 10 June 2026 lies in the year's 23rd full week.
const std::string kWeek = "ranking/ranking_live/w_23";

class Leaderboard : public FeatureTest {
protected:
    void SetUp() override { Launch("2026-06-10T09:00:00Z"); }

    static Ref<RankingDataArchive> Ranking() { return RankingDataArchive::Instance(); }

    void Visit() {
        bool isShown = false;
        Ranking()->RetrieveRankingServerData(Owner::Process(), [&] { isShown = true; });
        Settle();
        ASSERT_TRUE(isShown);
    }

    bool Score(double score) {
        std::optional<bool> isBest;
        Ranking()->SaveScore(Owner::Process(), score, {{1, 3}}, {}, {{1, 2, 0}}, {},
                             [&](bool answer) { isBest = answer; });
        Settle();
        return isBest.value();
    }
};

/// Players share the one channel with room until it is full; the next begins a new one.
TEST_F(Leaderboard, TwoPlayersShareAChannelUntilItIsFull) {
    DbSet("ranking/ranking_live/channel_limit", 2);
    DbSet(kWeek + "/channel_state", Json::parse(R"([{"user": 0}, {"user": 2}])"));
    PlayerDataArchive::Instance()->ChangeNickName("Ada");
    Visit();
    const std::string ada = FirebaseAuthMgr::UserId();
    EXPECT_EQ(Ranking()->MyRank()->rank, -1);
    EXPECT_TRUE(Score(500));

    RelaunchAsNewPlayer();
    Visit();
    const std::string second = FirebaseAuthMgr::UserId();
    EXPECT_TRUE(Score(300));
    ASSERT_EQ(Ranking()->RankingList.size(), 2);
    EXPECT_EQ(Ranking()->RankingList[0].nickname, "Ada");
    EXPECT_EQ(Ranking()->RankingList[0].hero->lv, 3);
    EXPECT_EQ(Ranking()->MyRank()->rank, 2);

    RelaunchAsNewPlayer();
    Visit();
    EXPECT_EQ(Ranking()->RankingList.size(), 1);
    EXPECT_EQ(DbGet(kWeek + "/channel_state"),
              Json::array({{{"members", Json::array({ada, second})}, {"user", 2}},
                           {{"user", 2}},
                           {{"members", Json::array({FirebaseAuthMgr::UserId()})}, {"user", 1}}}));
}

/// A score beyond what the board shows ranks as what it shows, so that the standings that set the rewards agree with
/// the board; one that is no number ranks as not played.
TEST_F(Leaderboard, RanksByTheScoreItShows) {
    DbSet("ranking/ranking_live/channel_limit", 3);
    DbSet(kWeek + "/channel_state", Json::parse(R"([{"user": 2}, {"user": 3}])"));
    DbSet(kWeek + "/c_1/forger", Json{{"nickname", "Forger"}, {"score", 1e308}});
    DbSet(kWeek + "/c_1/rival", Json{{"nickname", "Rival"}, {"score", 999'999'999'999.0}});
    Visit();
    ASSERT_EQ(Ranking()->RankingList.size(), 3);
    EXPECT_EQ(Ranking()->RankingList[0].score, RankingDataArchive::kHighestScore);
    EXPECT_EQ(Ranking()->RankingList[1].score, RankingDataArchive::kHighestScore);
    EXPECT_EQ(Ranking()->RankingList[0].nickname, "Forger") << "a tie keeps the board's order";
}

TEST_F(Leaderboard, TwoRequestsAtOnceJoinOnce) {
    Ranking()->RetrieveRankingServerData(Owner::Process(), {});
    Visit();
    const Json channels = DbGet(kWeek + "/channel_state");
    ASSERT_EQ(channels.size(), 2);
    EXPECT_EQ(channels[0]["user"].get<int>() + channels[1]["user"].get<int>(), 1);
    EXPECT_EQ(DbGet(kWeek).size(), 2);
}

TEST_F(Leaderboard, OnlyABetterScoreOfTheJoinedWeekIsWrittenAlsoBeforeTheBoardIsLoaded) {
    Visit();
    EXPECT_TRUE(Score(500));
    Relaunch();
    EXPECT_FALSE(Score(499));
    EXPECT_FALSE(Score(500));
    EXPECT_TRUE(Score(501));
    PlayUntil("2026-06-15T00:00:00Z");
    EXPECT_FALSE(Score(9000));
    EXPECT_EQ(DbGet(Ranking()->GetChannelPath() + "/" + FirebaseAuthMgr::UserId() + "/score"), 501);
}

TEST_F(Leaderboard, TheNextWeekPaysOnceByTheFinalBoard) {
    Visit();
    Score(500);
    Json board = DbGet(Ranking()->GetChannelPath());
    for (int i = 0; i < 199; ++i)
        board[fmt::format("rival{}", i)] = {{"nickname", "Rival"}, {"score", i < 29 ? 900 : 100}};
    board["broken"] = {{"score", "many"}};
    DbSet(Ranking()->GetChannelPath(), board);

    Relaunch("2026-06-15T00:10:10Z");
    std::vector<std::tuple<int, int, RankingDataArchive::Reward>> payments;
    Ranking()->OnReceiveRankingReward.Add(
        Owner::Process(), [&](int rank, int users, const auto& reward) { payments.emplace_back(rank, users, reward); });
    const RewardList due = Ranking()->GetRankingReward(30, 200)->rank_reward;
    const ItemCount* coins =
        FindIf(due, [](const ItemCount& item) { return WalletDataArchive::IsCurrency(item.Kind()); });
    const int before = Balance(coins->Kind());
    Visit();
    EXPECT_THAT(payments, testing::ElementsAre(std::tuple(30, 200, due)));

    // A week without a score pays nothing.
    Relaunch("2026-06-22T00:00:10Z");
    Visit();
    EXPECT_EQ(Balance(coins->Kind()), before + coins->cnt);
    EXPECT_EQ(Ranking()->rankingServerData.week, 25);
}

/// The week that ended is paid once the boards take no more of its late scores, whatever the player does meanwhile: a
/// player who plays the new week in its first minutes, its battle ending before or after that moment, is paid for the
/// week that ended (at the battle's end, or else at the next look) and then for the new one, each once.
TEST_F(Leaderboard, AWeekPlayedFromItsFirstMinutesIsPaidAfterTheOneBeforeIt) {
    struct Case {
        const char* joined;
        const char* battleEnded;
        std::vector<std::string> paidOn;
    };
    const Case cases[] = {{"2026-06-15T00:03:00Z", "2026-06-15T00:05:00Z", {"06-22", "06-22"}},
                          {"2026-06-15T00:08:00Z", "2026-06-15T00:12:00Z", {"06-15", "06-22"}}};
    for (const auto& [joined, battleEnded, paidOn] : cases) {
        SCOPED_TRACE(battleEnded);
        RelaunchAsNewPlayer();
        Relaunch("2026-06-10T09:00:00Z");
        std::vector<std::string> paid;
        const auto visit = [&] {
            Ranking()->OnReceiveRankingReward.Add(Owner::Process(), [&](int, int, const auto& reward) {
                if (reward) paid.push_back(calendar::Now().Format("MM-dd"));
            });
            Visit();
        };
        visit();
        ASSERT_TRUE(Score(500));
        Relaunch(joined);
        visit();
        EXPECT_TRUE(paid.empty()) << "the ended week's standing is not final yet";
        PlayUntil(battleEnded);
        ASSERT_TRUE(Score(300));
        Relaunch("2026-06-22T09:00:00Z");
        visit();
        EXPECT_EQ(paid, paidOn);
    }
}

/// A week played while the device's clock ran ahead has yet to come once the clock is put right, and pays nothing then,
/// however often the clock runs ahead and back. The week that the player really played is paid once, as the clock ran
/// ahead into the next.
TEST_F(Leaderboard, AWeekPlayedWhileTheClockRanAheadPaysNothingOnceTheClockIsPutRight) {
    std::vector<std::string> paidOn;
    const auto visit = [&] {
        Ranking()->OnReceiveRankingReward.Add(Owner::Process(),
                                              [&](int, int, const RankingDataArchive::Reward& reward) {
                                                  if (reward) paidOn.push_back(calendar::Now().Format("MM-dd"));
                                              });
        Visit();
    };
    visit();
    Score(500);
    for (int time = 1; time <= 2; ++time) {
        Relaunch("2026-06-17T09:00:00Z");
        visit();
        Score(700);
        Relaunch("2026-06-10T10:00:00Z");
        visit();
        EXPECT_EQ(Ranking()->rankingServerData.week, 23);
    }
    Relaunch("2026-06-15T00:00:10Z");
    visit();
    EXPECT_THAT(paidOn, testing::ElementsAre("06-17"));
}

/// A player who played the week, looked at the next one with the clock run ahead and put it back still holds the
/// week's best score, and a lower one does not take its place.
TEST_F(Leaderboard, AWeeksBestScoreOutlastsAClockRunAheadAndBack) {
    Visit();
    ASSERT_TRUE(Score(500));
    Relaunch("2026-06-17T09:00:00Z");
    Visit();
    Relaunch("2026-06-10T10:00:00Z");
    Visit();
    ASSERT_NE(Ranking()->MyRank(), nullptr);
    EXPECT_EQ(Ranking()->MyRank()->score, 500);
    EXPECT_FALSE(Score(400));
    EXPECT_EQ(DbGet(Ranking()->GetChannelPath() + "/" + FirebaseAuthMgr::UserId() + "/score"), 500);
}

/// The game ends just after it paid last week's reward, before it joined the new week: started again, it joins the
/// new week and shows the player on its board, and pays nothing twice.
TEST_F(Leaderboard, AGameEndedBetweenTheRewardAndTheJoinJoinsAtItsNextStart) {
    Visit();
    Score(500);
    const std::string newWeek = "ranking/ranking_live/w_24";
    Relaunch("2026-06-15T00:10:10Z");
    Json storedAtTheReward;
    int paid = 0;
    Ranking()->OnReceiveRankingReward.Add(Owner::Process(), [&](int, int, const RankingDataArchive::Reward& reward) {
        paid += reward.has_value();
        storedAtTheReward = DbGet(UserPath("ranking_server"));
    });
    const int before = Balance(Enums::ItemIndex::Diamond);
    Visit();
    ASSERT_EQ(paid, 1);
    const int after = Balance(Enums::ItemIndex::Diamond);
    ASSERT_GT(after, before);

    // What the database held when the game ended: the reward's commit, and nothing of the new week.
    DbSet(UserPath("ranking_server"), storedAtTheReward);
    DbSet(newWeek, nullptr);
    RelaunchWithoutSaving();
    Visit();
    ASSERT_NE(Ranking()->MyRank(), nullptr) << "the player is on the new week's board";
    EXPECT_EQ(Ranking()->MyRank()->score, -1);
    Json counts = Json::array({{{"user", 0}}, {{"user", 0}}});
    counts.at(Ranking()->rankingServerData.channel_index - 1) = {{"members", Json::array({FirebaseAuthMgr::UserId()})},
                                                                 {"user", 1}};
    EXPECT_EQ(DbGet(newWeek + "/channel_state"), counts) << "counted once, in the channel the game was told";
    EXPECT_EQ(Balance(Enums::ItemIndex::Diamond), after);
    EXPECT_EQ(paid, 1);
}

/// A week's number comes back every year and names the same board: a player who played one week and returns on its
/// number a year later, 52 or 53 weeks on, starts that week afresh and is paid for the one they left, by the standing
/// they last saw, since this year's players have begun to write over last year's board.
TEST_F(Leaderboard, AWeekOfTheSameNumberAYearLaterIsANewWeek) {
    for (auto [played, returned] : {std::pair("2026-06-10T09:00:00Z", "2027-06-09T09:00:00Z"),
                                    {"2029-06-13T09:00:00Z", "2030-06-19T09:00:00Z"}}) {
        SCOPED_TRACE(returned);
        RelaunchAsNewPlayer();
        Relaunch(played);
        Visit();
        EXPECT_TRUE(Score(500));
        const std::string channel = Ranking()->GetChannelPath();
        Json board = DbGet(channel);
        for (int i = 0; i < 199; ++i)
            board[fmt::format("rival{}", i)] = {{"nickname", "Rival"}, {"score", i < 29 ? 900 : 100}};
        DbSet(channel, board);
        Visit();

        Relaunch(returned);
        ASSERT_EQ(RankingDataArchive::GetWeekIndex(), Ranking()->rankingServerData.week);
        for (int i = 0; i < 10; ++i)
            DbSet(fmt::format("{}/newcomer{}", channel, i), {{"nickname", "New"}, {"score", 5000}});
        std::vector<std::tuple<int, int, RankingDataArchive::Reward>> payments;
        Ranking()->OnReceiveRankingReward.Add(Owner::Process(), [&](int rank, int users, const auto& reward) {
            payments.emplace_back(rank, users, reward);
        });
        Visit();
        EXPECT_THAT(payments,
                    testing::ElementsAre(std::tuple(30, 200, Ranking()->GetRankingReward(30, 200)->rank_reward)));
        ASSERT_NE(Ranking()->MyRank(), nullptr);
        EXPECT_EQ(Ranking()->MyRank()->score, -1) << "last year's score is not this week's";
        EXPECT_TRUE(Score(400));
        EXPECT_EQ(Ranking()->MyRank()->score, 400);
    }
}

/// The week that holds New Year's Day is the old year's last, on both sides of midnight.
TEST_F(Leaderboard, TheWeekAcrossNewYearIsOneWeek) {
    Relaunch("2026-12-30T09:00:00Z");
    Visit();
    EXPECT_TRUE(Score(500));
    std::vector<int> paidRanks;
    const auto listen = [&] {
        Ranking()->OnReceiveRankingReward.Add(Owner::Process(),
                                              [&](int rank, int, const auto&) { paidRanks.push_back(rank); });
    };

    Relaunch("2027-01-02T09:00:00Z");
    listen();
    Visit();
    EXPECT_EQ(Ranking()->MyRank()->score, 500);
    EXPECT_FALSE(Score(400));
    EXPECT_TRUE(paidRanks.empty());

    Relaunch("2027-01-04T00:00:10Z");
    listen();
    Visit();
    EXPECT_EQ(Ranking()->rankingServerData.week, 1);
    EXPECT_EQ(paidRanks, std::vector{1});
    EXPECT_EQ(Ranking()->MyRank()->score, -1);
}

/// Older versions neither write a week's Monday nor drop the one they find, so a record may lack it or keep the one of
/// a week it has since moved on from: such a week is told by its number, as those versions tell it.
TEST_F(Leaderboard, ARecordOfAnOlderVersionKeepsItsWeek) {
    Visit();
    EXPECT_TRUE(Score(500));
    const std::string entry = Ranking()->GetChannelPath() + "/" + FirebaseAuthMgr::UserId();
    const Json joined = DbGet(UserPath("ranking_server"));
    ASSERT_EQ(joined.value("week_start", ""), "2026-06-08T00:00:00Z");

    for (auto [monday, score] :
         {std::pair<const char*, double>(nullptr, 500), {"2026-06-01T00:00:00Z", 500}, {"2025-06-09T00:00:00Z", -1}}) {
        SCOPED_TRACE(monday ? monday : "none");
        Json record = joined;
        if (monday) {
            record["week_start"] = monday;
        } else {
            record.erase("week_start");
        }
        DbSet(UserPath("ranking_server"), record);
        DbSet(entry + "/score", 500);
        RelaunchWithoutSaving();
        Visit();
        EXPECT_EQ(Ranking()->MyRank()->score, score);
    }
}

TEST_F(Leaderboard, TheFirstRewardRowThatCoversTheRankWins) {
    using Band = Enums::RaidBossRewardType;
    RaidConfig::RewardDict = {
        {1, {1, Band::Fixed, 1, 1, {}}}, {2, {2, Band::Percent, 0, 0.05f, {}}}, {3, {3, Band::All, 0, 0, {}}}};
    for (auto [rank, users, row] : {std::tuple(1, 50, 1), {5, 100, 2}, {6, 100, 3}, {2, 0, 3}}) {
        EXPECT_EQ(Ranking()->GetRankingReward(rank, users)->reward_id, row) << rank << " of " << users;
    }
    EXPECT_EQ(Ranking()->GetRankingReward(-1, 10), nullptr);
}

}  // namespace
}  // namespace bf
