/*
 * Runs the card of a package in the shop. Initialized binds the product, fills the reward row,
 * attaches the countdown and ends in RefreshUI, which derives every visible state from the
 * product's row and purchase record. The limit, timer, value mark and info button are optional, so
 * their references are tested before use.
 */
#include "ui/shop/packages/PackageItem.h"

#include "config/units/NewCardConfig.h"
#include "core/panel/Controls.h"
#include "ui/shop/packages/RewardDetailInfoUIController.h"
#include "ui/shop/purchase/Countdown.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {
namespace {

using Enums::PurchaseType;

// Works on its own copy, so the product's row stays whole. A card missing from CardDict is kept;
// only one that is found and marked unreleased is dropped.
RewardList WithoutUnreleasedCards(RewardList items) {
    std::erase_if(items, [](const ItemCount& item) {
        if (item.Kind() != Enums::ItemIndex::Card) return false;
        const auto* card = NewCardConfig::CardDict.Find(item.factor);
        return card && !card->release;
    });
    return items;
}

}  // namespace

void PackageItem::OnCreate() {
    OnTap(buyButton, this, &PackageItem::Buy);
    if (infoButton) OnTap(infoButton, this, [this] { RewardDetailInfoUIController::Instance()->SetOnUI(ProductType); });
}

void PackageItem::Initialized(Enums::ProductType product) {
    ProductType = product;
    rewardRow->Show(WithoutUnreleasedCards(Product().items));
    if (remainTimeText) FollowCountdown();
    RefreshUI();
}

void PackageItem::FollowCountdown() {
    const auto archive = PurchaseDataArchive::Instance();
    // Both events are cleared because the view may be bound again: going from a daily to a weekly
    // product would otherwise leave two handlers writing to one label.
    archive->OnTimeCountingTomorrow.RemoveAll(remainTimeText);
    archive->OnTimeCountingNextWeek.RemoveAll(remainTimeText);

    const bool isDaily = Product().purchase_type == PurchaseType::Daily;
    const bool returns = isDaily || Product().purchase_type == PurchaseType::Weekly;
    if (remainTimeObj) remainTimeObj->SetActive(returns);
    if (!returns) return;
    auto& tick = isDaily ? archive->OnTimeCountingTomorrow : archive->OnTimeCountingNextWeek;
    tick.Add(remainTimeText, [label = remainTimeText](TimeSpan left) { ShowCountdown(label, left); });
}

void PackageItem::RefreshUI() {
    const auto& product = Product();
    const bool isPaid = product.pay_type == Enums::PayType::Paid;
    // Exactly one of the two labels is active; ShowPrice fills in the price for paid products
    // only.
    priceText->SetActive(isPaid);
    freeText->SetActive(!isPaid);

    // Unlimited and resettable products show neither a limit nor the sold-out stamp, even if the
    // button is disabled.
    const bool showsLimit =
        product.purchase_type != PurchaseType::Unlimit && product.purchase_type != PurchaseType::Resettable;
    const bool isSoldOut = showsLimit && !CanBuy();
    buyButton->interactable = CanBuy();
    ShowPrice(buyButton);
    soldOutObj->SetActive(isSoldOut);
    if (limitObj) limitObj->SetActive(showsLimit);
    if (limitText) limitText->Localize("shop_product_limit", purchase::Remaining(ProductType), product.purchase_max);
    if (valueMarkObj) valueMarkObj->Show(isSoldOut ? 0 : product.value_tag);
    // This offer disappears once bought, where other cards stay with their stamp.
    if (ProductType == Enums::ProductType::UnitPromotion && !CanBuy()) SetActive(false);
}

// Buy and ProcessPurchaseSuccess ask this too, so a resettable product passes there as well.
bool PackageItem::CanBuy() const {
    return Product().purchase_type == PurchaseType::Resettable || ProductView::CanBuy();
}

}  // namespace bf
