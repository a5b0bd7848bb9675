/*
 * Builds a row whose cells come from a pool, and refills it by giving all cells back and taking
 * one for each reward.
 */
#include "ui/shop/purchase/RewardRow.h"

#include "ui/kit/Kit.h"

namespace bf {

RewardRow& RewardRow::Build(Node& parent, float cellSize, float gap) {
    auto row = kit::Box(parent).Flow(gap).Name("rewards");
    auto& self = row.Add<RewardRow>();
    self.itemPool = {[cellSize](Node& into) -> Ref<RewardItem> { return RewardItem::BuildSized(into, cellSize); }, row,
                     1};
    return self;
}

void RewardRow::Show(const RewardList& rewards) {
    Clear();
    for (const ItemCount& reward : rewards) {
        const auto cell = itemList.emplace_back(itemPool.Get());
        cell->SetReward(reward);
        // A reused cell keeps its old place among the children; moving each to the end in turn
        // restores the order of the list.
        cell->GetNode().SetAsLastSibling();
    }
}

}  // namespace bf
