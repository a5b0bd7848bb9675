#pragma once

#include <algorithm>
#include <vector>

#include "config/rewards/NewDropConfig.h"
#include "engine/time/Random.h"

namespace bf {

/// Picks one id with a chance in proportion to its weight.
class WeightedDraw {
public:
    /// A candidate without a positive weight is never picked.
    void Add(int idx, int weight) { totals.push_back({idx, Total() + std::max(weight, 0)}); }
    bool HasCandidates() const { return !totals.empty(); }

    /// 0 when nothing can be picked.
    int Pick(RandomGenerator& random = Random::Draws()) const {
        if (Total() == 0) return 0;
        const int roll = random.Range(1, Total() + 1);
        return std::ranges::lower_bound(totals, roll, {}, &RandomWeight::weight)->idx;
    }

private:
    int Total() const { return totals.empty() ? 0 : totals.back().weight; }

    std::vector<RandomWeight> totals;
};

}  // namespace bf
