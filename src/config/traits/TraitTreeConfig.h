#pragma once

#include <vector>

#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The shape of the old trait tree: which trait needs which, and on what tier it stands.
class TraitTreeConfig {
public:
    struct TraitTree {
        int trait_id = 0;
        std::vector<int> require_trait_id;
        int trait_tier = 0;
        BF_FIELDS(trait_id, require_trait_id, trait_tier)

        std::vector<const TraitTree*> prevTraits;
        std::vector<const TraitTree*> nextTraits;
    };
    using ResponseTraitTree = TraitTree;

    static inline OrderedMap<int, TraitTree> TraitTreeDict;
    static inline int MaxTraitLevel = 0;

    static void SetConfig(const std::vector<ResponseTraitTree>& rows);
    static std::vector<const TraitTree*> GetTraitsInLevel(int level);
};

}  // namespace bf
