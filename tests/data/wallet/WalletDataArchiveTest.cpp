/*
 * Plays currency changes against a game session and checks what they leave in the balances, the
 * saved record, the analytics and the quest counters. A test usually loads a record or sets a
 * balance, changes it through the controller that WalletDataArchive::Of gives for a currency, then
 * reads the result, in some cases after a save and a restart. Analytics calls gather until they
 * are taken, so a test that checks them takes the earlier ones first. Balances are int while the
 * record can hold more, and several tests work at that border.
 */
#include <climits>

#include "data/PlayerSession.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/WeeklyChallengeDataArchive.h"

namespace bf::test {
namespace {

using namespace Enums;
using testing::IsEmpty;

using Wallet = PlayerSession;

TEST_F(Wallet, BalancesSaturateAndNegativeOnesLoadAsZero) {
    // 6442450944 is 3 * 2^31, so keeping just its low 32 bits would give INT_MIN; the load has to
    // clamp, not cut.
    StartWith(R"({"player": {"coin": 6442450944, "diamond": -5, "gold_key": 2147483000}})");
    EXPECT_EQ(Balance(ItemIndex::Gold), INT_MAX);
    EXPECT_EQ(Balance(ItemIndex::Diamond), 0);

    // 2147483000 + 1000 passes INT_MAX by 353, so the sum has to saturate, not overflow.
    WalletDataArchive::Of(ItemIndex::Gold_Key).Add(1000, "test");
    // A balance may stand below zero while the session runs; it is the load after the restart that
    // turns -3 into 0.
    WalletDataArchive::Of(ItemIndex::Token).Add(-3, "test");
    EXPECT_EQ(Balance(ItemIndex::Token), -3);
    Save();
    Restart();
    EXPECT_EQ(Balance(ItemIndex::Gold_Key), INT_MAX);
    EXPECT_EQ(Balance(ItemIndex::Token), 0);
}

// The record keeps gold in 64 bits, and a later version may hold more there than a balance can: the game plays on the
// largest balance, and every save keeps the rest, taking off what was spent and adding what was earned.
TEST_F(Wallet, GoldBeyondTheLargestBalanceStaysInTheRecordThroughSpendingAndEarning) {
    StartWith(R"({"player": {"coin": 5000000000}})");
    // Nothing has changed yet, so this save must not write the clamped balance over the record:
    // that would lose 2,852,516,353 gold.
    SaveEveryKey();
    EXPECT_EQ(Stored()["player"]["coin"], 5'000'000'000);

    WalletDataArchive::Of(ItemIndex::Gold).Add(-1000, "unit_upgrade");
    Save();
    EXPECT_EQ(Stored()["player"]["coin"], 4'999'999'000);
    WalletDataArchive::Of(ItemIndex::Gold).Add(600, "stage_clear");
    Save();
    EXPECT_EQ(Stored()["player"]["coin"], 4'999'999'600);

    Restart();
    EXPECT_EQ(Balance(ItemIndex::Gold), INT_MAX);
    // This spends the whole playable balance, yet 2,852,515,953 stays in the record. That is still
    // above INT_MAX, so the next start shows a full balance again.
    WalletDataArchive::Of(ItemIndex::Gold).Add(-INT_MAX, "test");
    Save();
    EXPECT_EQ(Stored()["player"]["coin"], 4'999'999'600 - int64_t{INT_MAX});
    Restart();
    EXPECT_EQ(Balance(ItemIndex::Gold), INT_MAX);
}

TEST_F(Wallet, AChangeIsReportedWithItsSizeTheBalanceBeforeAndItsReason) {
    SetBalance(ItemIndex::Gold, 1000);
    // The save empties the dirty keys and the next line drops earlier reports, so what follows
    // shows the effect of the three changes alone.
    Save();
    TakeAnalytics();

    WalletDataArchive::Of(ItemIndex::Gold).Add(0, "nothing");
    EXPECT_THAT(DirtyKeys(), IsEmpty());
    // This currency marks the record for saving but sends no report, which is why one call is
    // expected below, not two.
    WalletDataArchive::Of(ItemIndex::Gem_Rainbow).Add(1, "unreported");
    EXPECT_THAT(DirtyKeys(), testing::ElementsAre("player"));
    WalletDataArchive::Of(ItemIndex::Gold).Add(-100, "unit_upgrade");

    auto calls = TakeAnalytics();
    ASSERT_EQ(calls.size(), 1);
    calls[0].erase("extra");
    // A spend of 100 is reported as a positive amount, and the total is the 1000 held before it,
    // not the 900 left.
    EXPECT_EQ(calls[0].dump(), R"({"call":"TrackSoftOutcome","amount":100,"total":1000,"place":"unit_upgrade"})");
}

TEST_F(Wallet, OnlySpentEnergyCountsForTheAchievement) {
    WalletDataArchive::Of(ItemIndex::Energy).Add(7, "test");
    WalletDataArchive::Of(ItemIndex::Energy).Add(-3, "stage_enter");
    EXPECT_EQ(ChallengeDataArchive::Instance()
                  ->CurrentChallengeDict.at(ChallengeClearType::TotalEnergyConsumed)
                  .current_challenge_progress,
              3);
}

TEST_F(Wallet, OnlyASpendThatLeavesTheEnergyCeilingRestartsTheRefill) {
    const auto player = PlayerDataArchive::Instance();
    const struct {
        int energy;
        // 30 to 27 and 31 to 28 cross the ceiling; 27 to 24 starts below it, with a refill already
        // under way, and 40 to 37 does not get down to it.
        bool restarts;
    } cases[] = {{30, true}, {27, false}, {40, false}, {31, true}};
    for (const auto& [energy, restarts] : cases) {
        SetBalance(ItemIndex::Energy, energy);
        // Time has to move on first, or a restarted refill could carry the same time as the old
        // one and look untouched.
        Pass(TimeSpan::FromSeconds(100));
        const DateTime before = player->LastEnergyRefillTime;
        WalletDataArchive::Of(ItemIndex::Energy).Add(-3, "stage_enter");
        EXPECT_EQ(player->LastEnergyRefillTime != before, restarts) << energy;
    }
}

TEST_F(Wallet, ARefreshCountsFromTheBalanceBeforeTheLastChange) {
    WealthController& gold = WalletDataArchive::Of(ItemIndex::Gold);
    std::vector<int> shown;
    int refreshes = 0;
    gold.OnCounting.Add(gold, [&](int value) { shown.push_back(value); });
    gold.OnRefreshWealth.Add(gold, [&] { ++refreshes; });

    gold.Add(500, "test");
    gold.Refresh();
    // No frame runs between the two refreshes, so the first count shows just its start, 0. The
    // second replaces it and goes from 500 to 600 in ten steps, and one finished count gives one
    // OnRefreshWealth.
    gold.Add(100, "test");
    gold.Refresh();
    RunFrames(20);
    EXPECT_THAT(shown, testing::ElementsAre(0, 500, 510, 520, 530, 540, 550, 560, 570, 580, 590, 600));
    EXPECT_EQ(refreshes, 1);

    // The top bar counts in single precision and cuts towards zero: spending 25 shows 9, not 10, at the sixth step.
    const struct {
        int from, to;
        // Eleven values, the start and ten steps: 0 to 7 passes 0.7, 1.4, 2.1 and 2.8, shown as 0,
        // 1, 2, 2. Near INT_MAX a float cannot tell neighbouring integers apart, so the difference
        // of 1 appears at the last step alone.
        std::vector<int> counted;
    } counts[] = {
        {25, 0, {25, 22, 20, 17, 15, 12, 9, 7, 5, 2, 0}},
        {0, 7, {0, 0, 1, 2, 2, 3, 4, 4, 5, 6, 7}},
        {INT_MAX,
         INT_MAX - 1,
         {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX - 1}},
    };
    for (const auto& [from, to, counted] : counts) {
        SetBalance(ItemIndex::Gold, from);
        gold.Add(to - from, "test");
        shown.clear();
        gold.Refresh();
        RunFrames(20);
        EXPECT_EQ(shown, counted) << from << " to " << to;
    }

    WealthController& keys = WalletDataArchive::Of(ItemIndex::Silver_key);
    keys.OnRefreshWealth.Add(keys, [&] { ++refreshes; });
    // Silver keys refresh at once, with no frames run: one gold refresh above, three from the
    // cases and this one make 5.
    keys.Refresh();
    EXPECT_EQ(refreshes, 5);
}

// Spent energy counts for the achievement and both energy quests, spent diamonds for the album's diamond mission, each
// by the amount spent; what is gained counts for none of them.
TEST_F(Wallet, SpendingCountsForTheQuestsOfTheCurrencyAndGainingDoesNot) {
    const auto collection = CollectionDataArchive::Instance();
    ASSERT_TRUE(collection->Collection.mission.contains(CollectionMission::UseDiamond));
    // The order is achievement, daily quest, weekly quest, diamond mission; the last check relies
    // on it by index.
    const auto counts = [&] {
        return std::vector{
            ChallengeDataArchive::Instance()
                ->CurrentChallengeDict.at(ChallengeClearType::TotalEnergyConsumed)
                .current_challenge_progress,
            DailyChallengeDataArchive::Instance()->Quests.at(ToInt(DailyChallengeType::UseEnergy)).progress,
            WeeklyChallengeDataArchive::Instance()->Quests.at(ToInt(WeeklyChallengeType::UseEnergy)).progress,
            collection->Collection.mission.at(CollectionMission::UseDiamond).current_count};
    };
    SetBalance(ItemIndex::Diamond, 100);
    const auto before = counts();
    WalletDataArchive::Of(ItemIndex::Energy).Add(4, "gift");
    WalletDataArchive::Of(ItemIndex::Diamond).Add(9, "gift");
    EXPECT_EQ(counts(), before);

    WalletDataArchive::Of(ItemIndex::Energy).Add(-3, "stage_enter");
    WalletDataArchive::Of(ItemIndex::Diamond).Add(-5, "reroll");
    EXPECT_EQ(counts(), (std::vector{before[0] + 3, before[1] + 3, before[2] + 3, before[3] + 5}));
}

// An exchange reports each hero gem it takes and one gain of diamonds, with the balance before it; master cards go
// unreported.
TEST_F(Wallet, AnExchangeReportsTheGemsTakenAndOneGainOfDiamonds) {
    StartWith(R"({"player": {"normal_master_card": 2, "epic_master_card": 1, "gem_red": 1, "gem_blue": 1,
                             "diamond": 7}})");
    const auto reports = [&] {
        std::vector<std::string> sent;
        // Taking the calls also empties them, so a second use of this lambda sees just the second
        // exchange.
        for (const Json& call : TakeAnalytics()) {
            if (call["call"] != "TrackEvent") continue;
            sent.push_back(fmt::format("{} {} {} {}", call["name"].get<std::string>(), call["param1"].get<int>(),
                                       call["param2"].get<int>(), call["extra1"].get<std::string>()));
        }
        return sent;
    };
    TakeAnalytics();
    WalletDataArchive::Instance()->ExchangeMasterCard();
    EXPECT_THAT(reports(), testing::ElementsAre("diamond_income 30 7 exchange_master_card"));
    WalletDataArchive::Instance()->ExchangeHeroShard();
    // The 37 is the 7 diamonds at the start plus the 30 from the cards.
    EXPECT_THAT(reports(), testing::ElementsAre("red_gem_outcome 1 1 exchange_hero_shard",
                                                "blue_gem_outcome 1 1 exchange_hero_shard",
                                                "diamond_income 36 37 exchange_hero_shard"));
}

TEST_F(Wallet, RetiredCurrenciesTurnIntoDiamonds) {
    StartWith(R"({"player": {"normal_master_card": 2, "epic_master_card": 1, "gem_red": 1, "gem_blue": 1,
                             "gem_rainbow": 4}})");
    WalletDataArchive::Instance()->ExchangeMasterCard();
    EXPECT_EQ(Balance(ItemIndex::Diamond), 30);
    WalletDataArchive::Instance()->ExchangeHeroShard();
    // Repeating both exchanges finds nothing left to take, so the balance stays at 30 + 36 = 66.
    WalletDataArchive::Instance()->ExchangeHeroShard();
    WalletDataArchive::Instance()->ExchangeMasterCard();
    EXPECT_EQ(Balance(ItemIndex::Diamond), 66);
    EXPECT_EQ(Balance(ItemIndex::Gem_Rainbow), 4);
}

}  // namespace
}  // namespace bf::test
