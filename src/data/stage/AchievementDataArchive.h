#pragma once

#include <vector>

#include "core/Enums.h"
#include "data/DataArchive.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// Which rewards of the star pass have been claimed, per difficulty. Whether one may be claimed is the screen's
/// decision.
class AchievementDataArchive : public DataArchive<AchievementDataArchive> {
public:
    static constexpr const char* dbkey = "achievement";
    static constexpr const char* dbkey_hard = "achievement_hard";

    struct AchievementData {
        int difficulty = 0;
        int achievement_idx = 0;
        bool isFree_received = false;
        bool isPremium_received = false;
        BF_FIELDS(difficulty, achievement_idx, isFree_received, isPremium_received)

        // Each grants its reward, once.
        void GetReceived_FreeReward();
        void GetReceived_PremiumReward();
    };

    OrderedMap<Enums::StageDifficulty, OrderedMap<int, AchievementData>> AchievementDict;

    void SetData(const std::vector<AchievementData>& rows, const std::vector<AchievementData>& hardRows);
    std::vector<AchievementData> GetResponseData() const;
    std::vector<AchievementData> GetResponseData_Hard() const;
    /// Whether both rewards of every achievement are claimed.
    bool IsAllReceived(Enums::StageDifficulty difficulty) const;

private:
    void LoadDifficulty(Enums::StageDifficulty difficulty, const std::vector<AchievementData>& rows);
    std::vector<AchievementData> RowsOf(Enums::StageDifficulty difficulty) const;
};

}  // namespace bf
