/*
 * Holds the progress on each campaign stage and answers which stages are played, cleared or next.
 * SetData builds both dictionaries from the battle tables and lays the saved rows over them; rows
 * for stages that the tables lack are set aside and handed back when the record is written. The
 * StageData methods change one stage but reach the archive through its singleton, for the energy
 * total and the unit unlocks, so the order in which they set flags and read totals matters. Their
 * changes queue both record keys for saving.
 */
#include "data/stage/StageDataArchive.h"

#include <algorithm>
#include <utility>

#include "config/battle/BattleConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "services/analytics/PollenEventController.h"

namespace bf {
namespace {

using Enums::StageDifficulty;
using StageData = StageDataArchive::StageData;
using StageRows = std::vector<StageDataArchive::ResponseStageData>;

void MarkStagesDirty() {
    BFNetworkManager::PrepareForSave(StageDataArchive::dbkey);
    BFNetworkManager::PrepareForSave(StageDataArchive::dbkey_hard);
}

const BattleConfig::Battle& BattleOf(const StageData& stage) {
    return BattleConfig::GetStage({stage.difficulty, stage.chapter_idx, stage.stage_idx});
}

bool IsEnergy(const ItemCount& item) { return item.Kind() == Enums::ItemIndex::Energy; }

// Counts the energy items of the first-clear reward and ignores the rest: 5 energy and 100 of
// another item give 5.
int FirstClearEnergy(const StageData& stage) {
    int energy = 0;
    for (const ItemCount& item : BattleOf(stage).clear_reward_item_idx) energy += IsEnergy(item) ? item.cnt : 0;
    return energy;
}

// Goes through all units rather than those of one stage, so a single call catches up with every
// stage played so far. It reads the played flags from the archive, which must therefore be set
// before the call.
void UnlockUnitsOfPlayedStages() {
    const auto units = UnitDataArchive::Instance();
    for (const auto& [id, unit] : UnitConfig::UnitDict) {
        if (!unit.unlock_stage || !StageDataArchive::Instance()->IsStagePlayed(*unit.unlock_stage)) continue;
        // The roster may have no entry for a configured unit type; such a unit is passed over.
        if (auto* owned = units->UnitDict.Find(unit.unit_type)) owned->Unlock();
    }
}

StageRows RowsOf(const StageDataArchive::Chapters& chapters) {
    StageRows rows;
    for (const auto& [chapter, stages] : chapters) {
        for (const auto& [number, stage] : stages) {
            // Chapter and stage number come from the dictionary keys, the difficulty from the
            // stage itself.
            rows.push_back({static_cast<int>(stage.difficulty), chapter, number, stage.isClear.Value(), stage.isPlayed,
                            stage.isReceivedReward});
        }
    }
    return rows;
}

}  // namespace

// Later battles on the stage return at once and queue no save.
void StageData::PlayedStage() {
    if (isPlayed) return;
    // Must precede the unlocking, which asks the archive whether this stage is played; the other
    // way round, its units would stay locked.
    isPlayed = true;
    UnlockUnitsOfPlayedStages();
    MarkStagesDirty();
}

// Records the win without paying for it. The reward waits for ReceiveOneTimeReward, while the
// played flag and the best index are raised by PlayedStage and SetBestStageIndex.
void StageData::ClearStage() {
    // Read before the flag changes, so that a first win reports the total without this stage. With
    // 30 energy from earlier stages and 5 here, the event gets 5 and 30; read afterwards, the
    // total would be 35.
    const int energyReserve = StageDataArchive::Instance()->GetEnergyRewardCnt();
    if (!isClear.Value()) isClear.SetValue(true);
    if (!isReceivedReward) {
        for (const ItemCount& item : BattleOf(*this).clear_reward_item_idx) {
            if (IsEnergy(item)) PollenEventController::EnergyReserveIncome(item.cnt, energyReserve);
        }
    }
    MarkStagesDirty();
}

RewardList StageData::ReceiveOneTimeReward() {
    if (!isClear.Value() || isReceivedReward) return {};
    // Set before anything is granted, so a repeated call returns an empty list instead of paying
    // twice.
    isReceivedReward = true;
    // The stage is cleared by now, so its own energy is part of this total: 35 where ClearStage
    // reported 30.
    const int energyReserve = StageDataArchive::Instance()->GetEnergyRewardCnt();
    // Converted once, and the same list is granted and returned, so the caller can show exactly
    // what was paid.
    auto rewards = NewCardConfig::RepairsReward_ToUnitCard(BattleOf(*this).clear_reward_item_idx);
    for (const ItemCount& item : rewards) {
        if (IsEnergy(item)) PollenEventController::EnergyReserveOutcome(item.cnt, energyReserve);
        ItemConfig::ReceiveReward(item, "stage_clear_reward");
    }
    MarkStagesDirty();
    return rewards;
}

RewardList StageData::GetRepetitionReward(int multiple) const {
    RewardList rewards;
    for (const auto& item : BattleOf(*this).battle_reward_item_idx) {
        // The count is multiplied before the conversion to unit cards, and the factor is passed on
        // unchanged: 20 of an item with a multiple of 3 become 60.
        rewards.push_back({item.idx, multiple * item.cnt, item.factor});
    }
    return NewCardConfig::RepairsReward_ToUnitCard(rewards);
}

bool StageDataArchive::SetData(const StageRows& rows, const StageRows& hardRows) {
    StageDict.clear();
    HardStageDict.clear();
    // Rows set aside by an earlier load must go too, or they would be written into the record
    // loaded now.
    laterStages.Clear();
    laterHardStages.Clear();
    BestStageIndex_Normal = BestStageIndex_Hard = 0;
    const auto isDamaged = [](const ResponseStageData& row) { return row.chapter_idx == 0; };
    // Both lists are checked before either is loaded, so a damaged Hard row cannot leave Normal
    // half of a loaded archive.
    if (std::ranges::any_of(rows, isDamaged) || std::ranges::any_of(hardRows, isDamaged)) return false;
    LoadDifficulty(StageDifficulty::Normal, rows);
    LoadDifficulty(StageDifficulty::Hard, hardRows);
    return true;
}

/// A row's list decides its difficulty: older rows do not name one.
void StageDataArchive::LoadDifficulty(StageDifficulty difficulty, const StageRows& rows) {
    // All configured stages get their entry first, because GetStageData below finds existing
    // entries and creates none.
    for (const auto& [chapter, battles] : BattleConfig::StageDict.at(difficulty)) {
        for (const auto& [number, battle] : battles) {
            StageData& stage = TotalStageDict(difficulty)[chapter][number];
            stage.difficulty = difficulty;
            stage.chapter_idx = chapter;
            stage.stage_idx = number;
        }
    }
    for (const ResponseStageData& row : rows) {
        const Stage which{difficulty, row.chapter_idx, row.stage_idx};
        StageData* stage = GetStageData(which);
        // The progress of a stage that the tables lack is kept as it came, so that saving does not
        // erase it.
        if (!stage) {
            (difficulty == StageDifficulty::Normal ? laterStages : laterHardStages).Keep(row);
            continue;
        }
        stage->isClear.SetValue(row.isClear);
        stage->isPlayed = row.isPlayed;
        stage->isReceivedReward = row.isReceivedReward;
        if (!row.isClear) continue;
        stage->PlayedStage();  // Older rows lack the played flag.
        // Raises the index without SetBestStageIndex, so loading old victories does not renew the
        // challenges.
        RaiseBestIndex(which);
    }
}

// Each difficulty has its own set-aside rows, so they return to the list they came from.
StageRows StageDataArchive::GetResponseStageData() const { return laterStages.After(RowsOf(StageDict)); }
StageRows StageDataArchive::GetResponseHardStageData() const { return laterHardStages.After(RowsOf(HardStageDict)); }

StageDataArchive::Chapters& StageDataArchive::TotalStageDict(StageDifficulty difficulty) {
    return difficulty == StageDifficulty::Normal ? StageDict : HardStageDict;
}

const StageDataArchive::Chapters& StageDataArchive::TotalStageDict(StageDifficulty difficulty) const {
    return difficulty == StageDifficulty::Normal ? StageDict : HardStageDict;
}

const StageData* StageDataArchive::GetStageData(const Stage& stage) const {
    // TotalStageDict answers with the Hard stages for anything but Normal, so other difficulties
    // must be turned away here.
    if (stage.difficulty != StageDifficulty::Normal && stage.difficulty != StageDifficulty::Hard) return nullptr;
    const auto* stages = TotalStageDict(stage.difficulty).Find(stage.chapter_id);
    return stages ? stages->Find(stage.stage_id) : nullptr;
}

StageData* StageDataArchive::GetStageData(const Stage& stage) {
    // Casting const away is sound because this overload runs on an archive that is not const.
    return const_cast<StageData*>(std::as_const(*this).GetStageData(stage));
}

bool StageDataArchive::IsSameStageState(const StageState& threshold) const {
    const Stage stage{threshold.difficulty, threshold.chapter, threshold.stage};
    // Either flag is enough. A threshold that sets isPlayed is met even by a lost battle; one that
    // sets neither flag is never met.
    return (threshold.isPlayed && IsStagePlayed(stage)) || (threshold.isClear && IsStageClear(stage));
}

bool StageDataArchive::IsStageClear(const Stage& stage) const {
    const StageData* progress = GetStageData(stage);
    return progress && progress->isClear.Value();
}

bool StageDataArchive::IsStageClear(StageDifficulty difficulty, int chapter, int stage) const {
    return IsStageClear({difficulty, chapter, stage});
}

bool StageDataArchive::IsStagePlayed(const Stage& stage) const {
    const StageData* progress = GetStageData(stage);
    return progress && progress->isPlayed;
}

bool StageDataArchive::IsChapterClear(StageDifficulty difficulty, int chapter) const {
    // A difficulty without stages holds nothing to clear.
    if (difficulty != StageDifficulty::Normal && difficulty != StageDifficulty::Hard) return true;
    const auto* stages = TotalStageDict(difficulty).Find(chapter);
    // A chapter that the dictionary lacks counts as not clear, which GetBestStage relies on when
    // it asks about the chapter after the last one.
    return stages &&
           std::all_of(stages->begin(), stages->end(), [](const auto& entry) { return entry.second.isClear.Value(); });
}

Stage StageDataArchive::GetLastStage(StageDifficulty difficulty) const {
    Stage last{difficulty, 1, 0};
    for (const auto& [chapter, stages] : TotalStageDict(difficulty)) {
        for (const auto& [number, stage] : stages) {
            // The last hit wins, so this depends on the campaign order of the dictionaries. Gaps
            // do not matter: with 1-1 and 2-1 cleared, the answer is 2-1 even if 1-2 is open.
            if (stage.isClear.Value()) last = {difficulty, chapter, number};
        }
    }
    return last;
}

Stage StageDataArchive::GetBestStage(StageDifficulty difficulty) const {
    const Stage last = GetLastStage(difficulty);
    // Hard waits for the Normal chapter after the one it has reached. With Hard 2-3 as the last
    // clear, Normal chapter 3 must be clear before Hard 2-4 is offered.
    const bool mayAdvance =
        difficulty == StageDifficulty::Normal || IsChapterClear(StageDifficulty::Normal, last.chapter_id + 1);
    if (!mayAdvance) return last;
    // Tries the next number in the chapter, then the first stage of the next chapter. If chapter 1
    // ends at 1-10, then 1-11 is not found and 2-1 is returned. When neither exists, the campaign
    // is over and the last cleared stage stands.
    for (const Stage next :
         {Stage{difficulty, last.chapter_id, last.stage_id + 1}, {difficulty, last.chapter_id + 1, 1}}) {
        if (GetStageData(next)) return next;
    }
    return last;
}

int StageDataArchive::GetBestStage(int chapter) const {
    int best = 0;
    if (const auto* stages = StageDict.Find(chapter)) {
        for (const auto& [number, stage] : *stages) {
            if (stage.isClear.Value()) best = std::max(best, number);
        }
    }
    return best;
}

bool StageDataArchive::IsSameStage(const Stage& a, const Stage& b) { return a == b; }

bool StageDataArchive::IsSameStage(const Stage& stage, const StageState& threshold) {
    return stage == Stage{threshold.difficulty, threshold.chapter, threshold.stage};
}

int StageDataArchive::GetEnergyRewardCnt() const {
    int energy = 0;
    for (const Chapters* chapters : {&StageDict, &HardStageDict}) {
        for (const auto& [chapter, stages] : *chapters) {
            // Whether the reward was already collected plays no part; being cleared is what
            // counts.
            for (const auto& [number, stage] : stages) energy += stage.isClear.Value() ? FirstClearEnergy(stage) : 0;
        }
    }
    return energy;
}

bool StageDataArchive::RaiseBestIndex(const Stage& stage) {
    int& best = stage.difficulty == StageDifficulty::Hard ? BestStageIndex_Hard : BestStageIndex_Normal;
    // This index comes from the battle table and runs through the whole campaign, unlike the
    // stage_idx of StageData, which starts again in each chapter. Comparing the latter would rank
    // 1-10 above 2-1.
    const int index = BattleConfig::GetStage(stage).stage_idx;
    if (index <= best) return false;
    best = index;
    return true;
}

void StageDataArchive::SetBestStageIndex(const Stage& stage) {
    // Winning an old stage again raises nothing and leaves the challenges alone. Otherwise they
    // receive the new best index itself, not an increase.
    if (!RaiseBestIndex(stage)) return;
    const auto challenges = ChallengeDataArchive::Instance();
    if (stage.difficulty == StageDifficulty::Hard) {
        challenges->RenewalWithData(Enums::ChallengeClearType::HardStageClear, BestStageIndex_Hard);
    } else {
        challenges->RenewalWithData(Enums::ChallengeClearType::NormalStageClear, BestStageIndex_Normal);
    }
}

}  // namespace bf
