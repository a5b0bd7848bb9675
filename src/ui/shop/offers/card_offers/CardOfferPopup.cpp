/*
 * Sells a package for one unit, where the unit's tier selects the product. SetOnUI leads to
 * RefreshUnit, which draws the popup, and a purchase then passes through Grant and ShowPurchase.
 * The subclasses supply the tier mapping and what happens on opening, granting or closing.
 */
#include "ui/shop/offers/card_offers/CardOfferPopup.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "data/player/PlayerDataArchive.h"
#include "data/time/Calendar.h"
#include "ui/shop/purchase/Countdown.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

void CardOfferPopup::OnCreate() {
    OfferPanel::OnCreate();
    OnTap(buyButton, this, &CardOfferPopup::Buy);
}

void CardOfferPopup::RefreshUnit(bool) {
    // Cleared first, so that an early return below does not leave the previous unit's rewards on
    // display.
    rewardRow->Clear();
    buyButton->interactable = true;
    const auto* unit = UnitConfig::UnitDict.Find(unit_id);
    if (!unit) return;

    unitImage->sprite = ItemSpriteContainer::Instance()->GetUnitAImage(unit_id);
    // Has to be set before Product() and CanBuy(), which work on the current ProductType.
    ProductType = ProductFor(unit->unit_tier);
    if (!PurchaseConfig::ProductDict.Find(ProductType)) return;
    if (valueMark) valueMark->Show(Product().value_tag);
    rewardRow->Show(ItemsBought());
    ShowPrice(buyButton);
    buyButton->interactable = CanBuy();
}

void CardOfferPopup::RefreshRemainingTime(TimeSpan remaining) {
    remainTimeObject->SetActive(true);
    // Whole days are cut off: 2 days and 5 hours shows as 5 hours. The maximum keeps a negative
    // time from having days added to it.
    ShowCountdown(remainTimeText, remaining - TimeSpan::FromDays(std::max(remaining.Days(), 0)));
}

RewardList CardOfferPopup::ItemsBought() const {
    RewardList items = Product().items;
    // The product lists generic items; the factor ties each one to this unit's card. The loop
    // changes a copy, so the configured product stays as it is.
    for (ItemCount& item : items) item.factor = NewCardConfig::GetCardId(unit_id);
    return items;
}

void CardOfferPopup::Grant() {
    // Disabled at once, so that the button cannot start a second purchase while this one is being
    // granted.
    buyButton->interactable = false;
    purchase::Record(ProductType).BuyPackage(unit_id);
    for (const ItemCount& item : ItemsBought())
        ItemConfig::ReceiveReward(item, fmt::format("purchase_<{}>", EnumName(ProductType)));
}

void CardOfferPopup::ShowPurchase(const RewardList&) {
    // The popup may be gone by the time the reward display finishes, so the reference is tested
    // before closing.
    purchase::ShowPurchased(ItemsBought(), [self = Ref<CardOfferPopup>(this)] {
        if (self) self->CloseUI();
    });
}

void DailyUnitUIController::SetOnUI(bool isAuto) {
    OfferPanel::SetOnUI();
    PlayerDataArchive::Instance()->ResetDailyWarriorNotiTime();
    PlayerDataArchive::Instance()->SetDailyUnitUIShowed(true);
    SetOnUI_Time = calendar::Now();
    RefreshUnit(isAuto);
}

Enums::ProductType DailyUnitUIController::ProductFor(Enums::Tier tier) const {
    return tier == Enums::Tier::Rare ? Enums::ProductType::Daily_Rare_Unit : Enums::ProductType::Daily_Epic_Unit;
}

void DailyUnitUIController::Grant() {
    Purchase_Time = calendar::Now();
    CardOfferPopup::Grant();
    // For a popup opened at 23:58 and paid at 00:03, the dates differ and the count just recorded
    // is reset, so the new day's offer is not used up by it.
    if (SetOnUI_Time.Date() < Purchase_Time.Date()) purchase::Record(ProductType).ResetPurchaseCount();
}

void WinterLevelUpUnitUIController::SetOnUI(bool isAuto, Action onClose) {
    OfferPanel::SetOnUI();
    PlayerDataArchive::Instance()->ResetWinterDailyWarriorNotiTime();
    OnClose = std::move(onClose);
    RefreshUnit(isAuto);
}

Enums::ProductType WinterLevelUpUnitUIController::ProductFor(Enums::Tier tier) const {
    switch (tier) {
        case Enums::Tier::Normal: return Enums::ProductType::Unit_LevelUp_Normal;
        case Enums::Tier::Rare: return Enums::ProductType::Unit_LevelUp_Rare;
        case Enums::Tier::Epic: return Enums::ProductType::Unit_LevelUp_Epic;
        // Other tiers keep the product that is already set.
        default: return ProductType;
    }
}

void WinterLevelUpUnitUIController::CloseUI() {
    OfferPanel::CloseUI();
    // The callback is taken out before it runs, so closing again does not repeat it, and a new one
    // set meanwhile is kept.
    Owner(this).Run(std::exchange(OnClose, {}));
}

}  // namespace bf
