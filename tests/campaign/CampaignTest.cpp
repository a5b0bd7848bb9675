#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "data/passes/ChapterPassDataArchive.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "drive/Hand.h"
#include "drive/Progress.h"
#include "drive/bot/Bot.h"
#include "drive/bot/Errands.h"
#include "drive/bot/Navigator.h"
#include "harness/Command.h"
#include "harness/GameTest.h"
#include "support/log/Log.h"
#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::HasSubstr;
using testing::Le;

constexpr Stage Normal(int chapter, int stage) { return {Enums::StageDifficulty::Normal, chapter, stage}; }

/// Seconds of battle between each choice of the Normal battles and the one before it, leaving out the pair that the
/// rules open at the start.
std::vector<double> SecondsBetweenChoices(const std::vector<Bot::Battle>& battles) {
    constexpr double kStartChoices = 2;
    std::vector<double> gaps;
    for (const auto& battle : battles) {
        if (battle.mode != Enums::GameMode::NormalMode) continue;
        for (size_t index = 1; index < battle.choices.size(); ++index) {
            if (battle.choices[index] >= kStartChoices)
                gaps.push_back(battle.choices[index] - battle.choices[index - 1]);
        }
    }
    return gaps;
}

using BotPlay = GameTest;

TEST_F(BotPlay, ANewPlayerClearsTheFirstChapterWithinThreeDaysWithoutPaying) {
    Bot bot(*this);
    bot.PlayThrough(Normal(1, 20));

    EXPECT_THAT(Panels(), ElementsAre("MainMenuUIController"));
    EXPECT_LE(bot.Days(), 3);
    EXPECT_GT(bot.Battles().back().cardLevel, 2);
    EXPECT_GT(bot.Battles().back().traitGrade, 5);
    const auto wellPaced = std::ranges::count_if(bot.Battles(), [](const Bot::Battle& battle) {
        return battle.isVictory && battle.seconds >= 120 && battle.seconds <= 240;
    });
    EXPECT_GT(wellPaced, 10);
    // A player that `progress` starts at a stage owns what the bot owned there; whatever changes the bot's road changes
    // that too, and the roster is written down again (balance.py rosters).
    const Json* roster = BotRosterAt(1, 20);
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(DescribeRoster(), *roster) << "tools/drive/bot/rosters.json is out of date";

    // A choice stops the battle every fifteen seconds or more, seldom sooner than five after the one before.
    auto gaps = SecondsBetweenChoices(bot.Battles());
    ASSERT_FALSE(gaps.empty());
    std::ranges::nth_element(gaps, gaps.begin() + gaps.size() / 2);
    EXPECT_GE(gaps[gaps.size() / 2], 15);
    EXPECT_LE(std::ranges::count_if(gaps, [](double gap) { return gap < 5; }), gaps.size() / 10);

    Restart();
    Launch();
    EXPECT_TRUE(StageDataArchive::Instance()->IsChapterClear(Enums::StageDifficulty::Normal, 1));
}

// A boss stage turns on its boss, so he comes within the battle's first two minutes, while the army can still win the
// lane back before the closing waves: a later boss meets them, and a lost battle then stands still at a third of the
// enemy fortress until they decide it.
TEST_F(BotPlay, TheBossComesWithinTheBattlesFirstTwoMinutes) {
    std::vector<double> arrivals;
    // Every chapter's, so that each tempo is met more than once: the bot's road to one boss stage differs with any
    // change to what it meets on the way, and a median of a few of them turns with it.
    for (int chapter = 1; chapter <= 10; ++chapter) {
        StartAt({.chapter = chapter, .stage = 9, .likeTheBot = true});
        StartBattle(Normal(chapter, 10));
        ASSERT_TRUE(PlayBattle()) << chapter << "-10";
        // A battle that ended before him counts as one where he came too late.
        arrivals.push_back(Fortresses().boss.value_or(std::numeric_limits<double>::infinity()));
    }
    std::ranges::nth_element(arrivals, arrivals.begin() + arrivals.size() / 2);
    EXPECT_LE(arrivals[arrivals.size() / 2], 120) << fmt::format("{:.0f}", fmt::join(arrivals, ", "));
}

TEST_F(BotPlay, AStuckBotNamesWhatIsInItsWay) {
    StartAt({1, 8});
    failWrites = true;
    const auto play = [this] { Bot(*this).PlayThrough(Normal(1, 9)); };
    EXPECT_THAT(play, testing::ThrowsMessage<std::runtime_error>(HasSubstr("NetworkErrorUIController")));
    log::TakeErrors();
}

// The quest window's tabs wear a badge whose dot has no name of its own: the bot sees it as a player does.
TEST_F(BotPlay, ClaimsTheDaysQuestsAndTheFeatsItHasDoneBetweenBattles) {
    StartAt({3, 5});
    ASSERT_TRUE(WaitUntil([] { return DailyChallengeDataArchive::Instance()->ReceivableReward(); }));
    ASSERT_TRUE(ChallengeDataArchive::Instance()->HasReceivableChallengeReward());

    Navigator navigator(*this);
    errands::RunAll(navigator);

    EXPECT_GT(DailyChallengeDataArchive::Instance()->GetDailyPoint(), 0);
    EXPECT_FALSE(DailyChallengeDataArchive::Instance()->ReceivableReward());
    EXPECT_FALSE(ChallengeDataArchive::Instance()->HasReceivableChallengeReward());
}

// Every cleared stage pays a reward of the chapter pass's free track, which the lobby's chapter picture offers to
// claim; those of the pass's own track stay for its owners.
TEST_F(BotPlay, ClaimsTheFreeRewardOfEveryStageItHasCleared) {
    StartAt({2, 4});
    const auto pass = ChapterPassDataArchive::Instance();
    ASSERT_TRUE(pass->ReceivableReward(2));

    Navigator navigator(*this);
    errands::RunAll(navigator);

    EXPECT_FALSE(pass->ReceivableReward(2));
    for (const auto& [chapter, stages] : pass->ChapterPassDict) {
        for (const auto& [stage, record] : stages) {
            const bool isCleared = chapter == 1 || (chapter == 2 && stage <= 4);
            EXPECT_EQ(record.normalReward, isCleared) << chapter << "-" << stage;
            EXPECT_FALSE(record.premiumReward) << chapter << "-" << stage;
        }
    }
}

// The rosters are written down by one game that the bot walks to each stage of a list in turn. A bot that goes on
// where the last one stopped spends no more of the clock in the lobby than one bot walking straight through, so that
// the day's turn, the energy's return and the draws that come with them meet the same battles, and the road is the
// same road.
TEST(BotRoad, WalkedInStretchesIsTheRoadWalkedStraight) {
    struct Road {
        Json battles = Json::array();
        std::string clock;
    };
    const auto walk = [](std::string_view goals) {
        const auto result = RunBuiltProgram(fmt::format("printf '{}state\\n' | brackenfell-drive --seed 3", goals));
        Road road;
        for (const auto line : Split(result.output, '\n')) {
            if (!line.starts_with('{')) continue;
            Json answer = ParseJson(line);
            EXPECT_TRUE(answer.at("ok").get<bool>()) << answer;
            for (Json battle : answer.value("log", Json::array())) {
                battle.erase("days");  // each bot counts them from its own start
                road.battles.push_back(std::move(battle));
            }
            if (answer.contains("now")) road.clock = answer.at("now");
        }
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return road;
    };
    const Road straight = walk("bot 1-6\\n");
    const Road inStretches = walk("bot 1-1\\nroster\\nbot 1-2\\nbot 1-4\\nroster\\nbot 1-5\\nbot 1-6\\n");

    ASSERT_FALSE(straight.battles.empty());
    EXPECT_EQ(inStretches.battles, straight.battles);
    EXPECT_EQ(inStretches.clock, straight.clock);
}

class FirstBattle : public GameTest, public testing::WithParamInterface<uint64_t> {
protected:
    FirstBattle() : GameTest({.seed = GetParam()}) {}
};

TEST_P(FirstBattle, IsWonInAMinuteOrTwoWhateverIsChosen) {
    RandomGenerator whim(GetParam());
    StartAt({1, 0});
    ASSERT_TRUE(WaitUntil(GameManager::IsPlaying));
    for (int glance = 0; glance < 1000 && GameManager::IsPlaying(); ++glance) {
        if (!FollowHand(*this) && GameManager::IsChoicePopupOpen())
            TapIfReachable(fmt::format("ChoiceUIController_AB/card#{}", whim.Range(1, 4)));
        Wait(0.5);
    }
    EXPECT_TRUE(GameModeManager::Instance()->CurrentModeController()->IsVictory());
    EXPECT_THAT(GameManager::Instance()->InGameTImer.Value(), AllOf(Ge(60), Le(120)));
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstBattle, testing::Range<uint64_t>(1, 6));

}  // namespace
}  // namespace bf
