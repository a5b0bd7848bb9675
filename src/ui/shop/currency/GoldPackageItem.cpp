/*
 * Adds a diamond price to the shared currency view: heaps look their cost up in a table and are
 * bought through the confirmation popup, while gifts keep the base drawing and press.
 */
#include "ui/shop/currency/GoldPackageItem.h"

#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/widgets/ColorChangeController.h"
#include "ui/shop/daily/ConfirmPurchaseUIController.h"

namespace bf {
namespace {

using Type = Enums::ProductType;

// Holds the heaps only. Price reads it with at, which throws for a type without a row, so a new
// heap needs one here.
const OrderedMap<Type, int> kDiamondPrices = {
    {Type::Gold_1, BFR::Constants::Gold_1_Cost}, {Type::Gold_2, BFR::Constants::Gold_2_Cost},
    {Type::Gold_3, BFR::Constants::Gold_3_Cost}, {Type::Gold_4, BFR::Constants::Gold_4_Cost},
    {Type::Gold_5, BFR::Constants::Gold_5_Cost},
};

}  // namespace

GoldPackageItem::GoldPackageItem()
    : CurrencyPackageItem(
          {Type::Free_Gold, Type::Gold_Ads, purchase::AdPlacement::ad_rewarded_get_gold, "free_gold_btn"}) {}

void GoldPackageItem::RefreshUI() {
    // Gifts leave before Price is called, as they have neither a row in the table nor a price
    // text.
    if (IsGift()) return CurrencyPackageItem::RefreshUI();
    diaPriceText->SetText(ToText(Price().cnt));
    diaPriceColorCont->SetColor(purchase::CanPay(Price()));
}

// The last argument, the action to run on buying, is empty because the popup pays for the product
// and records it itself.
void GoldPackageItem::BuyAtPrice() {
    ConfirmPurchaseUIController::Instance()->SetOnUI_GoldProduct(Amount(), ProductType, Price().Kind(), Price().cnt,
                                                                 {});
}

void GoldPackageItem::Grant() {
    CurrencyPackageItem::Grant();
    if (IsForAd()) isAdOfferReported = true;
}

ItemCount GoldPackageItem::Price() const { return {Enums::ItemIndex::Diamond, kDiamondPrices.at(ProductType)}; }

}  // namespace bf
