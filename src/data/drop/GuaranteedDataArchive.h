#pragma once

#include <vector>

#include "core/Enums.h"
#include "data/DataArchive.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The pity counters of boxes and roulettes, one per guarantee rule. Each opening counts; once a counter reaches its
/// rule's threshold, the next draw takes the rule's groups in place of random ones.
class GuaranteedDataArchive : public DataArchive<GuaranteedDataArchive> {
public:
    static constexpr const char* dbkey = "drop_guaranteed";

    struct Guaranteed {
        int idx = 0;
        int used_count = 0;
        BF_FIELDS(idx, used_count)
    };

    /// Rule id to counter.
    OrderedMap<int, int> GuaranteedDict;

    void SetData(const std::vector<Guaranteed>& rows);
    std::vector<Guaranteed> GetResponseData() const;

    /// Counts openings; called before their draws.
    void UseDropBox(Enums::DropType dropType, int count);
    /// The groups of the rarest rule that is due, which pays its threshold; nothing when none is due.
    std::vector<int> GetGuaranteed(Enums::DropType dropType);
    /// Restarts the jackpot counter of every roulette.
    void ResetRouletteGuaranteed();
};

}  // namespace bf
