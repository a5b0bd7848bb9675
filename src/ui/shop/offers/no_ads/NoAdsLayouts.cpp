/*
 * Builds the cards and popups of the ad removal and speed-up offers and gives their controllers
 * the widgets they refresh. The interstitial item is built by one function for each place it
 * appears in, while the two speed-up offers share a template.
 */
#include "ui/shop/offers/no_ads/AdRemovalCardUIController.h"
#include "ui/shop/offers/no_ads/AdsRemovePackageUIController.h"
#include "ui/shop/offers/shared/OfferKit.h"
#include "ui/shop/offers/vip/MembershipPackageItem.h"

namespace bf {

namespace {

using namespace kit;
using Place = PrivilegeCard::Place;

// Item has to derive from SpeedUpOffer and be default-constructible. Its constructor sets the
// product, so the type argument alone decides what the card sells.
template <class Item>
Item& BuildSpeedUpOffer(Box parent, const std::string& titleKey, const std::string& scriptKey, Sprite picture,
                        Hue hue) {
    auto card = OfferCard(parent, titleKey, picture, hue);
    auto& self = card.Add<Item>();
    // Kept besides being shown, because NameBought looks up the name of the purchase by it.
    self.titleKey = titleKey;
    card.details.Text(scriptKey, kSmall).Wrap().Height(130);
    self.buyButton = card.buy;
    // The stamp and the buy button are both built; the refresh shows one of them, depending on
    // whether the offer can be bought.
    self.soldOutButton = SoldOutStamp(card);
    return self;
}

}  // namespace

InterstitialNoAdsItem& InterstitialNoAdsItem::Build(Node& parent, Place place) {
    const auto card = PrivilegeCard::Build(
        parent, {"ui_bracken_fell_interstitial_info_2", "offer_interstitial_script", "offers/no_ads", Hue::Blue},
        place);
    auto& self = Box(card.root).Name("noAds").Add<InterstitialNoAdsItem>();
    // The item keeps a copy of the card's handles and reaches its button, reward row and price
    // through them.
    self.card = card;
    return self;
}

AdRemovalCardUIController& AdRemovalCardUIController::Build(Node& parent) {
    auto& self = Panel<AdRemovalCardUIController>(parent);
    auto popup = Popup(self, "ui_bracken_fell_interstitial_info_2");
    // The title is kept because the refresh changes it with the product; the one given above is
    // for the interstitial offer.
    self.titleTMP = popup.title;
    // Both items are built into the same popup, and SetOnUI activates the one that matches the
    // product it is opened for.
    self.interstitialNoAdsItem = InterstitialNoAdsItem::Build(popup, Place::Popup);
    self.rewardNoAds5DItem = RewardNoAds5DPackageItem::Build(popup, Place::Popup);
    self.closeButton = popup.CloseButton();
    return self;
}

AB_AdRemovalCardUIController& AB_AdRemovalCardUIController::Build(Node& parent) {
    auto& self = Panel<AB_AdRemovalCardUIController>(parent);
    auto popup = Popup(self, "offer_no_ads_sale_title", {kPopupWidth, 0}, Hue::Red);
    // Title and script are fixed here, since this card has a single offer.
    popup.Text("offer_no_ads_sale_script", kHeading).Tint(kGold);
    self.item = InterstitialNoAdsItem::Build(popup, Place::Popup);
    self.closeButton = popup.CloseButton();
    return self;
}

AdsRemovePackageUIController& AdsRemovePackageUIController::Build(Node& parent) {
    auto& self = Panel<AdsRemovePackageUIController>(parent);
    auto popup = Popup(self, "shop_section_premium");
    self.AdsRemoveItem = BuildSpeedUpOffer<AdsRemovePackageItem>(popup, "offer_ads_remove_title",
                                                                 "offer_ads_remove_script", "offers/no_ads", Hue::Blue);
    self.SpeedUpItem = BuildSpeedUpOffer<SpeedUpPackageItem>(popup, "offer_speed_title", "offer_speed_script",
                                                             "offers/speed", Hue::Teal);
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
