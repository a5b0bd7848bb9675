#pragma once

#include "core/QuenPool.h"
#include "core/rewards/RewardItem.h"

namespace bf {

/// A list of rewards as pooled cells, centred and wrapping to as many lines as it needs.
class RewardRow : public Component {
public:
    static RewardRow& Build(Node& parent, float cellSize = 150, float gap = 14);

    /// Replaces what is shown.
    void Show(const RewardList& rewards);
    void Clear() { itemPool.ReleaseAll(itemList); }
    const std::vector<Ref<RewardItem>>& Cells() const { return itemList; }

private:
    QuenPool<RewardItem> itemPool;
    std::vector<Ref<RewardItem>> itemList;
};

}  // namespace bf
