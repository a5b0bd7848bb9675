/*
 * Fills a row of the strip with the drops of the grand roulette's group and explains a reward when
 * its cell is tapped. Initialize takes a cell from the pool for each drop and leaves the placing
 * to DeactivateOwnedItem, which can run again when the player comes to own more.
 */
#include "ui/gacha/grand_roulette/RouletteBundle.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "ui/gacha/bubble/BubbleTextManager.h"
#include "ui/gacha/odds/DropOdds.h"

namespace bf {

void RouletteItem::OnCreate() { button->OnClick.Add(this, &RouletteItem::Explain); }

void RouletteItem::SetItem(int dropId, const ItemCount& value) {
    dropsIndex = dropId;
    item = value;
    itemImage->sprite = ItemSpriteContainer::Instance()->GetItemFrame(item.idx, item.factor);
    itemCountText->SetText(ToText(item.cnt));
    // The rays mark a hero piece; any other reward gets the glow.
    const bool isHero = item.Kind() == Enums::ItemIndex::Hero_Piece;
    heroParticle->SetActive(isHero);
    rewardParticle->SetActive(!isHero);
}

void RouletteItem::SetEvent(Action onAutoPlayStop, Action onBubbleTextStop) {
    OnAutoPlayStop = std::move(onAutoPlayStop);
    OnBubbleTextStop = std::move(onBubbleTextStop);
}

void RouletteItem::Explain() {
    // Opening the bubble ends an earlier one, which sets the strip moving; so the strip is stopped afterwards.
    BubbleTextManager::Instance()->Play(item, GetNode(), OnBubbleTextStop);
    OnAutoPlayStop();
}

void RouletteBundle::Initialize(const Action& onTap, const Action& onBubbleClosed) {
    for (const auto& drop : NewDropConfig::DropsOf(WheelGroupOf(Enums::DropType::GrandRoulette))) {
        const auto cell = rouletteItemList.emplace_back(cellPool.Get());
        cell->SetItem(drop.idx, drop.value);
        cell->SetEvent(onTap, onBubbleClosed);
    }
    // Needed even if nothing is owned, since this call gives the cells their positions.
    DeactivateOwnedItem();
}

void RouletteBundle::DeactivateOwnedItem() {
    // The list is emptied and refilled with the cells that stay, so ItemCount() is the index of
    // the next free place. If the second of three cells goes, the third moves from x = 400 to 200.
    for (const auto& cell : std::exchange(rouletteItemList, {})) {
        if (NewDropConfig::IsPieceOfSomethingOwned(cell->item)) {
            cellPool.Release(cell);
            continue;
        }
        cell->GetNode().SetAnchoredPosition({static_cast<float>(ItemCount()) * (ItemWidth + Spacing), 0});
        rouletteItemList.push_back(cell);
    }
}

}  // namespace bf
