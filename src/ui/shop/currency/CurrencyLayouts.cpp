/*
 * Builds the widgets of the shop's gold, diamond and ticket views and hands them to the component
 * added on the same node. A gift is a strip whose foot holds both a claim button and a waiting
 * button; a priced product is a tile with one buy button. Amounts, prices and visibility are
 * filled in later, by Initialized and RefreshUI.
 */
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/NotiObject.h"
#include "ui/shop/currency/DiamondPackageItem.h"
#include "ui/shop/currency/GoldPackageItem.h"
#include "ui/shop/currency/NoAdsTicketPackageItem.h"
#include "ui/shop/purchase/ShopKit.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

using namespace kit;

// Both buttons fill the same place, and RefreshGift shows the first while claims are left and the
// second when none are. The waiting texts, the notice and the claim label are set only here, so a
// view built as a priced tile must not be initialized with a gift product.
void CurrencyPackageItem::LayOutGift(const Box& amount, const Box& buttonPlace, bool isForAd) {
    countText = amount;
    auto buy = isForAd ? TicketAdButton(buttonPlace, "ad") : buttonPlace.Button("free", "text_free", Hue::Green);
    buyButton = buy.Fill();
    freeTMP = buy.label;
    noti = NotiObject::Build(buy);
    auto wait = WaitButton(buttonPlace, "wait").Fill();
    soldOut = wait;
    soldTimeText = wait.label;
}

GoldPackageItem& GoldPackageItem::BuildGift(Node& parent, bool isForAd) {
    auto strip = GiftStrip(parent, "shop_daily_gift", "shop/gold_1").Name("gold_gift");
    auto& self = strip.Add<GoldPackageItem>();
    self.LayOutGift(strip.value, strip.foot, isForAd);
    return self;
}

// The value inside the button serves twice: RefreshUI writes the price into it and switches its
// colour by whether the wallet can pay.
GoldPackageItem& GoldPackageItem::Build(Node& parent, Sprite picture) {
    auto tile = ProductTile(parent, picture, Hue::Blue).Name("gold");
    auto& self = tile.Add<GoldPackageItem>();
    self.countText = tile.value;
    auto buy = tile.foot.PriceButton("buy", "items/diamond").Fill();
    self.buyButton = buy;
    self.diaPriceText = buy.value;
    self.diaPriceColorCont = buy.value.OffOn();
    return self;
}

DiamondPackageItem& DiamondPackageItem::BuildGift(Node& parent, bool isForAd) {
    auto strip = GiftStrip(parent, "shop_daily_gift", "shop/diamonds_1").Name("diamond_gift");
    auto& self = strip.Add<DiamondPackageItem>();
    self.LayOutGift(strip.value, strip.foot, isForAd);
    return self;
}

DiamondPackageItem& DiamondPackageItem::Build(Node& parent, Sprite picture) {
    auto tile = ProductTile(parent, picture, Hue::Purple).Name("diamonds");
    auto& self = tile.Add<DiamondPackageItem>();
    self.countText = tile.value;
    self.buyButton = tile.foot.Button("buy", "text_buy").Fill();
    return self;
}

NoAdsTicketPackageItem& NoAdsTicketPackageItem::Build(Node& parent, Sprite picture) {
    auto tile = ProductTile(parent, picture, Hue::Violet).Name("tickets");
    auto& self = tile.Add<NoAdsTicketPackageItem>();
    self.countText = tile.value;
    self.buyButton = tile.foot.Button("buy", "text_buy").Fill();
    self.valueMarkObj = TileValueMark(tile);
    self.infoButton = tile.InfoButton().Size(56, 56).At(kTopRight, {-14, -14});
    return self;
}

}  // namespace bf
