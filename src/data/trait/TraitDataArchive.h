#pragma once

#include <array>
#include <vector>

#include "data/DataArchive.h"
#include "support/collections/OrderedMap.h"
#include "support/math/Counts.h"
#include "support/record/Fields.h"

namespace bf {

/// The levels of the old trait tree, bought with trait points and high trait points. The traits by grade
/// (`NewTraitDataArchive`) have taken its place in battle.
class TraitDataArchive : public DataArchive<TraitDataArchive> {
public:
    static constexpr const char* dbkey = "trait";
    static constexpr const char* dbkey_trait_version = "trait_version";

    /// One trait, live and stored.
    struct ResponseTrait {
        int trait_id = 0;
        int level = 0;  ///< 0 is not taken.
        BF_FIELDS(trait_id, level)

        /// Locked until one of the traits that lead to it is taken. The root is never locked.
        bool IsLock() const;
        bool IsUpgradable() const;
    };

    OrderedMap<int, ResponseTrait> TraitDict;
    int TraitVersion = 0;  ///< Of the rules that the levels were bought under.

    /// Levels bought under other rules are refunded for free.
    void SetData(const std::vector<ResponseTrait>& rows, int storedVersion);
    std::vector<ResponseTrait> GetResponseData() const;

    /// Pays for and takes one level. The caller checks the balances.
    void TraitUpgrade(int traitId);
    /// Refunds every point, for a fee in gold unless the rules have changed.
    void TraitReset(bool isVersionReset);
    /// The trait points and the high trait points spent on the current levels.
    std::array<int, 2> TotalUsedTraitPoint() const;
    /// The sum of all levels.
    int GetUpgradePoint() const;

private:
    OrderedMap<int, TableLevel> storedLevels;
    /// Stored traits of another version's tree, written back as they were read: their costs and their place in the
    /// tree are unknown here, so nothing counts, refunds or shows them.
    OrderedMap<int, ResponseTrait> traitsTheTreeLacks;
};

}  // namespace bf
