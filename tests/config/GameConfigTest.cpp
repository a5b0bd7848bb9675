/*
 * Checks how a whole configuration document becomes the static tables the game reads, and what a
 * remote replacement may change in them. The fixture starts from a parsed copy of the packaged
 * document; a test edits that copy or builds remote strings from it, sends both through Load into
 * GameConfig::InitConfig, and then reads the tables. Edits count only if they come before Load,
 * and values needed for comparison have to be read before it, because a load writes over the same
 * static tables. The version and JSON checks at the end need no document.
 */
#include "config/GameConfig.h"

#include "config/account/ProfileCosmeticConfig.h"
#include "config/account/VersionConfig.h"

#include "config/battle/BattleConfig.h"
#include "config/battle/BattleSpawnConfig.h"
#include "config/battle/FieldMapConfig.h"
#include "config/heroes/HeroConfig.h"
#include "config/shop/PurchaseConfig.h"
#include "config/shop/PurchasePackageConfig.h"
#include "config/skills/SkillConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "data/PlayerSession.h"
#include "services/publisher/TessalineGameConfig.h"

namespace bf {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr Stage kFirstStage{Enums::StageDifficulty::Normal, 1, 1};

// GoogleTest builds a new fixture for each test, so damage done to document in one test is gone in
// the next.
class Loader : public test::PlayerSession {
protected:
    void Load(const TessalineGameConfig& remote = {}) { GameConfig::InitConfig(document.dump(), remote); }
    /// A remote replacement for one table, after the edit.
    std::string Replacement(const char* key, const std::function<void(Json& rows)>& edit) {
        // The table is copied into a one-member object, so the edit reaches the replacement alone
        // and document stays as it was.
        Json replacement = {{key, document[key]}};
        edit(replacement[key]);
        return replacement.dump();
    }

    Json document = ParseJson(GameConfig::PackagedDocument());
};

TEST_F(Loader, RemoteStringsReplaceThreeTablesAndPatchTheStages) {
    const float secondStageMultiple = BattleConfig::StageIndexDict.at(2).state_multiple;
    Load(
        {.config_battle_spawn = Replacement("battle_spawn", [](Json& rows) { rows[0]["time"] = 0.25; }),
         .config_battle =
             R"({"battle": [{"difficulty_idx": 1, "chapter_id": 1, "battle_id": 1, "difficulty_text": 1, "state_multiple": 9},
                                          {"difficulty_idx": 1, "chapter_id": 99, "battle_id": 2, "state_multiple": 9}]})",
         .config_unit = Replacement("unit", [](Json& rows) { rows[0]["hp"] = 777; }),
         .config_skill = Replacement("skill", [](Json& rows) { rows[0]["skill_area"] = 5; })});

    EXPECT_EQ(BattleSpawnConfig::GetWave(kFirstStage).front().time, 0.25f);
    EXPECT_TRUE(BattleConfig::IsStageHard(kFirstStage));
    EXPECT_EQ(BattleConfig::StageIndexDict.at(1).state_multiple, 9);
    // The second remote row has battle_id 2 but names chapter 99, so it must not reach the stage
    // whose index is 2.
    EXPECT_EQ(BattleConfig::StageIndexDict.at(2).state_multiple, secondStageMultiple);
    EXPECT_EQ(UnitConfig::UnitDict.at(1).hp, 777);
    EXPECT_EQ(SkillConfig::SkillDict.at(Enums::Skill::Meteor).skill_area, 5);
}

TEST_F(Loader, AnUnusableRemoteStringLeavesThePackagedTable) {
    // The tuple holds text and copied values, because references would follow the tables as Load
    // rewrites them.
    const auto snapshot = [] {
        return std::tuple(ToJsonText(UnitConfig::UnitDict), ToJsonText(SkillConfig::SkillDict),
                          BattleConfig::GetStage(kFirstStage).state_multiple,
                          BattleSpawnConfig::TotalWaveCount(kFirstStage),
                          BattleSpawnConfig::GetWave(kFirstStage)[0].unit_idx);
    };
    const auto packaged = snapshot();
    const auto keepOneRow = [](Json& rows) { rows = Json::array({rows[0]}); };
    const auto repeatFirstRow = [](Json& rows) { rows.push_back(rows[0]); };
    // The cases differ in what makes them unusable: no table in the string at all, a wrong value
    // type or a table cut to one row, and then a wave with the unit 4321 or a key listed twice.
    const std::vector<TessalineGameConfig> cases = {
        {"not json", "[", "{ }", "7"},
        {.config_battle_spawn = Replacement("battle_spawn", keepOneRow),
         .config_battle = R"({"battle": [{"chapter_id": "one"}]})",
         .config_unit = Replacement("unit", keepOneRow),
         .config_skill = Replacement("skill", keepOneRow)},
        {.config_battle_spawn = Replacement("battle_spawn", [](Json& rows) { rows[0]["unit_id"][0]["idx"] = 4321; }),
         .config_unit = Replacement("unit", repeatFirstRow),
         .config_skill = Replacement("skill", repeatFirstRow)},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Load(cases[i]);
        EXPECT_TRUE(snapshot() == packaged) << "case " << i;
    }
}

TEST_F(Loader, ABrokenDocumentNamesItsTableAndRow) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"unit[3].hp: expected a number", [&] { document["unit"][3]["hp"] = "plenty"; }},
        {"has no list hero_aura", [&] { document.erase("hero_aura"); }},
        {"purchase: more than one row has the key 1", [&] { document["purchase"][5]["purchase_id"] = 1; }},
        {"auto_popup: there is no stage with the index 999", [&] { document["auto_popup"][0]["off_stage"] = 999; }},
        {"auto_popup: there is no stage with the index -1",
         [&] {
             // Every popup of the type is changed, so the case does not depend on where those rows
             // stand in the table.
             for (Json& popup : document["auto_popup"]) {
                 if (popup["popup_type"] == ToInt(Enums::AutoPopup::StarterPackage)) popup["off_stage"] = -1;
             }
         }},
        {"dungeon_conqueror: level 77 has no waves", [&] { document["dungeon_conqueror"][0]["dungeon_idx"] = 77; }},
        {"trait_tree: trait 2 requires the unknown trait 50",
         [&] { document["trait_tree"][1]["require_trait_id"] = {50}; }},
    };
    // Each case starts from this copy; without it the damage would pile up and a table broken
    // earlier could raise the error instead.
    const Json intact = document;
    for (const auto& [message, damage] : cases) {
        document = intact;
        damage();
        EXPECT_THAT([&] { Load(); }, ThrowsMessage<ConfigError>(HasSubstr(message)));
    }
    EXPECT_THROW(GameConfig::InitConfig("{\"unit\": ["), ConfigError);
}

TEST_F(Loader, RowsAreFiledByTheirTablesRules) {
    Json repeatedCard = document["new_card"][0];
    repeatedCard["max_card_level"] = 3;
    document["new_card"].push_back(repeatedCard);
    document["hero"][1]["release"] = false;
    document["field_map"] = ParseJson(R"([{"field_map_idx": 5, "field_map_content": [[1], [2], [3]]}])");
    // With chapter 0 the row is filed under its index 900 only: FindStage gives null for it, and
    // it does not count as the highest Normal stage although it is last in the table.
    document["battle"].push_back({{"stage_idx", 900}, {"difficulty_idx", 1}, {"chapter_id", 0}, {"battle_id", 1}});
    Load();

    EXPECT_EQ(NewCardConfig::CardDict.front().second.max_card_level, 3);
    EXPECT_EQ(HeroConfig::GetHeroType(2), Enums::HeroType::Hero_Knight);
    // The rows of a map are stored in reverse order, so [1], [2], [3] comes out as 3, 2, 1.
    EXPECT_EQ(FieldMapConfig::FieldMapDict.at(5).field_map_content, (std::vector<std::vector<int>>{{3}, {2}, {1}}));
    EXPECT_EQ(BattleConfig::FindStage(BattleConfig::StageIndexDict.at(900).ToStage()), nullptr);
    EXPECT_EQ(BattleConfig::NormalMaxStage.chapter_id, 10);
}

TEST_F(Loader, TheShopProfileVersionAndItemTablesFileTheirRowsByTheirRules) {
    // A reference into document, so the row pushed below is loaded, and cosmetics.size() later
    // includes it.
    Json& cosmetics = document["profile_cosmetic"];
    cosmetics[0]["expiration_date"] = "";
    Json replacement = cosmetics[1];
    replacement["idx"] = cosmetics[0]["idx"];
    replacement["default_display"] = 7;
    cosmetics.push_back(replacement);
    document["purchase_package"].push_back({{"currency_package_id", 9}, {"purchase_ids", {1}}, {"time_limit", 24}});
    Json& items = document["purchase"][0]["items"];
    // A member left out of an item reads as 0: the first has no factor and the second no cnt.
    items = {{{"idx", 1}, {"cnt", 5}}, {{"idx", 50}, {"factor", 3}}};
    Json repeatedKind = document["item"][0];
    repeatedKind["item_type"] = 200;
    document["item"].push_back(repeatedKind);
    document["ver_check"] = {{{"config_ver", "first"}}, {{"config_ver", "second"}}};
    Load();

    const auto& firstCosmetic = ProfileCosmeticConfig::profileDict.front();
    EXPECT_EQ(firstCosmetic.first, cosmetics[0]["idx"]);
    EXPECT_EQ(firstCosmetic.second.expiration_date, DateTime::Max());
    EXPECT_EQ(firstCosmetic.second.default_display, 7) << "a repeated idx replaces the earlier row in its place";
    EXPECT_EQ(ProfileCosmeticConfig::profileDict.size(), cosmetics.size() - 1);
    EXPECT_FALSE(PurchasePackageConfig::PackageDict.contains(Enums::PackageType(9)));
    EXPECT_EQ(PurchaseConfig::ProductDict.front().second.items,
              (RewardList{{Enums::ItemIndex::Gold, 5, 0}, {Enums::ItemIndex::Diamond, 0, 3}}));
    EXPECT_EQ(ItemConfig::ItemDict.front().first, Enums::ItemIndex(repeatedKind["item_idx"].get<int>()));
    EXPECT_EQ(ItemConfig::ItemDict.front().second.item_type, Enums::ItemType::Hero);
    EXPECT_EQ(VersionConfig::versionConfigString, "first");

    // An empty table loads without error and leaves the former string, so "first" here is what the
    // load before it stored.
    document["ver_check"] = Json::array();
    Load();
    EXPECT_EQ(VersionConfig::versionConfigString, "first");
}

TEST(GameConfig, ComparesDottedVersionsAndChecksJson) {
    EXPECT_TRUE(GameConfig::VersionCheck("2.0.1", "2.0"));
    EXPECT_FALSE(GameConfig::VersionCheck("2.0", "2.0.0"));
    // Parts compare as numbers: 9 is below 10, although as text "1.9" would sort after "1.10".
    EXPECT_FALSE(GameConfig::VersionCheck("1.9", "1.10"));
    EXPECT_THROW(GameConfig::VersionCheck("1.x", "1.0"), std::invalid_argument);
    // 99 in the last part must not outweigh one step in the middle part.
    EXPECT_GT(GameConfig::GetVersionValue("1.10.0"), GameConfig::GetVersionValue("1.9.99"));

    std::string error;
    EXPECT_FALSE(GameConfig::ValidateJson("{\n\"a\" 1}", error));
    EXPECT_THAT(error, testing::EndsWith("at line 2, position 5"));
    EXPECT_TRUE(GameConfig::ValidateJson("[1]", error));
}

}  // namespace
}  // namespace bf
