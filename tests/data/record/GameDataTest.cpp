#include "config/account/AccountConfig.h"
#include "config/traits/NewTraitConfig.h"
#include "core/Constants.h"
#include "data/PlayerSession.h"
#include "data/record/ResponseUserData.h"
#include "data/record/SaveKeys.h"
#include "platform/device/Preferences.h"
#include "support/math/Counts.h"

namespace bf::test {
namespace {

using namespace Enums;

/// The differences between two records, whatever the order of their members; "[]" when there are none.
std::string Diff(const Json& a, const Json& b) {
    return nlohmann::json::diff(nlohmann::json::parse(a.dump()), nlohmann::json::parse(b.dump())).dump();
}

/// Adds the members of `members` to `record`, within the objects that both have.
void AddRecordMembers(Json& record, const Json& members) {
    for (const auto& [name, value] : members.items()) {
        if (value.is_object() && record.contains(name)) {
            AddRecordMembers(record[name], value);
        } else {
            record[name] = value;
        }
    }
}

class GameDataTest : public PlayerSession {
protected:
    /// The first load of stored achievements sets where the unlock notices start; these tests begin after that.
    void SetUp() override {
        PlayerSession::SetUp();
        Save();
        Restart();
    }

    /// Touches every archive of the roster and the campaign, and most others through their rewards and quests.
    void PlayIntoLateGame() {
        Pass(TimeSpan::FromHours(30));
        ClearThrough({StageDifficulty::Normal, 9, 12});
        ClearThrough({StageDifficulty::Hard, 4, 3});
        for (const auto& [kind, currency] : WalletDataArchive::Instance()->WalletDict) {
            SetBalance(kind, 100000 + static_cast<int>(kind));
        }
        GrowRoster();
        GrowAccount();
        const auto player = PlayerDataArchive::Instance();
        player->ChangeNickName("고사리 \"Fell\"");
        player->Data_1_13.SetDeck(GameMode::RaidMode, {3, 1, 9});
        player->Data_1_13.SetIsPatrolContentOpen();
        player->Data_1_14.SetIsCollectionOpen();
        player->ShowEpicDropBoxAds();
        player->ResetShardNotiTime();
        ItemConfig::ReceiveReward({{ItemIndex::Temporary_NoAds, 1}, {ItemIndex::DungeonTicket_Boss, 4}}, "test");
        Pass(TimeSpan::FromMinutes(1));
    }

    static void GrowRoster() {
        for (auto& [type, unit] : UnitDataArchive::Instance()->UnitDict) unit.Unlock();
        for (auto& [id, card] : CardDataArchive::Instance()->CardDict) {
            CardDataArchive::Instance()->AddCard(id, 500 + id);
            for (int level = 0; level < 6; ++level) card.Upgrade();
            card.Promotion();
        }
        for (auto& [type, hero] : HeroDataArchive::Instance()->HeroDict) {
            hero.AddPiece(900);
            hero.Upgrade();
        }
        for (auto& [type, skill] : SkillDataArchive::Instance()->SkillDict) {
            skill.AddPiece(400);
            skill.AddExp(300);
            skill.Upgrade();
        }
    }

    static void GrowAccount() {
        for (int battle = 0; battle < 300; ++battle) AccountDataArchive::Instance()->GetXp(AccountXpType::Stage_Clear);
        CastleDataArchive::Instance()->GetHpLevelUp();
        TraitDataArchive::Instance()->TraitUpgrade(1);
        NewTraitDataArchive::Instance()->NormalTraitUpgrade(NewTraitConfig::TraitGradeDict.at(1)[0].trait_id);
        GuaranteedDataArchive::Instance()->UseDropBox(DropType::EpicBox, 3);
        AchievementDataArchive::Instance()->AchievementDict.at(StageDifficulty::Hard).at(1).GetReceived_FreeReward();
    }

    void ExpectRecordSurvivesRestart() {
        SaveEveryKey();
        const Json before = Stored();
        Restart();
        EXPECT_THAT(DirtyKeys(), testing::IsEmpty()) << "a sound record needs no repair";
        SaveEveryKey();
        EXPECT_EQ(Diff(before, Stored()), "[]");
    }
};

TEST_F(GameDataTest, ANewPlayersRecordSurvivesARestartUnchanged) { ExpectRecordSurvivesRestart(); }

TEST_F(GameDataTest, ALateGameRecordSurvivesARestartUnchanged) {
    PlayIntoLateGame();
    ExpectRecordSurvivesRestart();
    for (const auto& [kind, currency] : WalletDataArchive::Instance()->WalletDict) EXPECT_GT(currency->Value(), 90000);
    EXPECT_EQ(StageDataArchive::Instance()->GetLastStage(StageDifficulty::Hard), (Stage{StageDifficulty::Hard, 4, 3}));
}

TEST_F(GameDataTest, EveryChangeMarksItsKey) {
    SaveEveryKey();
    PlayIntoLateGame();
    Save();
    const Json marked = Stored();
    SaveEveryKey();
    EXPECT_EQ(Diff(marked, Stored()), "[]");
}

TEST_F(GameDataTest, ARecordWithAnyOneKeyMissingKeepsTheRest) {
    // Records that are rightly rebuilt along with the missing one.
    const OrderedMap<std::string, std::string> dependants = {{"dungeon_last_ticket_refill_at", "dungeon"},
                                                             {"challenge_clear_count", "challenge"}};
    PlayIntoLateGame();
    SaveEveryKey();
    const Json whole = Stored();
    for (const auto& [missing, value] : whole.items()) {
        if (missing == "trait_version") continue;  // Its absence is a migration, which refunds the old trait tree.
        Json record = whole;
        record.erase(missing);
        StartWith(record);
        SaveEveryKey();
        Json expected = whole;
        Json after = Stored();
        for (const std::string& rebuilt : {missing, dependants.ValueOr(missing)}) {
            expected.erase(rebuilt);
            after.erase(rebuilt);
        }
        EXPECT_EQ(Diff(expected, after), "[]") << "without " << missing;
    }
}

// The roster's, the campaign's, the old trait tree's and the season passes' rows of what the tables lack, as a later
// version writes them, are kept after the others (RosterTest, StageDataArchiveTest and TraitsTest tell the player's
// story); the achievements' are skipped.
TEST_F(GameDataTest, RowsThatTheTablesLackAreLeftOutOfPlayAndMissingOnesAreAdded) {
    SaveEveryKey();
    Json expected = Stored();
    EditRecord([&](Json& record) {
        // The row stands in its stored form, every field written, as the game writes a row that it keeps.
        const auto replaceLastRow = [&](Json& rows, const char* unknown, Json* kept) {
            rows.back().update(ParseJson(unknown));
            if (kept) kept->push_back(rows.back());
        };
        replaceLastRow(record["stage"], R"({"chapter_idx": 77, "stage_idx": 1, "isClear": true})", &expected["stage"]);
        replaceLastRow(record["hard_stage"], R"({"chapter_idx": 1, "stage_idx": 99, "isClear": true})",
                       &expected["hard_stage"]);
        replaceLastRow(record["unit"], R"({"unit_id": 777, "is_unlocked": true})", &expected["unit"]);
        record["unit"].push_back(record["unit"].back());
        // An id above the player's units' is none of theirs: it is neither kept nor loaded.
        replaceLastRow(record["unit"], R"({"unit_id": 1001, "is_unlocked": false, "piece": 5})", nullptr);
        replaceLastRow(record["new_card"], R"({"card_id": 777, "level": 3})", &expected["new_card"]);
        replaceLastRow(record["hero"]["hero_data"], R"({"hero_type": 77, "is_unlocked": true})",
                       &expected["hero"]["hero_data"]);
        replaceLastRow(record["skill"], R"({"skill_id": 77, "level": 2})", &expected["skill"]);
        replaceLastRow(record["trait"], R"({"trait_id": 7777, "level": 2})", &expected["trait"]);
        replaceLastRow(record["achievement"], R"({"achievement_idx": 7777, "isFree_received": true})", nullptr);
        for (const char* pass : {"daily_season_pass", "diamond_season_pass", "gold_season_pass"}) {
            replaceLastRow(record["season_pass"][pass], R"({"step": 777, "isReceived_epic": true})",
                           &expected["season_pass"][pass]);
        }
    });
    SaveEveryKey();
    EXPECT_EQ(Diff(expected, Stored()), "[]");
}

TEST_F(GameDataTest, WhatALaterVersionAddedToTheRecordOutlivesThisVersionsSaves) {
    // A later version adds its own members to the records, as 1.13 and 1.14 added theirs to the player's.
    const Json added = ParseJson(R"({
        "player": {"data_1_15": {"is_forge_open": true, "forge_deck": [4, 2]}, "forge_level": 3,
                   "data_1_13": {"is_forge_guide": true}},
        "castle": {"forge_lv": 2},
        "daily_shop": {"forge_ticket": 1}})");
    const auto withAdded = [&](Json& record) {
        for (const auto& [key, members] : added.items()) AddRecordMembers(record[key], members);
        // ... and to a row of a list, as to a unit's.
        record["unit"][0]["forge_star"] = 4;
    };
    PlayIntoLateGame();
    EditRecord(withAdded);

    CastleDataArchive::Instance()->GetHpLevelUp();
    const int gold = Balance(ItemIndex::Gold);
    SetBalance(ItemIndex::Gold, gold + 50);
    Save();
    Restart();
    SaveEveryKey();
    Json expected = Stored();
    withAdded(expected);
    EXPECT_EQ(Diff(expected, Stored()), "[]") << "this version's saves kept every member that it does not read";
    EXPECT_EQ(Balance(ItemIndex::Gold), gold + 50);
    EXPECT_EQ(Stored()["castle"]["hp_lv"], 2);

    // A record that cannot be played is replaced whole by a new player's, the later version's members with it.
    EditRecord([](Json& record) { record["hard_stage"][5]["chapter_idx"] = 0; });
    SaveEveryKey();
    EXPECT_FALSE(Stored()["player"].contains("data_1_15"));
    EXPECT_FALSE(Stored()["castle"].contains("forge_lv"));
}

TEST_F(GameDataTest, AStageRowOfChapterZeroMakesThePlayerNewInEveryArchive) {
    PlayIntoLateGame();
    EditRecord([](Json& record) { record["hard_stage"][5]["chapter_idx"] = 0; });

    EXPECT_TRUE(GameData::IsDataFilled());
    EXPECT_EQ(Balance(ItemIndex::Gold), 0);
    EXPECT_EQ(UnitDataArchive::Instance()->GetUnlockedUnitCount(), 3);
    EXPECT_EQ(CardDataArchive::Instance()->GetTotalCardCount(), 0);
    EXPECT_EQ(HeroDataArchive::Instance()->GetUnlockedHeroCount(), 0);
    EXPECT_EQ(StageDataArchive::Instance()->BestStageIndex_Normal, 0);
    EXPECT_TRUE(PurchaseDataArchive::Instance()->GetResponseUpgradePackageData().empty());
}

TEST_F(GameDataTest, ArchivesGoWithTheGameSceneAndNoOther) {
    const auto player = PlayerDataArchive::Instance();
    scene::LoadNow("start-up", [](Node&) {});
    EXPECT_FALSE(player);
    EXPECT_FALSE(GameData::IsDataFilled());
    Pass(TimeSpan::FromDays(2));  // Its midnight refills went with it.

    GameData::InitGameData({});
    const auto successor = PlayerDataArchive::Instance();
    scene::LoadNow(GameData::GameSceneName, [](Node&) {});
    EXPECT_TRUE(successor);
    EXPECT_TRUE(GameData::IsDataFilled());
}

TEST_F(GameDataTest, AnAccountWithoutARecordFallsBackOnTheDevicesCopy) {
    platform::Preferences::SetString(GameData::LocalDataKey, R"({"player": {"coin": 70}})");
    StartWith(Json());
    EXPECT_EQ(Balance(ItemIndex::Gold), 70);

    platform::Preferences::SetString(GameData::LocalDataKey, R"({"player": {"coin": )");
    EXPECT_FALSE(GameData::GetLocalSavedData().player);
    GameData::ResetLocalData();
    EXPECT_FALSE(platform::Preferences::HasKey(GameData::LocalDataKey));
}

TEST_F(GameDataTest, StoredFormsAreExact) {
    EXPECT_EQ(AllSaveKeys().size(), 37);
    EXPECT_FALSE(BFR::Constants::GetDBResponseData("Player"));
    EXPECT_FALSE(BFR::Constants::GetDBResponseData("card"));

    SaveEveryKey();
    Json record = Stored();
    EXPECT_EQ(record["trait_version"], 3);
    EXPECT_EQ(record["hero"]["hero_data"][0]["hero_type"], 1);
    EXPECT_EQ(record["player"]["account_made_time"], "2026-03-02T09:30:00Z");
    EXPECT_EQ(record["player"]["get_card_ads_cooltime"], "0001-01-01T00:00:00");
    EXPECT_EQ(record["player"]["free_unit_unlock_time"], "9999-12-31T23:59:59");
}

TEST_F(GameDataTest, APlayerFromBeforeAccountLevelsStartsAtALevelThatFitsTheirProgress) {
    const struct {
        int chapter, stage, level;
    } cases[] = {{1, 4, 0}, {1, 5, 5}, {1, 20, 15}, {3, 19, 30}, {10, 20, 105}};
    for (const auto& [chapter, stage, level] : cases) {
        ClearThrough({StageDifficulty::Normal, chapter, stage});
        EditRecord([](Json& record) { record.erase("account"); });
        const auto account = AccountDataArchive::Instance();
        EXPECT_EQ(account->Account.player_level, level);
        EXPECT_EQ(account->Account.player_xp, AccountConfig::LevelDict.at(level).need_xp);
        EXPECT_FALSE(account->IsGetNoti());
        EXPECT_THAT(DirtyKeys(), testing::Contains("account"));
    }
}

TEST_F(GameDataTest, ExperienceRaisesTheAccountLevelAndAnnouncesItOnce) {
    AccountConfig::GetXpDict.at(AccountXpType::Stage_Clear).get_xp = AccountConfig::LevelDict.at(2).need_xp;
    const auto account = AccountDataArchive::Instance();
    account->GetXp(AccountXpType::Stage_Clear);
    EXPECT_EQ(account->Account.player_level, 2);
    EXPECT_TRUE(account->IsGetNoti());
    account->GetLevelNoti();
    EXPECT_FALSE(account->IsGetNoti());
}

/// The level is the last row reached before the first row that needs more, in the table's own order, whatever rows
/// follow; at the top the experience still grows and the level stays, and experience beyond the largest count stays
/// there rather than turning negative and taking the level back to nothing.
TEST_F(GameDataTest, ExperienceWalksTheLevelTableInItsOwnOrderAndStopsAtTheTop) {
    const struct {
        int storedLevel, storedXp, gain;
        int level, xp;
    } cases[] = {
        {0, 0, 40, 1, 40},   {1, 40, 50, 1, 90}, {1, 90, 30, 3, 120},
        {1, 0, 200, 4, 200}, {4, 0, 10, 4, 10},  {3, kLargestCount, 10, 4, kLargestCount},
    };
    for (const auto& [storedLevel, storedXp, gain, level, xp] : cases) {
        SCOPED_TRACE(fmt::format("{} {} +{}", storedLevel, storedXp, gain));
        EditRecord([&](Json& record) {
            record["account"] = {{"player_level", storedLevel}, {"player_xp", storedXp}, {"noti_level", storedLevel}};
        });
        AccountConfig::LevelDict = {{1, {1, 0, 1}}, {2, {2, 100, 1}}, {3, {3, 50, 1}}, {4, {4, 150, 1}}};
        AccountConfig::MaxLevel = 4;
        AccountConfig::GetXpDict.at(AccountXpType::Stage_Clear).get_xp = gain;
        const auto account = AccountDataArchive::Instance();
        account->GetXp(AccountXpType::Stage_Clear);
        EXPECT_EQ(account->Account.player_level, level);
        EXPECT_EQ(account->Account.player_xp, xp);
        EXPECT_EQ(account->IsGetNoti(), level > storedLevel);
    }
}

}  // namespace
}  // namespace bf::test
