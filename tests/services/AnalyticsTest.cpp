/*
 * Sends analytics events for a player at a known start and checks the JSON that comes out, down to
 * key order and spacing. A test triggers an event through PollenEventController or a wallet
 * change, takes it back with TakeEvents, and opens the payloads nested in it, which are themselves
 * JSON held as text. The sent events are shared state between steps, so a check made with
 * OnlyEvent also proves that the calls since the last take sent nothing else.
 */
#include "config/quests/ChallengeDailyWeeklyQuestConfig.h"
#include "data/player/PlayerDataArchive.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "harness/GameTest.h"
#include "services/analytics/PollenEventController.h"
#include "support/record/Json.h"

namespace bf {
namespace {

using Events = PollenEventController;
using Enums::ChallengeType;
using Enums::ItemIndex;
using testing::ElementsAre;

class Analytics : public GameTest {
protected:
    void SetUp() override {
        // Later expectations rest on these numbers: the 50 diamonds return as a param2 of 50, and
        // cardLevel 2 as the level of the Hobbit_Warrior card.
        StartAt({.chapter = 1, .stage = 5, .balances = {{ItemIndex::Diamond, 50}}, .cardLevel = 2});
        // Drops whatever the start itself sent, which OnlyEvent would otherwise count against the
        // test.
        TakeEvents();
    }

    // Takes the waiting events and expects exactly one. The count does not stop the test: with two
    // or more it goes on with the first, and with none at(0) has nothing to give.
    static Json OnlyEvent() {
        const Json events = TakeEvents();
        EXPECT_EQ(events.size(), 1u) << events;
        return events.at(0);
    }

    static Json Payload(const Json& text) { return ParseJson(text.get<std::string>()); }

    // Lists the payload's top-level keys in the order they were written, so that ElementsAre
    // checks the order as well as the names.
    static std::vector<std::string> Fields(const Json& text) {
        std::vector<std::string> names;
        // Held in a local because items() only refers to the object, and a temporary could be gone
        // before the loop reads it.
        const Json payload = Payload(text);
        for (const auto& field : payload.items()) names.push_back(field.key());
        return names;
    }
};

TEST_F(Analytics, GoldCarriesTheCardsAndOtherCurrenciesTheUserData) {
    WalletDataArchive::Of(ItemIndex::Diamond).Add(-10, "reroll");
    const Json spent = TakeEvents("diamond_outcome").at(0);
    // The amount spent is told without its sign, and beside it the balance before the spending:
    // 50, not the 40 left.
    EXPECT_EQ((Json{spent["param1"], spent["param2"], spent["extra1"]}), (Json{10, 50, "reroll"}));
    EXPECT_THAT(Fields(spent["extra2"]),
                ElementsAre("mode", "level_id", "account_level", "collection_count", "cards", "trait"));
    EXPECT_EQ(Payload(spent["extra2"])["cards"][0],
              ParseJson(R"({"Name": "Hobbit_Warrior", "Level": 2, "Ascension": 0, "Cards": 0})"));

    WalletDataArchive::Of(ItemIndex::Gold).Add(5, "patrol");
    EXPECT_THAT(Fields(TakeEvents("TrackSoftIncome").at(0)["extra"]), ElementsAre("cards"));
}

// A level-up tells what kind it was, how many levels it gave and from where, beside the user's data: a card's promotion
// is an "ascension" and its level "stats", and a hero's is "stats" always. The payloads are written four spaces deep
// with the closing brace alone on the last line, and the application's loading is told once a process.
TEST_F(Analytics, UpgradesTellTheirKindTheLevelsGainedAndWhereTheyStarted) {
    struct Case {
        // A callable, so that each event is sent in its own turn of the loop; sent while the table
        // was built, all three would reach the first OnlyEvent together.
        std::function<void()> send;
        const char* event;
        const char* name;
        Json params;
        Json upgrade;
    };
    // The Knight at level 4 and promotion 2, after an upgrade of this kind that took these cards.
    const auto knightUpgrade = [](const char* kind, int unitCards, int masterCards, int gets) {
        return Json{{"type", kind}, {"use_unit_card", unitCards}, {"use_master_card", masterCards}, {"gets", gets},
                    {"level", 4},   {"ascension_level", 2}};
    };
    // The Knight's arguments 6, 3, 2, 4, 2 come back as use_unit_card 6, use_master_card 3, gets
    // 2, level 4 and ascension_level 2, with gets repeated in param1. The hero's row alone fills
    // param2, with its 7.
    const Case cases[] = {
        {[] { Events::WarriorUpgrade(Enums::UnitType::Knight, true, 0, 0, 1, 4, 2); },
         "warrior_upgrade",
         "Knight",
         {1, 0, 0},
         knightUpgrade("ascension", 0, 0, 1)},
        {[] { Events::WarriorUpgrade(Enums::UnitType::Knight, false, 6, 3, 2, 4, 2); },
         "warrior_upgrade",
         "Knight",
         {2, 0, 0},
         knightUpgrade("stats", 6, 3, 2)},
        {[] { Events::HeroUpgrade(Enums::HeroType::Hero_Seraph, 1, 7); },
         "hero_upgrade",
         "Hero_Seraph",
         {1, 7, 0},
         {{"type", "stats"}}},
    };
    for (const Case& row : cases) {
        row.send();
        const Json event = OnlyEvent();
        SCOPED_TRACE(event.dump());
        EXPECT_EQ(event["name"], row.event);
        EXPECT_EQ(event["tag"], row.name);
        EXPECT_EQ((Json{event["param1"], event["param2"], event["param3"]}), row.params);
        EXPECT_EQ(Payload(event["extra1"]), row.upgrade);
        // The layout is checked on the raw text, since parsing discards the white space.
        const std::string text = event["extra1"];
        EXPECT_TRUE(text.starts_with("{\n    \"type\": ") && text.ends_with("\n}"));
        EXPECT_THAT(Fields(event["extra2"]),
                    ElementsAre("mode", "level_id", "account_level", "collection_count", "cards", "trait"));
    }

    // The flag outlives a single test, so it is cleared first; of the two calls that follow, only
    // one may then send.
    Events::IsGameInitialized = false;
    Events::TrackApplicationLoaded();
    Events::TrackApplicationLoaded();
    EXPECT_EQ(TakeEvents("TrackApplicationLoaded").size(), 1u);
}

TEST_F(Analytics, BattlesAreTaggedByStageOrDungeonAndHardStagesHaveOnlyActions) {
    const Events::PlayData play{.cards_used = {Events::Json_PlayData_Cards_Used(1)}, .level_choices = {{"a"}, {"b"}}};
    Events::LevelCompleted({Enums::StageDifficulty::Normal, 2, 4}, false, play);
    const Json won = OnlyEvent();
    EXPECT_EQ(won["tag"], "02-04");
    // Cards have lower-case keys here, unlike those in the user data, and a skill or hero that the
    // play data leaves out is still written, with an empty name and 0.
    EXPECT_EQ(Payload(won["extra1"]), ParseJson(R"({"clear_type": "stage_clear_destroyer",
        "cards_used": [{"name": "Hobbit_Warrior", "level": 2, "ascension": 0, "cards": 0}],
        "skills_used": {"name": "", "use_count": 0}, "heroes_used": {"name": "", "level": 0},
        "level_choices": [{"name": "a"}, {"name": "b"}], "trait": {"Normal": 0, "Special": 0}})"));
    EXPECT_THAT(Fields(won["extra2"]), ElementsAre("mode", "level_id", "cards", "account_level", "collection_count"));
    EXPECT_EQ(Payload(won["extra2"])["level_id"], "02-04");
    // The flag alone picks the clear_type: false gave stage_clear_destroyer for the same stage.
    Events::LevelCompleted({Enums::StageDifficulty::Normal, 2, 4}, true, play);
    EXPECT_EQ(Payload(OnlyEvent()["extra1"])["clear_type"], "stage_clear_defense");

    Events::LevelFailed({Enums::StageDifficulty::Normal, 2, 4}, play);
    const Json failed = OnlyEvent();
    EXPECT_EQ(failed["tag"], "02-04");
    EXPECT_EQ(Payload(failed["extra2"])["mode"], "Main");
    // A failed stage is named only by the tag; its level_id is present but empty.
    EXPECT_EQ(Payload(failed["extra2"])["level_id"], "");

    // A dungeon counts its own levels.
    auto& counts = PlayerDataArchive::Instance()->LevelCountDict;
    // The two counts differ so that the 4 expected below can only be the boss mode's own, not the
    // normal mode's 9.
    counts[Enums::GameMode::NormalMode] = {Enums::GameMode::NormalMode, 9};
    counts[Enums::GameMode::BossMode] = {Enums::GameMode::BossMode, 4};
    Events::LevelExtraFailed(Enums::Dungeon::Boss, 7, play);
    const Json lost = OnlyEvent();
    EXPECT_EQ(lost["tag"], "D-3-7");
    EXPECT_EQ(lost["number"], 4);
    EXPECT_EQ(Payload(lost["extra2"])["mode"], "Dungeon_Boss");
    EXPECT_EQ(Payload(lost["extra2"])["level_id"], "D-3-7");

    const Stage hard{Enums::StageDifficulty::Hard, 3, 7};
    Events::LevelStarted(hard);
    Events::LevelFailed(hard, play);
    Events::SendStageAction(hard, "used_ads", 12);
    // One event from three calls: a hard stage's start and failure send nothing, and its action
    // carries just these two keys.
    EXPECT_EQ(OnlyEvent()["extra2"], "{\n    \"mode\": \"HardMode\",\n    \"level_id\": \"H-03-07\"\n}");
}

TEST_F(Analytics, ARaidListsRewardsUnlessGivenUpOrEnteredWithGold) {
    using Ending = Events::RaidCompletionType;
    // Each refusal stands alone: the second raid is given up but entered without gold, the third
    // is entered with gold but not given up.
    for (const auto& [ending, withGold, listed] :
         {std::tuple{Ending::timeout, false, true}, {Ending::give_up, false, false}, {Ending::fail, true, false}}) {
        Events::RaidCompleted(Enums::RaidBossType::Boss_Tree, 4, ending, withGold);
        const Json result = OnlyEvent();
        EXPECT_EQ(Payload(result["extra1"])["milestone_count"], "4");
        EXPECT_EQ(result["extra2"].get<std::string>().find("reward_cnt") != std::string::npos, listed);
    }
    Events::RaidLevel(Enums::RaidBossType::Boss_Tree, 4);
    const Json milestone = OnlyEvent();
    EXPECT_EQ(milestone["name"], "event_milestone");
    EXPECT_EQ(Payload(milestone["extra1"])["mileston_name"], "wave_4");
}

TEST_F(Analytics, AQuestReportsProgressItsDurationAndItsRewardAsTrailingKeys) {
    // Takes whichever quest the config lists first and derives the expected name and reward from
    // its row, so no quest is fixed here.
    const auto& [kind, row] = *ChallengeDailyWeeklyQuestConfig::DailyQuestDict.begin();
    auto& quest = DailyChallengeDataArchive::Instance()->Quests.at(kind);
    // Neither progress of 0 nor the kind 9999 may send an event, which the OnlyEvent after the
    // real completion confirms.
    quest.progress = 0;
    Events::QuestProgress(ChallengeType::Daily, kind);
    Events::QuestDone(ChallengeType::Daily, 9999);
    // The duration runs from reset to completion in whole seconds, cut and not rounded: 90.9 is
    // reported as 90.
    quest.challengeCompleteTime = quest.challengeResetTime.AddSeconds(90.9);
    Events::QuestDone(ChallengeType::Daily, kind);
    const Json done = OnlyEvent();
    EXPECT_EQ(done["param2"], 90);
    EXPECT_EQ(Payload(done["extra1"])["name"],
              fmt::format("{}_{}", EnumName(Enums::DailyChallengeType(kind)), row.quest_value));

    Events::QuestRewardClaimed(ChallengeType::Daily, kind);
    // Matched as text because these keys must come last and have no space after the colon, which
    // parsing would hide. The amount is a bare number, the type a quoted name.
    EXPECT_THAT(OnlyEvent()["extra1"].get<std::string>(),
                testing::EndsWith(fmt::format(",\n    \"reward_type\":\"{}\",\n    \"reward_amount\":{}\n}}",
                                              EnumName(ItemIndex(row.quest_reward_type)), row.quest_reward_value)));
}

}  // namespace
}  // namespace bf
