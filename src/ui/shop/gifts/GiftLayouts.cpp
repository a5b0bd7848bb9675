/*
 * Lays out the two gift cards and stores the created nodes in the references that each component's
 * RefreshUI later switches on and off. A reference left unset here would be used there without a
 * null check.
 */
#include "ui/shop/gifts/PremiumFreeGoldItem.h"
#include "ui/shop/gifts/RandomRewardPackageItem.h"
#include "ui/shop/purchase/ShopKit.h"

namespace bf {

using namespace kit;

PremiumFreeGoldItem& PremiumFreeGoldItem::Build(Node& parent) {
    auto card = OfferCard(parent, "shop_daily_gift", "shop/gift", Hue::Teal).Name("premium_gift");
    auto& self = card.Add<PremiumFreeGoldItem>();
    card.details.Text("shop_premium_gift_body", kLabel).Wrap().FontSize(36);

    card.buy.Width(400).As<Image>().sprite = ButtonSprite(Hue::Green);
    self.buyButton = card.buy;
    self.priceText = card.buy.label;
    // Shares the button with the price label; RefreshUI shows one of the two at a time.
    self.remainingTimeText = card.buy.Text().Fill({22, 8, 22, 22});
    self.notiObject = card.buy.RedDot();
    return self;
}

RandomRewardPackageItem& RandomRewardPackageItem::Build(Node& parent) {
    auto strip = GiftStrip(parent, "shop_package_dice", "items/randomitem").Name("dice");
    auto& self = strip.Add<RandomRewardPackageItem>();
    // The strip's own value text is hidden and the countdown is placed in its parent instead.
    auto countdown = Box(*strip.value.Hidden()->Parent()).Row().Justify(Align::Start).Countdown();
    self.limitObj = countdown;
    self.soldTimeText = countdown.label;

    auto buy = TicketAdButton(strip.foot, "buy").Fill();
    self.buyButton = buy;
    self.adsImageObject = buy.icon;
    self.freeRemainCountLocalizedTMP = buy.label;
    self.noti = buy.RedDot();
    self.soldOutObj = SoldOutStamp(strip);
    return self;
}

}  // namespace bf
