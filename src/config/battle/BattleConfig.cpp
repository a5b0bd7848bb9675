/*
 * Builds two look-ups over the stage rows, one by difficulty, chapter and number and one by stage
 * index, each with its own copy of the record. Remote patches are merged before either copy is
 * stored, so both agree. Look-ups by Stage go through FindStage, and GetStage turns its null into
 * an exception.
 */
#include "config/battle/BattleConfig.h"

#include <algorithm>

#include "config/TableFill.h"
#include "support/collections/Lists.h"

namespace bf {

namespace {

using Enums::StageDifficulty;

// The castle columns are filled by position, so their order must follow the members of Castle.
BattleConfig::Battle MakeBattle(const BattleConfig::ResponseBattle& row) {
    return {
        .stage_idx = row.stage_idx,
        .difficulty_idx = row.difficulty_idx,
        .chapter_id = row.chapter_id,
        .battle_id = row.battle_id,
        .difficulty_text = row.difficulty_text == 1,
        .state_multiple = row.state_multiple,
        .stage_type = row.stage_type,
        .stage_type_value = row.stage_type_value,
        .field_map_idx = row.field_map_idx,
        .field_type = row.field_type,
        .boss_id = row.boss_id,
        .castle = {row.castle_type, row.castle_tower, row.hp, row.atk, row.atk_speed, row.atk_range, row.factor_1,
                   row.factor_2},
        .auto_reward = row.auto_reward,
        .clear_reward_item_idx = row.clear_reward_item_idx,
        .battle_reward_item_idx = row.battle_reward_item_idx,
        .gold_ads_reward = row.gold_ads_reward,
        .enemy_unit_id = row.enemy_unit_id,
        .random_tip = row.random_tip,
        .stage_tip = row.stage_tip,
    };
}

}  // namespace

void BattleConfig::Battle::SetRemoteConfig(const ResponseRemoteConfig& remote) {
    difficulty_text = remote.difficulty_text == 1;
    state_multiple = remote.state_multiple;
}

Stage BattleConfig::Battle::ToStage() const {
    return {static_cast<StageDifficulty>(difficulty_idx), chapter_id, battle_id};
}

void BattleConfig::SetConfig(const std::vector<ResponseBattle>& rows,
                             const std::vector<ResponseRemoteConfig>& remoteRows) {
    StageDict.clear();
    StageIndexDict.clear();
    HighestChapter = 0;
    for (const auto& row : rows) {
        auto battle = MakeBattle(row);
        // A patch is matched by difficulty, chapter and number; its stage_idx is not compared.
        const auto* remote = FindIf(remoteRows, [&](const ResponseRemoteConfig& patch) {
            return patch.difficulty_idx == row.difficulty_idx && patch.chapter_id == row.chapter_id &&
                   patch.battle_id == row.battle_id;
        });
        if (remote) battle.SetRemoteConfig(*remote);
        HighestChapter = std::max(HighestChapter, row.chapter_id);
        StageDict[battle.ToStage().difficulty][row.chapter_id].Set(row.battle_id, battle);
        // The record is moved from here, so this must stay the last use of it.
        AddUnique(StageIndexDict, row.stage_idx, std::move(battle));
    }
    // Chapter 0 is reachable by stage index only.
    for (auto difficulty : {StageDifficulty::Normal, StageDifficulty::Hard}) StageDict.at(difficulty).erase(0);

    const auto& chapters = StageDict.at(StageDifficulty::Normal);
    // The counts double as the last keys, so chapters and stages must be numbered from 1 without
    // gaps: chapters 1 to 3 with ten stages in the third give 3-10. A chapter 0 left in the table
    // would make the count 4.
    NormalMaxStage = {StageDifficulty::Normal, Count(chapters), Count(chapters.at(Count(chapters)))};
}

// An unknown difficulty or chapter ends in null just like an unknown number. The pointer leads
// into StageDict, which SetConfig clears.
const BattleConfig::Battle* BattleConfig::FindStage(const Stage& stage) {
    const auto* chapters = StageDict.Find(stage.difficulty);
    const auto* stages = chapters ? chapters->Find(stage.chapter_id) : nullptr;
    return stages ? stages->Find(stage.stage_id) : nullptr;
}

const BattleConfig::Battle& BattleConfig::GetStage(const Stage& stage) {
    if (const auto* battle = FindStage(stage)) return *battle;
    throw std::out_of_range(
        fmt::format("there is no {} stage {}-{}", EnumName(stage.difficulty), stage.chapter_id, stage.stage_id));
}

int BattleConfig::GetStageIndex(StageDifficulty difficulty, int chapter, int stage) {
    return GetStage({difficulty, chapter, stage}).stage_idx;
}

// Reads the hard label, not the difficulty, so a Normal stage can count as hard.
bool BattleConfig::IsStageHard(const Stage& stage) { return GetStage(stage).difficulty_text; }

// The difficulty of the row found is dropped: the index of Hard 2-5 gives Normal 2-5.
Stage BattleConfig::NormalStageAt(int stage_idx) {
    const auto* battle = StageIndexDict.Find(stage_idx);
    if (!battle) throw std::out_of_range(fmt::format("there is no stage with the index {}", stage_idx));
    return {StageDifficulty::Normal, battle->chapter_id, battle->battle_id};
}

}  // namespace bf
