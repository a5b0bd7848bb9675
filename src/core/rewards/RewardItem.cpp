/*
 * Fills reward cells from item data. Every variant of SetReward picks a frame and a count text and
 * passes them to Show, which stores the item and resets the cell. FillFrom is the way in for whole
 * lists and draws its cells from a pool, so Show must overwrite whatever an earlier use left
 * behind.
 */
#include "core/rewards/RewardItem.h"

#include <charconv>

#include "config/units/NewCardConfig.h"
#include "core/UnlimitInt.h"
#include "core/assets/ItemSpriteContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/gacha/bubble/BubbleTextManager.h"

namespace bf {

using Enums::ItemIndex;

namespace {

/// An amount as the cell has room for it: seven figures, then shortened.
std::string AmountText(int count) { return UnlimitInt::CountToString(count, 7); }

}  // namespace

void RewardItem::FillFrom(QuenPool<RewardItem>& pool, std::vector<Ref<RewardItem>>& cells, const RewardList& rewards) {
    pool.ReleaseAll(cells);
    for (const auto& item : rewards) {
        // A card's id is in `factor`. A card that the dictionary does not know is still shown;
        // only a known, unreleased one is skipped, so there can be fewer cells than rewards.
        const auto* card = item.Kind() == Enums::ItemIndex::Card ? NewCardConfig::CardDict.Find(item.factor) : nullptr;
        if (card && !card->release) continue;
        const auto cell = cells.emplace_back(pool.Get());
        // A pooled cell keeps its old place among its siblings. Moving each to the end restores
        // the order of the list.
        cell->GetNode().SetAsLastSibling();
        if (item.Kind() == Enums::ItemIndex::Temporary_NoAds) {
            cell->SetReward(item.idx, item.factor, fmt::format("{}H", item.cnt));
        } else {
            cell->SetReward(item);
        }
    }
}

void RewardItem::OnCreate() {
    button->OnClick.Add(this, [this] {
        if (const auto bubbles = BubbleTextManager::Instance()) bubbles->Play(itemData, GetNode());
    });
}

void RewardItem::SetReward(const ItemCount& item) {
    const auto art = ItemSpriteContainer::Instance();
    switch (item.Kind()) {
        case ItemIndex::Unit: return Show(item, art->GetUnitAFrame(item.cnt), "");
        case ItemIndex::Hero: return Show(item, art->heroFrameIconDict[item.cnt], "");
        default: return Show(item, art->GetItemFrame(item.idx, item.factor), AmountText(item.cnt));
    }
}

void RewardItem::SetReward(AssetKey idx, int factor, const std::string& countText) {
    int count = 0;
    // Parsing stops at the first character that is no digit, so "24H" stores 24. Text that doesn't
    // begin with a number leaves 0.
    std::from_chars(countText.data(), countText.data() + countText.size(), count);
    Show({idx.id, count, factor}, ItemSpriteContainer::Instance()->GetItemFrame(idx, factor), countText);
}

void RewardItem::SetReward_Gold(int gold_idx, int count) {
    Show({ItemIndex::Gold, count}, ItemSpriteContainer::Instance()->GetGoldFrame(gold_idx), AmountText(count));
}

void RewardItem::SetReward_Dia(int dia_idx, int count) {
    Show({ItemIndex::Diamond, count}, ItemSpriteContainer::Instance()->GetDiaFrame(dia_idx), AmountText(count));
}

void RewardItem::SetOnOffUIParticle(bool isOn) {
    for (const auto& effect : uiParticle) effect->SetActive(isOn);
}

void RewardItem::Show(const ItemCount& item, Sprite frame, std::string countText) {
    itemData = item;
    receiveObject->SetActive(false);
    rewardFrameImage->sprite = frame;
    rewardCountText->SetText(std::move(countText));
    SetOnOffUIParticle(true);
}

}  // namespace bf
