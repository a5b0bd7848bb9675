// The senders of PollenEventController that report battles.
#include "config/dungeons/RaidConfig.h"
#include "core/Constants.h"
#include "data/player/PlayerDataArchive.h"
#include "services/analytics/Payloads.h"
#include "services/analytics/PollenEventController.h"
#include "services/publisher/TLManager.h"

namespace bf {
namespace {

using namespace analytics;
using Enums::Dungeon;
using Enums::GameMode;
using PlayData = PollenEventController::PlayData;
namespace Constants = BFR::Constants;

// Used by the level events of normal stages; SendStageAction names its modes differently.
const std::string kCampaignMode = "Main";

struct JsonLevelStarted_Extra1 {
    Json_Trait trait;
    BF_FIELDS(trait)
};

struct JsonLevelExtraStarted_Extra1 {
    std::string mode;
    Json_Trait trait;
    BF_FIELDS(mode, trait)
};

// A derived payload names its inherited fields again in its own BF_FIELDS. A field added to a base
// has to be added to these lists as well.
struct JsonLevelStarted_Extra2 : Json_UserData {
    BF_FIELDS(mode, level_id, account_level, collection_count, cards)
};

// The end of a dungeon level has the same payloads as the end of a stage.
struct JsonLevelFailed_Extra1 : PlayData {
    Json_Trait trait;
    BF_FIELDS(cards_used, skills_used, heroes_used, level_choices, trait)
};

// The base comes first in the braces that build this, as in VictoryJson: play data and trait, then
// the clear type.
struct JsonLevelCompleted_Extra1 : JsonLevelFailed_Extra1 {
    std::string clear_type;
    BF_FIELDS(clear_type, cards_used, skills_used, heroes_used, level_choices, trait)
};

/// Serves defeats as well.
struct JsonLevelCompleted_Extra2 : Json_UserData {
    BF_FIELDS(mode, level_id, cards, account_level, collection_count)
};

struct Json_SimpleUserData {
    std::string mode;
    std::string level_id;
    BF_FIELDS(mode, level_id)
};

// The part common to the three raid events. The later ones extend it, so that a start, its
// milestones and its result describe the raid in the same way.
struct Josn_Raid1 {
    std::string event_type;
    std::string event_name;
    std::string event_id;
    BF_FIELDS(event_type, event_name, event_id)
};

struct Json_Raid2 : Josn_Raid1 {
    std::string mileston_name;
    BF_FIELDS(event_type, event_name, event_id, mileston_name)
};

struct Json_Raid3 : Josn_Raid1 {
    std::string milestone_count;
    std::string completion_type;
    BF_FIELDS(event_type, event_name, event_id, milestone_count, completion_type)
};

struct Json_RaidResult {
    std::string reward_name;
    std::string reward_cnt;
    BF_FIELDS(reward_name, reward_cnt)
};

struct Json_RaidResultArray {
    std::vector<Json_RaidResult> rewards;
    BF_FIELDS(rewards)
};

bool IsNormal(const Stage& stage) { return stage.difficulty == Enums::StageDifficulty::Normal; }

// Pads both numbers to two digits: chapter 1, stage 5 gives "01-05", and chapter 12 stays "12".
std::string StageTag(const Stage& stage) { return fmt::format("{:02}-{:02}", stage.chapter_id, stage.stage_id); }

// Dungeons count from 1 in the tag, so the one whose enum value is 0 gives "D-1-3" at level 3.
std::string DungeonTag(Dungeon dungeon, int level) { return fmt::format("D-{}-{}", ToInt(dungeon) + 1, level); }

std::string DungeonMode(Dungeon dungeon) {
    switch (dungeon) {
        case Dungeon::GoldRush: return "Dungeon_Gold";
        case Dungeon::Conqueror: return "Dungeon_Conqueror";
        case Dungeon::Boss: return "Dungeon_Boss";
        case Dungeon::Raid: return "Raid";
        // A dungeon without a name of its own is reported with an empty mode.
        default: return "";
    }
}

int LevelCount(GameMode mode) {
    const auto& counts = PlayerDataArchive::Instance()->LevelCountDict;
    // A mode with no entry yet gets the default count of a fresh LevelCount, and looking it up
    // adds nothing to the player's data.
    return counts.contains(mode) ? counts.at(mode).level_count : PlayerDataArchive::LevelCount().level_count;
}

// Relies on each dungeon standing in GameMode one place after its own value: dungeon 0 reads the
// count of mode 1. A change to the order of either enum must keep that step.
int LevelCount(Dungeon dungeon) { return LevelCount(static_cast<GameMode>(ToInt(dungeon) + 1)); }

// For a stage the clear type tells how it was won; for a dungeon, LevelExtraCompleted passes the
// dungeon's mode in its place.
std::string VictoryJson(const PlayData& playData, const std::string& clearType) {
    return Constants::ToJson(JsonLevelCompleted_Extra1{{playData, CurrentTrait()}, clearType});
}

std::string DefeatJson(const PlayData& playData) {
    return Constants::ToJson(JsonLevelFailed_Extra1{playData, CurrentTrait()});
}

std::string PlayerAtEndJson(const std::string& mode, const std::string& levelId) {
    return Constants::ToJson(JsonLevelCompleted_Extra2{UserData(mode, levelId)});
}

// The level goes into the last payload of the event, whereas the raid events put their main
// payload into the one before it.
void TrackStageAction(const Json_SimpleUserData& level, const std::string& tag, int sec) {
    TLManager::TrackEvent("stage_action", tag, sec, 0, 0, "", Constants::ToJson(level));
}

Josn_Raid1 Raid(Enums::RaidBossType bossType) {
    // The name carries the raid count, so with a count of 7 it is "raid_battle_7". Start,
    // milestones and result share the name only as long as the count does not change between them;
    // the boss serves as the event's id.
    return {"raid_battle", fmt::format("raid_battle_{}", LevelCount(GameMode::RaidMode)), EnumName(bossType)};
}

std::string RaidRewardsJson(int level) {
    Json_RaidResultArray result;
    // A level missing from the config yields an empty list of rewards instead of an exception from
    // `at`.
    if (RaidConfig::BossDict.contains(level)) {
        for (const auto& item : RaidConfig::BossDict.at(level).clear_reward) {
            result.rewards.push_back({EnumName(static_cast<Enums::ItemIndex>(item.idx)), std::to_string(item.cnt)});
        }
    }
    return Constants::ToJson(result);
}

}  // namespace

// Copies the card field by field, because the payload spells its names in lower case and Json_Card
// does not.
PollenEventController::Json_PlayData_Cards_Used::Json_PlayData_Cards_Used(int unitId) {
    const Json_Card card = CardOf(unitId);
    name = card.Name;
    level = card.Level;
    ascension = card.Ascension;
    cards = card.Cards;
}

void PollenEventController::LevelStarted(const Stage& stage) {
    // Only stages of normal difficulty send level events, here and in the two senders below.
    // Actions within a stage are reported for the others too, by SendStageAction.
    if (!IsNormal(stage)) return;
    const std::string tag = StageTag(stage);
    // The count is only read here, as in the other senders, so whoever starts the level must have
    // raised it beforehand if the attempt is to be included.
    TLManager::TrackLevelStarted(tag, LevelCount(GameMode::NormalMode), 0,
                                 Constants::ToJson(JsonLevelStarted_Extra1{CurrentTrait()}), 0,
                                 Constants::ToJson(JsonLevelStarted_Extra2{UserData(kCampaignMode, tag)}));
}

void PollenEventController::LevelCompleted(const Stage& stage, bool isDefenceClear, const PlayData& playData) {
    if (!IsNormal(stage)) return;
    const std::string tag = StageTag(stage);
    // Anything but a defence clear is reported as a destroyer clear.
    const std::string clearType = isDefenceClear ? "stage_clear_defense" : "stage_clear_destroyer";
    TLManager::TrackLevelCompleted(tag, LevelCount(GameMode::NormalMode), 0, VictoryJson(playData, clearType), 0,
                                   PlayerAtEndJson(kCampaignMode, tag));
}

void PollenEventController::LevelFailed(const Stage& stage, const PlayData& playData) {
    if (!IsNormal(stage)) return;
    const std::string tag = StageTag(stage);
    // A defeat names the stage in its tag alone; its player data leaves the level empty.
    TLManager::TrackLevelFailed(tag, LevelCount(GameMode::NormalMode), 0, DefeatJson(playData), 0,
                                PlayerAtEndJson(kCampaignMode, ""));
}

void PollenEventController::LevelExtraStarted(Dungeon dungeon, int dungeon_level) {
    const JsonLevelExtraStarted_Extra1 payload{DungeonMode(dungeon), CurrentTrait()};
    // The count is the second argument here, but the third, after a zero, in the two calls that
    // end a dungeon level.
    TLManager::TrackLevelExtraStarted(DungeonTag(dungeon, dungeon_level), LevelCount(dungeon),
                                      Constants::ToJson(payload), "");
}

void PollenEventController::LevelExtraCompleted(Dungeon dungeon, int dungeon_level, const PlayData& playData) {
    const std::string tag = DungeonTag(dungeon, dungeon_level);
    const std::string mode = DungeonMode(dungeon);
    TLManager::TrackLevelExtraCompleted(tag, 0, LevelCount(dungeon), VictoryJson(playData, mode),
                                        PlayerAtEndJson(mode, tag));
}

void PollenEventController::LevelExtraFailed(Dungeon dungeon, int dungeon_level, const PlayData& playData) {
    const std::string tag = DungeonTag(dungeon, dungeon_level);
    // Unlike a lost stage, a lost dungeon level is named in the player data as well as in the tag.
    TLManager::TrackLevelExtraFailed(tag, 0, LevelCount(dungeon), DefeatJson(playData),
                                     PlayerAtEndJson(DungeonMode(dungeon), tag));
}

void PollenEventController::SendStageAction(const Stage& stage, const std::string& tag, int sec) {
    const bool normal = IsNormal(stage);
    // The prefix keeps the two difficulties apart, as StageTag leaves the difficulty out: chapter
    // 1, stage 5 becomes "N-01-05" or "H-01-05". Any difficulty other than normal is sent as hard.
    TrackStageAction({normal ? "NormalMode" : "HardMode", (normal ? "N-" : "H-") + StageTag(stage)}, tag, sec);
}

void PollenEventController::SendStageAction(Dungeon dungeon, int level, const std::string& tag, int sec) {
    TrackStageAction({DungeonMode(dungeon), DungeonTag(dungeon, level)}, tag, sec);
}

void PollenEventController::RaidStarted(Enums::RaidBossType bossType) {
    TLManager::TrackEvent("event_started", "", 0, 0, 0, Constants::ToJson(Raid(bossType)), "");
}

void PollenEventController::RaidLevel(Enums::RaidBossType bossType, int level) {
    // The wave is the level as given, so level 4 is reported as "wave_4".
    const Json_Raid2 milestone{Raid(bossType), fmt::format("wave_{}", level)};
    TLManager::TrackEvent("event_milestone", "", 0, 0, 0, Constants::ToJson(milestone), "");
}

void PollenEventController::RaidCompleted(Enums::RaidBossType bossType, int level, RaidCompletionType completion_type,
                                          bool enter_gold) {
    const Json_Raid3 result{Raid(bossType), std::to_string(level), EnumName(completion_type)};
    // Rewards are listed only for a raid that was neither given up nor entered with `enter_gold`
    // set; otherwise the last payload is an empty string, not an empty list.
    const bool rewarded = completion_type != RaidCompletionType::give_up && !enter_gold;
    TLManager::TrackEvent("event_result", "", 0, 0, 0, Constants::ToJson(result),
                          rewarded ? RaidRewardsJson(level) : "");
}

}  // namespace bf
