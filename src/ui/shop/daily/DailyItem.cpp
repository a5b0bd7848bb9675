/*
 * Draws one slot of the daily shop and sends a tap on it to the confirmation popup. SetUI
 * remembers the slot's index, and taps look the record up by it, so they act on what the slot
 * holds at that moment. SetUI must therefore run before the first tap. The popup receives a
 * function that buys the slot's product and then redraws this tile.
 */
#include "ui/shop/daily/DailyItem.h"

#include "config/shop/AdsControllerConfig.h"
#include "config/units/NewCardConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/widgets/ColorChangeController.h"
#include "ui/gacha/bubble/BubbleTextManager.h"
#include "ui/shop/daily/ConfirmPurchaseUIController.h"
#include "ui/shop/purchase/Purchase.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {
namespace {

using Enums::ItemIndex;

// For a card, factor is the key into CardDict, and at throws if it is unknown. A card that is not
// released shows the shard of unit 1.
Sprite IconOf(const ItemCount& item) {
    constexpr int kStandInUnit = 1;
    const auto sprites = ItemSpriteContainer::Instance();
    if (item.Kind() != ItemIndex::Card) return sprites->GetItemIcon(item.idx, item.factor);
    const auto& card = NewCardConfig::CardDict.at(item.factor);
    return sprites->GetUnitShard(card.release ? card.unit_id : kStandInUnit);
}

}  // namespace

// With a limit of 3 and one ad watched this gives "2/3".
std::string DailyItem::AdCounter(const Slot& slot) {
    const int limit = AdsControllerConfig::AdsControllerDict.at(Enums::AdsType::DailyShopAdsProduct).use;
    return fmt::format("{}/{}", limit - slot.watch_ad_count, limit);
}

void DailyItem::OnCreate() {
    OnTap(buyButton, this, &DailyItem::AskToBuy);
    OnTap(infoButton, this,
          [this] { BubbleTextManager::Instance()->Play(Record().Item().value(), itemImage->GetNode(), {}); });
}

void DailyItem::SetUI(const Slot& slot) {
    slotIndex = slot.slot_idx;
    const auto* row = DailyShopConfig::DailyShopDict.Find(slot.product_idx);
    // Set in both cases, so a tile that was hidden for want of a row comes back once its slot has
    // one.
    SetActive(row != nullptr);
    if (!row) return;

    ShowItem(*slot.Item());
    costObject->SetActive(!IsAdSlot(slot));
    adObject->SetActive(IsAdSlot(slot));
    if (IsAdSlot(slot)) {
        adText->SetText(AdCounter(slot));
    } else {
        ShowPrice(row->cost);
    }
    valueTagObject->Show(row->value_tag);
    soldOutObject->SetActive(slot.is_buy);
    buyButton->interactable = !slot.is_buy;
    // A sold slot is no longer an offer. ResetDailyShopAdsOffer clears the flag so that the offer
    // can be reported again.
    if (IsAdSlot(slot) && !slot.is_buy)
        purchase::ReportOfferOnce(adsOffer, purchase::AdPlacement::ad_rewarded_dailyshop_slot_4rd);
}

void DailyItem::ShowItem(const ItemCount& item) {
    itemImage->sprite = IconOf(item);
    itemAmountText->SetText(fmt::format("x{}", item.cnt));
    expTextObject->SetActive(item.Kind() == ItemIndex::Card || item.Kind() == ItemIndex::Skill_Exp);
}

void DailyItem::ShowPrice(const ItemCount& cost) {
    costText->SetText(ToText(cost.cnt));
    // The flag means too expensive, the reverse of the one in the popup: Build lists the normal
    // colour first and the red one second. A price of 500 with 300 in the wallet gives true, and
    // so red.
    costColorController->SetColor(!purchase::CanPay(cost));
    costImage->sprite = ItemSpriteContainer::Instance()->GetRewardIcon(cost.idx);
}

void DailyItem::AskToBuy() {
    const Slot& slot = Record();
    // The sold state is tested here as well, not left to the button's interactable flag alone.
    if (slot.is_buy) return;
    const auto buy = [this] {
        Record().BuyProduct();
        SetUI(Record());
    };
    ConfirmPurchaseUIController::Instance()->SetOnUI_DailyShop(DailyShopConfig::DailyShopDict.at(slot.product_idx),
                                                               slot, Owner(this).Bind(buy));
}

}  // namespace bf
