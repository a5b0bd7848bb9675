/*
 * Loads a JSON design document into the static config tables, with optional remote overrides for
 * units, skills, stages and waves. InitConfig parses the text, and Fill reads the named lists and
 * hands them to a table's SetConfig. A fault in the document itself ends the load with a
 * ConfigError, while a fault in an override is logged and the packaged rows are used. CheckColumns
 * runs the same load with the shared survey pointer set, which makes ReadRows record column names
 * as well. The version helpers and ValidateJson stand apart and touch no table.
 */
#include "config/GameConfig.h"

#include <algorithm>
#include <array>
#include <set>

#include "config/account/AccountConfig.h"
#include "config/account/ProfileCosmeticConfig.h"
#include "config/account/VersionConfig.h"
#include "config/battle/BattleConfig.h"
#include "config/battle/BattleSpawnConfig.h"
#include "config/battle/FieldMapConfig.h"
#include "config/battle/GimmickConfig.h"
#include "config/battle/NeedXpLvConfig.h"
#include "config/battle/NewChoiceConfig_AB.h"
#include "config/castle/CastleConfig.h"
#include "config/castle/CastleUniqueUpgradeConfig.h"
#include "config/castle/CastleUpgradeConfig.h"
#include "config/dungeons/DungeonBossConfig.h"
#include "config/dungeons/DungeonConquerorConfig.h"
#include "config/dungeons/DungeonGoldConfig.h"
#include "config/dungeons/RaidConfig.h"
#include "config/heroes/HeroAuraConfig.h"
#include "config/heroes/HeroConfig.h"
#include "config/heroes/HeroControllerConfig.h"
#include "config/heroes/HeroTraitConfig.h"
#include "config/heroes/HeroUpgradeConfig.h"
#include "config/passes/ChapterPassConfig.h"
#include "config/passes/SeasonPassConfig.h"
#include "config/passes/SeasonPassTypeConfig.h"
#include "config/quests/AchievementConfig.h"
#include "config/quests/ChallengeAttendanceConfig.h"
#include "config/quests/ChallengeDailyWeeklyQuestConfig.h"
#include "config/quests/ChallengeDailyWeeklyRewardConfig.h"
#include "config/quests/ChallengeSpecificConfig.h"
#include "config/quests/ChallengeTypeConfig.h"
#include "config/rewards/CollectionConfig.h"
#include "config/rewards/ItemConfig.h"
#include "config/rewards/NewDropConfig.h"
#include "config/rewards/RouletteConfig.h"
#include "config/shop/AdsControllerConfig.h"
#include "config/shop/AutoPopupConfig.h"
#include "config/shop/DailyShopConfig.h"
#include "config/shop/PurchaseConfig.h"
#include "config/shop/PurchasePackageConfig.h"
#include "config/skills/SkillConfig.h"
#include "config/skills/SkillUpgradeConfig.h"
#include "config/traits/NewTraitConfig.h"
#include "config/traits/TraitConfig.h"
#include "config/traits/TraitTreeConfig.h"
#include "config/units/GetBonusConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/PromotionConfig.h"
#include "config/units/UnitConfig.h"
#include "platform/Files.h"
#include "services/publisher/Tessaline.h"
#include "services/publisher/TessalineGameConfig.h"
#include "support/content/ContentPath.h"
#include "support/log/Log.h"
#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace bf {

namespace {

// A syntax error is rethrown as ConfigError, so that callers of InitConfig can treat it like a
// fault in a table.
Json Parse(const std::string& text) {
    try {
        return ParseJson(text);
    } catch (const RecordError& error) {
        throw ConfigError(fmt::format("The design document is not JSON: {}", error.what()));
    }
}

/// The columns of a document's tables beside those that the game reads, gathered as the tables are read: the reader
/// leaves a column that no field names aside and a field that no column names at its initial value, so a column whose
/// name a designer misspelt would be read as nothing, unseen. A column is named by its table and the columns above
/// it, as in "purchase.items.cnt".
class ColumnSurvey {
public:
    template <class T>
    void Walk(const Json& json, const std::string& path) {
        using namespace record_detail;
        // A type that reads itself has no list of fields to compare with, so nothing inside it is
        // surveyed.
        if constexpr (requires(T value) { value.ReadFrom(json); }) {
            return;
        } else if constexpr (Record<T>) {
            if (!json.is_object()) return;
            const auto& names = NamesOf<T>();
            for (const auto& [column, value] : json.items()) {
                (std::ranges::find(names, column) != names.end() ? read : unread).insert(path + "." + column);
            }
            // NamesOf and Fields must list the members in the same order: the comma fold runs left
            // to right and advances the name once per field to pair them. The empty T only
            // supplies the field types.
            auto name = names.begin();
            std::apply([&](const auto&... field) { (WalkField(field, json, path + "." + *name++), ...); },
                       T{}.Fields());
        } else if constexpr (Optional<T>) {
            Walk<typename T::value_type>(json, path);
        } else if constexpr (Shared<T>) {
            Walk<typename T::element_type>(json, path);
        } else if constexpr (List<T> || Map<T>) {
            // Elements share the path of their container, so a column is judged for the table as a
            // whole and not row by row. Iterating over a JSON object yields its values, which are
            // what a map's walk needs.
            if (!json.is_structured()) return;
            for (const Json& element : json) {
                if constexpr (List<T>) {
                    Walk<typename T::value_type>(element, path);
                } else {
                    Walk<typename T::mapped_type>(element, path);
                }
            }
        }
    }

    /// The columns that the game does not read, then those that it reads and no row has, each by name.
    std::vector<std::string> Findings() const {
        // A column that one row out of ten has is in the read set and goes unreported. The sets
        // also sort the names and drop repeats.
        std::vector<std::string> findings;
        for (const auto& column : unread) findings.push_back(column + ": the game reads no column of that name");
        for (const auto& column : expected) {
            if (!read.contains(column)) findings.push_back(column + ": no row has this column that the game reads");
        }
        return findings;
    }

private:
    template <class Field>
    void WalkField(const Field&, const Json& row, const std::string& path) {
        // Noted before the lookup, so that a column absent from every row is still known to be
        // wanted. A nested record is entered only where a row has it, so its own columns are
        // expected only then.
        expected.insert(path);
        // The column's name is the last part of the path: purchase.items.cnt gives cnt.
        const auto member = row.find(path.substr(path.rfind('.') + 1));
        if (member != row.end()) Walk<Field>(*member, path);
    }

    std::set<std::string> read, unread, expected;
};

/// The survey of the check that is running, if one is.
ColumnSurvey* survey = nullptr;

template <class Rows>
Rows ReadRows(const Json& document, const char* key) {
    const auto list = document.find(key);
    if (list == document.end() || !list->is_array())
        throw ConfigError(fmt::format("The design document has no list {}", key));
    try {
        auto rows = FromJson<Rows>(*list);
        // The walk follows a successful read, so the survey sees only lists that fit their row
        // type.
        if (survey) survey->Walk<Rows>(*list, key);
        return rows;
    } catch (const RecordError& error) {
        throw ConfigError(error.Inside(key).what());
    }
}

/// Runs a table's fill and names the table in whatever goes wrong.
void Named(const char* table, const std::function<void()>& fill) {
    try {
        fill();
    } catch (const ConfigError&) {
        // Passes unchanged, as ReadRows has already put the key in the message. This clause must
        // stand before the next, which would catch a ConfigError too and prefix it again.
        throw;
    } catch (const std::exception& error) {
        throw ConfigError(fmt::format("{}: {}", table, error.what()));
    }
}

/// Hands a table's `SetConfig` the lists under `keys`, one per parameter.
template <class... Rows, class... Keys>
void Fill(const Json& document, void (*setConfig)(const Rows&...), Keys... keys) {
    // The two packs expand together, so the first key feeds the first parameter. The lists are all
    // read before setConfig runs, so an unreadable one leaves the table untouched. When setConfig
    // itself fails, the message carries the first key, whichever list was at fault.
    Named(std::array{keys...}.front(), [&] { setConfig(ReadRows<Rows>(document, keys)...); });
}

// An empty JSON object counts as no override, as empty text does, and so causes no warning.
bool IsOverride(const std::string& remote) { return !remote.empty() && remote != "{}"; }

/// False when the packaged table is needed: there is no override, or it is unusable.
bool TryOverride(const std::string& remote, const char* title, const std::function<void(const Json&)>& fill) {
    if (!IsOverride(remote)) return false;
    try {
        fill(Parse(remote));
        return true;
    } catch (const std::exception& error) {
        // The exception ends here, so a bad override does not stop the load. The fill may already
        // have changed the table by then, and it is for the caller to fill it again.
        log::Warn("{} Config Data Has Error! {}", title, error.what());
        return false;
    }
}

/// The other tables and the player's record name the packaged ids, so an override may add rows but not drop any.
template <class Key, class Row>
void RequireKeys(const OrderedMap<Key, Row>& table, const std::vector<Key>& keys) {
    for (const auto key : keys) {
        if (!table.contains(key)) throw ConfigError(fmt::format("id {} is missing", static_cast<int>(key)));
    }
}

/// Fills a table that a remote list can replace whole.
template <class Rows, class Table>
void FillReplaceable(const Json& document, void (*setConfig)(const Rows&), const char* key, const Table& table,
                     const std::string& remote, const char* title) {
    Fill(document, setConfig, key);
    // Taken before the override runs, because setConfig changes the very table that is checked.
    // With packaged ids 1, 2 and 3, an override with 1, 2 and 4 is refused for lacking 3, and one
    // with 1 to 4 is accepted.
    const auto packagedIds = table.Keys();
    const bool isReplaced = TryOverride(remote, title, [&](const Json& replacement) {
        Fill(replacement, setConfig, key);
        RequireKeys(table, packagedIds);
    });
    // A refused override may have got as far as replacing the rows, so the packaged ones are put
    // back. Without an override the first fill still stands.
    if (IsOverride(remote) && !isReplaced) Fill(document, setConfig, key);
}

void FillStages(const Json& document, const std::string& remote) {
    // Read outside TryOverride, because a fault in the packaged stages must end the load. The
    // patch does not replace these rows; SetConfig receives both, and the patch has a row type of
    // its own.
    const auto rows = ReadRows<std::vector<BattleConfig::ResponseBattle>>(document, "battle");
    const bool isPatched = TryOverride(remote, "Battle", [&](const Json& patch) {
        BattleConfig::SetConfig(rows, ReadRows<std::vector<BattleConfig::ResponseRemoteConfig>>(patch, "battle"));
    });
    if (!isPatched) Named("battle", [&] { BattleConfig::SetConfig(rows); });
}

// A single unit that the unit table lacks throws, and so refuses the whole override of the waves.
// Stages of chapter 0 are not checked.
void RequirePlayableWaves() {
    for (const auto& [index, battle] : BattleConfig::StageIndexDict) {
        if (battle.chapter_id == 0) continue;
        for (const auto& wave : BattleSpawnConfig::GetWave(battle.ToStage())) {
            for (const auto& unit : wave.unit_idx) RequireKeys(UnitConfig::UnitDict, {unit.idx});
        }
    }
}

void FillWaves(const Json& document, const std::string& remote) {
    const bool isReplaced = TryOverride(remote, "Battle Spawn", [](const Json& replacement) {
        Fill(replacement, BattleSpawnConfig::SetConfig, "battle_spawn");
        RequirePlayableWaves();
    });
    // Serves both when there was no override and when one failed, in which case it overwrites what
    // that one left behind.
    if (!isReplaced) Fill(document, BattleSpawnConfig::SetConfig, "battle_spawn");
}

/// First, because the dungeons need the units and levels, and the quests and popups need the stages.
void FillBattleTables(const Json& document, const TessalineGameConfig& remote) {
    Fill(document, NeedXpLvConfig::SetConfig, "need_xp_lv");
    FillReplaceable(document, UnitConfig::SetConfig, "unit", UnitConfig::UnitDict, remote.config_unit, "Unit");
    FillReplaceable(document, SkillConfig::SetConfig, "skill", SkillConfig::SkillDict, remote.config_skill, "Skill");
    FillStages(document, remote.config_battle);
    // Must follow the units and the stages, since the check of an override looks up both tables.
    FillWaves(document, remote.config_battle_spawn);
    // The keys stand in the order of SetConfig's parameters; swapping two would read a list as the
    // wrong type of row.
    Fill(document, NewChoiceConfig_AB::SetConfig, "choice_all", "choice_tier_weight", "choice_composition");
    Fill(document, GimmickConfig::SetConfig, "gimmick_status");
    Fill(document, FieldMapConfig::SetConfig, "field_map");
    Fill(document, DungeonConquerorConfig::SetConfig, "dungeon_conqueror", "dungeon_conqueror_spawn");
    Fill(document, DungeonGoldConfig::SetConfig, "dungeon_gold");
    Fill(document, DungeonBossConfig::SetConfig, "dungeon_boss");
    Fill(document, RaidConfig::SetConfig, "raid_stage", "raid_boss", "raid_spawn", "raid_rank_reward");
}

// The tables from here on take no override, so a fault in one of them leaves InitConfig as a
// ConfigError.
void FillGrowthTables(const Json& document) {
    Fill(document, NewCardConfig::SetConfig, "new_card");
    Fill(document, PromotionConfig::SetConfig, "promotion");
    Fill(document, HeroConfig::SetConfig, "hero");
    Fill(document, HeroUpgradeConfig::SetConfig, "hero_upgrade");
    Fill(document, HeroTraitConfig::SetConfig, "hero_trait");
    Fill(document, HeroAuraConfig::SetConfig, "hero_aura");
    Fill(document, HeroControllerConfig::SetConfig, "hero_controller");
    Fill(document, SkillUpgradeConfig::SetConfig, "skill_upgrade");
    Fill(document, GetBonusConfig::SetConfig, "get_bonus_unit", "get_bonus_hero", "get_bonus_skill");
    Fill(document, TraitConfig::SetConfig, "trait");
    Fill(document, TraitTreeConfig::SetConfig, "trait_tree");
    Fill(document, NewTraitConfig::SetConfig, "trait_new");
    Fill(document, CastleConfig::SetConfig, "castle");
    Fill(document, CastleUpgradeConfig::SetConfig, "castle_upgrade");
    Fill(document, CastleUniqueUpgradeConfig::SetConfig, "castle_upgrade_unique");
    Fill(document, AccountConfig::SetConfig, "account_get_xp", "account_level");
    Fill(document, ProfileCosmeticConfig::SetConfig, "profile_cosmetic");
}

void FillShopTables(const Json& document) {
    Fill(document, ItemConfig::SetConfig, "item");
    Fill(document, PurchaseConfig::SetConfig, "purchase");
    Fill(document, PurchasePackageConfig::SetConfig, "purchase_package");
    Fill(document, DailyShopConfig::SetConfig, "daily_shop");
    Fill(document, AdsControllerConfig::SetConfig, "ads_controller");
    Fill(document, AutoPopupConfig::SetConfig, "auto_popup");
}

void FillEventTables(const Json& document) {
    Fill(document, AchievementConfig::SetConfig, "achievement", "achievement_hard");
    Fill(document, ChallengeTypeConfig::SetConfig, "challenge_type");
    Fill(document, ChallengeSpecificConfig::SetConfig, "challenge_specific");
    Fill(document, ChallengeAttendanceConfig::SetConfig, "challenge_attendance");
    Fill(document, ChallengeDailyWeeklyQuestConfig::SetConfig, "challenge_daily_weekly_quest");
    Fill(document, ChallengeDailyWeeklyRewardConfig::SetConfig, "challenge_daily_weekly_reward");
    // Messages and survey findings call this table stage_pass, after its key in the document.
    Fill(document, ChapterPassConfig::SetConfig, "stage_pass");
    Fill(document, SeasonPassConfig::SetConfig, "season_pass_specific");
    Fill(document, SeasonPassTypeConfig::SetConfig, "season_pass_type");
    Fill(document, CollectionConfig::SetConfig, "collection_item", "collection_book", "collection_season",
         "collection_mission");
    Fill(document, NewDropConfig::SetConfig, "new_drop_type", "new_drop_group", "new_drops", "drop_guaranteed");
    Fill(document, RouletteConfig::SetConfig, "roulette_change");
}

// Turns 1.12.3 into 1, 12 and 3. A part that is not a whole number, as in 1.x, throws
// std::invalid_argument and not ConfigError.
std::vector<int> VersionParts(const std::string& version) {
    std::vector<int> parts;
    for (const auto text : Split(version, '.')) {
        const auto part = ParseNumber<int>(text);
        if (!part) throw std::invalid_argument(fmt::format("\"{}\" is not a dotted version", version));
        parts.push_back(*part);
    }
    return parts;
}

}  // namespace

std::string GameConfig::PackagedDocument() {
    const auto path = ContentPath("design.json");
    auto text = platform::ReadFileIfPresent(path);
    if (!text) throw ConfigError(fmt::format("The design document {} is missing", path));
    return std::move(*text);
}

void GameConfig::InitConfig(const std::string& configText) { InitConfig(configText, Tessaline::gameConfig()); }

void GameConfig::InitConfig(const std::string& configText, const TessalineGameConfig& overrides) {
    // Malformed text throws before any table is touched. A later fault leaves the earlier tables
    // filled from this document and the later ones as they were, so after an exception the tables
    // may not match each other.
    const auto document = Parse(configText);
    Fill(document, VersionConfig::SetConfig, "ver_check");
    FillBattleTables(document, overrides);
    FillGrowthTables(document);
    FillShopTables(document);
    FillEventTables(document);
}

std::vector<std::string> GameConfig::CheckColumns(const std::string& configText) {
    ColumnSurvey columns;
    // The destructor clears the pointer even when InitConfig throws; otherwise it would outlive
    // the survey it points to, and the next load would write through it. The pointer is shared, so
    // two checks must not overlap.
    const struct Surveying {
        explicit Surveying(ColumnSurvey& running) { survey = &running; }
        ~Surveying() { survey = nullptr; }
    } surveying{columns};
    // This is a real load, so a check replaces whatever the static tables held before.
    InitConfig(configText, {});
    return columns.Findings();
}

bool GameConfig::VersionCheck(const std::string& version1, const std::string& version2) {
    auto first = VersionParts(version1);
    auto second = VersionParts(version2);
    // Missing parts count as 0, so 1.2 and 1.2.0 are equal and neither is newer. Parts compare as
    // numbers from the left, which makes 1.10 newer than 1.9.
    const auto length = std::max(first.size(), second.size());
    first.resize(length);
    second.resize(length);
    return first > second;
}

double GameConfig::GetVersionValue(const std::string& version) {
    double value = 0;
    double weight = 1e12;
    for (int part : VersionParts(version)) {
        // Each part weighs about a thousandth of the one before, so 1.2.3 gives roughly
        // 1.002003e12. The order holds only while the parts after the first stay below 1000, since
        // 1.1000 would reach 2.0.
        value += part * weight;
        weight *= 0.001f;
    }
    log::Info("Version Check : {} -- {}", version, value);
    return value;
}

bool GameConfig::ValidateJson(const std::string& json, std::string& error) {
    // The result is read from this text, so an old message must go before parsing starts.
    error.clear();
    try {
        std::ignore = Json::parse(json);
    } catch (const Json::parse_error& failure) {
        const auto lines = Split(std::string_view(json).substr(0, failure.byte), '\n');
        error =
            fmt::format("JSON Error: {} at line {}, position {}", failure.what(), lines.size(), lines.back().size());
    }
    return error.empty();
}

}  // namespace bf
