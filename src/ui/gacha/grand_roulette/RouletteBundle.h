#pragma once

#include <vector>
#include "config/rewards/ItemConfig.h"
#include "core/QuenPool.h"
#include "core/panel/PanelController.h"

namespace bf {

/// One cell of the grand roulette's strip. A tap holds the strip still and tells what the item is.
class RouletteItem : public Component {
public:
    static RouletteItem& Build(Node& parent);

    int dropsIndex = 0;
    ItemCount item;

    void SetItem(int dropId, const ItemCount& value);
    void SetEvent(Action onAutoPlayStop, Action onBubbleTextStop);

private:
    void OnCreate() override;
    void Explain();

    Ref<Button> button;
    Ref<Image> itemImage;
    Ref<Label> itemCountText;
    Ref<Node> heroParticle, rewardParticle;
    Action OnAutoPlayStop, OnBubbleTextStop;
};

/// One copy of the strip's row of cells. Its origin is the middle of its first cell.
class RouletteBundle : public Component {
public:
    static constexpr float ItemWidth = 180;
    static constexpr float Spacing = 20;

    static RouletteBundle& Build(Node& parent);

    void Initialize(const Action& onTap, const Action& onBubbleClosed);
    /// Hides the pieces of units and skills that the player owns, which are never drawn, and closes the gaps.
    void DeactivateOwnedItem();
    /// The cells that show, from the left.
    const std::vector<Ref<RouletteItem>>& RouletteItemList() const { return rouletteItemList; }
    int ItemCount() const { return Count(rouletteItemList); }

    float X() const { return GetNode().AnchoredPosition().x; }
    void SetX(float x) const { GetNode().SetAnchoredPosition({x, 0}); }

private:
    QuenPool<RouletteItem> cellPool;
    std::vector<Ref<RouletteItem>> rouletteItemList;
};

}  // namespace bf
