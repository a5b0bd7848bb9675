/*
 * Lays out the package card and the popup that lists a package's contents. BuildCard makes the
 * nodes and hands their references to the view, whose Initialized and RefreshUI then decide what
 * is visible.
 */
#include "ui/shop/packages/PackageItem.h"
#include "ui/shop/packages/RewardDetailInfoUIController.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ShopKit.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

using namespace kit;

PackageItem& PackageItem::BuildCard(Node& parent, const std::string& titleKey, Sprite picture, Hue hue,
                                    PackageItem& (*addView)(Node&)) {
    auto card = OfferCard(parent, titleKey, picture, hue);
    // The callback picks the component's type, so derived views share this one layout and BuildAs
    // can cast the result back.
    auto& self = addView(card);
    self.rewardRow = RewardRow::Build(card.details, 136);

    auto terms = card.footer.Column(2);
    // Moves the terms ahead of what OfferCard has already put in the footer.
    terms->SetAsFirstSibling();
    auto limit = terms.Text({}, kSmall);
    self.limitObj = limit;
    self.limitText = limit;
    auto countdown = terms.Countdown().Width(236);
    self.remainTimeObj = countdown;
    self.remainTimeText = countdown.label;

    self.buyButton = card.buy;
    self.priceText = card.buy.label;
    // Lies in the same button as the price and starts hidden; RefreshUI swaps the two for free
    // products.
    self.freeText = card.buy.Text("text_free").FontSize(48).Fill({22, 8, 22, 22}).Hidden();
    self.soldOutObj = SoldOutStamp(card);
    self.valueMarkObj = ValueMark::Build(card);
    self.infoButton = card.InfoButton().At(kTopRight, {-18, -18});
    return self;
}

RewardDetailInfoUIController& RewardDetailInfoUIController::Build(Node& parent) {
    auto& self = Panel<RewardDetailInfoUIController>(parent);
    auto popup = Popup(self, "shop_package_contents_title");
    self.rewardRow = RewardRow::Build(popup.Column().OnInset().Pad(36), 170, 22);
    popup.Text("shop_package_contents_hint", kNote);
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
