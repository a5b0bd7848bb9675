/*
 * Turns the flat trait rows into a linked tree in which each node points to the traits it needs
 * and to those that need it. The links point into TraitTreeDict itself, so replacing or moving its
 * entries means linking them again.
 */
#include "config/traits/TraitTreeConfig.h"

#include <algorithm>

#include "config/TableFill.h"

namespace bf {

void TraitTreeConfig::SetConfig(const std::vector<ResponseTraitTree>& rows) {
    // The whole table is filled before any linking, because a trait may require one from a later
    // row.
    FillUnique(TraitTreeDict, rows, &TraitTree::trait_id);
    MaxTraitLevel = 0;
    for (auto& [id, node] : TraitTreeDict) {
        MaxTraitLevel = std::max(MaxTraitLevel, node.trait_tier);
        for (int requiredId : node.require_trait_id) {
            auto* required = TraitTreeDict.Find(requiredId);
            if (!required)
                throw std::runtime_error(fmt::format("trait {} requires the unknown trait {}", id, requiredId));
            node.prevTraits.push_back(required);
            required->nextTraits.push_back(&node);
        }
    }
}

std::vector<const TraitTreeConfig::TraitTree*> TraitTreeConfig::GetTraitsInLevel(int level) {
    std::vector<const TraitTree*> nodes;
    for (const auto& [id, node] : TraitTreeDict) {
        if (node.trait_tier == level) nodes.push_back(&node);
    }
    return nodes;
}

}  // namespace bf
