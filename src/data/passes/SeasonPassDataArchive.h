#pragma once

#include <optional>
#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "data/DataArchive.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The season, diamond and gold passes: ladders of steps climbed with the points of daily quests, each step paying on a
/// free and two bought tracks. When a pass ends or starts a new cycle, what was earned and not claimed is granted and
/// the pass starts afresh.
class SeasonPassDataArchive : public DataArchive<SeasonPassDataArchive> {
public:
    static constexpr const char* dbkey = "season_pass";

    /// One step, live and stored.
    struct SeasonPass {
        int step = 0;
        bool isReceived_normal = false;
        bool isReceived_epic = false;
        bool isReceived_legendary = false;
        BF_FIELDS(step, isReceived_normal, isReceived_epic, isReceived_legendary)

        bool IsReceived(Enums::SeasonPassRewardType track) const;
        /// Grants a track's reward once. The caller checks that the step is reached and the track owned.
        void ReceiveReward(Enums::SeasonPassType passType, Enums::SeasonPassRewardType track);
    };

    struct SeasonPassCycle {
        int pass_type = 0;
        int cycle = 0;
        BF_FIELDS(pass_type, cycle)
    };

    struct ResponseSeasonPass {
        std::vector<SeasonPass> daily_season_pass;
        int daily_season_pass_point = 0;
        int daily_season_pass_additional_point = 0;
        std::vector<SeasonPass> diamond_season_pass;
        int diamond_season_pass_point = 0;
        int diamond_season_pass_additional_point = 0;
        std::vector<SeasonPass> gold_season_pass;
        int gold_season_pass_point = 0;
        int gold_season_pass_additional_point = 0;
        std::vector<SeasonPassCycle> season_pass_cycle;
        BF_FIELDS(daily_season_pass, daily_season_pass_point, daily_season_pass_additional_point, diamond_season_pass,
                  diamond_season_pass_point, diamond_season_pass_additional_point, gold_season_pass,
                  gold_season_pass_point, gold_season_pass_additional_point, season_pass_cycle)
    };

    /// By step number: the steps of the pass's table, in its order, then those of a later version's record that the
    /// table lacks, which count for nothing here.
    using Steps = OrderedMap<int, SeasonPass>;

    Steps DailySeasonPassDict;
    Steps DiamondSeasonPassDict;
    Steps GoldSeasonPassDict;
    int DailySeasonPassPoint = 0;
    int DiamondSeasonPassPoint = 0;
    int GoldSeasonPassPoint = 0;
    // Points bought by skipping steps.
    int DailySeasonPassAdditionalPoint = 0;
    int DiamondSeasonPassAdditionalPoint = 0;
    int GoldSeasonPassAdditionalPoint = 0;
    /// The cycle to which the player's progress in each pass belongs.
    OrderedMap<Enums::SeasonPassType, SeasonPassCycle> SeasonPassCycleDict;

    /// Already granted at the end of a pass or cycle, and kept until the pass screen has shown it.
    RewardList unreceivedReward;
    // The passes running in the season slot and in the gold slot, or None.
    Enums::SeasonPassType CurrentSeasonPassType = Enums::SeasonPassType::None;
    Enums::SeasonPassType CurrentGoldPassType = Enums::SeasonPassType::None;

    /// Loads only. `CheckPassDate` follows once every archive that can receive a reward has loaded.
    void SetData(const std::optional<ResponseSeasonPass>& record);
    ResponseSeasonPass GetResponseData() const;

    /// Picks the running passes, closes ended passes and cycles and grants what they still owed.
    void CheckPassDate();
    void ResetUnreceivedReward() { unreceivedReward.clear(); }

    /// Null for None.
    Steps* GetSeasonPassDict(Enums::SeasonPassType passType);
    /// Earned and bought points together.
    int GetSeasonPassPoint(Enums::SeasonPassType passType) const;
    /// The highest step reached, at least 1.
    int GetSeasonPassStep(Enums::SeasonPassType passType) const;
    /// The normal track always is; the others once their product is bought.
    static bool IsTrackOwned(Enums::SeasonPassType passType, Enums::SeasonPassRewardType track);
    bool IsReceivableReward(Enums::SeasonPassType passType) const;
    bool IsAllReceived(Enums::SeasonPassType passType) const;

    /// Adds the points missing to the next step; the caller takes the price.
    void SkipCurrentStep(Enums::SeasonPassType passType);
    /// Adds points to the running passes.
    void AddDailySeasonPassPoint(int points);

private:
    void SetCurrentPassType(RewardList& collected);
    void RenewalCycle(RewardList& collected);
    RewardList GetUnreceivedReward(Enums::SeasonPassType passType, bool hasEnded) const;
    void ResetPassData(Enums::SeasonPassType passType);
};

}  // namespace bf
