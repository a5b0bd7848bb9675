#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/DataWithObserver.h"
#include "core/Stage.h"
#include "data/DataArchive.h"
#include "support/collections/Lists.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The player's way through the campaign: which stages were played, won and rewarded, on both difficulties. Every
/// feature gate asks it, through `IsSameStageState`. A stage that the tables lack counts as neither played nor won.
class StageDataArchive : public DataArchive<StageDataArchive> {
public:
    static constexpr const char* dbkey = "stage";
    static constexpr const char* dbkey_hard = "hard_stage";

    using Stage = bf::Stage;
    using StageState = bf::StageState;

    struct ResponseStageData {
        int difficulty_idx = 0;
        int chapter_idx = 0;
        int stage_idx = 0;
        bool isClear = false;
        bool isPlayed = false;
        bool isReceivedReward = false;
        BF_FIELDS(difficulty_idx, chapter_idx, stage_idx, isClear, isPlayed, isReceivedReward)
    };

    /// The progress on one stage.
    struct StageData {
        Enums::StageDifficulty difficulty = Enums::StageDifficulty::Normal;
        int chapter_idx = 0;
        int stage_idx = 0;  ///< Within the chapter.
        DataWithObserver<bool> isClear;
        bool isPlayed = false;  ///< A battle on it has ended, won or lost.
        bool isReceivedReward = false;

        /// A battle has ended; the first one unlocks the units that come with this stage.
        void PlayedStage();
        void ClearStage();
        /// Grants and returns the first-clear reward; nothing if the stage is not won or has paid already.
        RewardList ReceiveOneTimeReward();
        /// The repeat reward times `multiple`, with random experience resolved. Grants nothing.
        RewardList GetRepetitionReward(int multiple) const;
    };

    /// Chapter number, then stage number, in campaign order.
    using Chapters = OrderedMap<int, OrderedMap<int, StageData>>;

    Chapters StageDict;
    Chapters HardStageDict;
    /// The stages of either difficulty.
    Chapters& TotalStageDict(Enums::StageDifficulty difficulty);
    const Chapters& TotalStageDict(Enums::StageDifficulty difficulty) const;

    // The highest campaign-wide index of a cleared stage; 0 for none.
    int BestStageIndex_Normal = 0;
    int BestStageIndex_Hard = 0;

    /// False, leaving the archive empty, if a row names chapter 0.
    bool SetData(const std::vector<ResponseStageData>& rows, const std::vector<ResponseStageData>& hardRows);
    std::vector<ResponseStageData> GetResponseStageData() const;
    std::vector<ResponseStageData> GetResponseHardStageData() const;

    /// The unlock test: whether the player has reached the threshold.
    bool IsSameStageState(const StageState& threshold) const;
    bool IsStageClear(const Stage& stage) const;
    bool IsStageClear(Enums::StageDifficulty difficulty, int chapter, int stage) const;
    bool IsStagePlayed(const Stage& stage) const;
    bool IsChapterClear(Enums::StageDifficulty difficulty, int chapter) const;
    /// Null for a stage that does not exist.
    StageData* GetStageData(const Stage& stage);
    const StageData* GetStageData(const Stage& stage) const;

    /// The stage to play next. Hard stays one chapter behind Normal, and is at 1-0 until Normal chapter 2 is done.
    Stage GetBestStage(Enums::StageDifficulty difficulty) const;
    /// The highest cleared stage number of a Normal chapter; 0 for none.
    int GetBestStage(int chapter) const;
    /// The last cleared stage; 1-0 for none.
    Stage GetLastStage(Enums::StageDifficulty difficulty) const;

    static bool IsSameStage(const Stage& a, const Stage& b);
    static bool IsSameStage(const Stage& stage, const StageState& threshold);

    /// Stages keep no stars.
    int GetCurrentStarCount(Enums::StageDifficulty) const { return 0; }
    /// The energy in the first-clear rewards of all cleared stages.
    int GetEnergyRewardCnt() const;
    /// A victory on this stage: raises the best index and the achievement that counts it.
    void SetBestStageIndex(const Stage& stage);

private:
    void LoadDifficulty(Enums::StageDifficulty difficulty, const std::vector<ResponseStageData>& rows);
    bool RaiseBestIndex(const Stage& stage);

    LaterRows<ResponseStageData> laterStages, laterHardStages;
};

}  // namespace bf
