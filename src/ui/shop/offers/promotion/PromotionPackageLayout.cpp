/*
 * Puts together the promotion popup: three paid packages and a bonus in one scrolling list, with
 * the remaining time above it and a hint at its foot. Each package's Build adds its controller to
 * the card's own node and fills in that controller's handles. Nothing is bound to a product here;
 * the panel's OnCreate does that through Initialize, and RefreshUI then sets prices, stamps and
 * progress.
 */
#include "ui/effects/reveals/ScrollDrivenUIFader.h"
#include "ui/shop/offers/promotion/PromotionPackageUIController.h"
#include "ui/shop/offers/shared/OfferKit.h"
#include "ui/shop/offers/shared/PromotionArt.h"

namespace bf {

using namespace kit;

PromotionPackage_Product& PromotionPackage_Product::Build(Node& parent, const std::string& titleKey,
                                                          std::string animation, Hue hue) {
    auto card = OfferCard(parent, titleKey, {}, hue).Name(titleKey);
    auto& self = card.Add<PromotionPackage_Product>();
    // Only stored here; the clip starts when RefreshUI hands it to the skeleton.
    self.animation = std::move(animation);
    self.unitSkeleton = PromotionArt::BuildPush(card.picture, 290);
    self.rewardRow = RewardRow::Build(card.details, 130);
    self.buyButton = card.buy;
    self.valueMark = ValueMark::Build(card, ValueMark::kLeastSize);
    self.soldOutObject = SoldOutStamp(card);
    return self;
}

PromotionPackage_Bonus& PromotionPackage_Bonus::Build(Node& parent) {
    auto card = OfferCard(parent, "offer_promotion_bonus_title", {}, Hue::Orange).Name("bonus");
    auto& self = card.Add<PromotionPackage_Bonus>();
    GiftWithGems(card.picture, 240).Over(kCenter, {0, 30});
    // Builds four progress rows, all hidden, with the number bought as their index. For bought = 2
    // the stars 0 and 1 are lit and star 2 is empty. RefreshUI looks the rows up by that index, so
    // their order and number must agree with kPaidPackages.
    for (int bought = 0; bought <= 3; ++bought) {
        auto progress = card.picture.Row(8).Size(240, 72).Over(kBottom, {0, 24}).Hidden();
        for (int star = 0; star < 3; ++star) progress.Icon(star < bought ? "kit/star" : "kit/star_empty", 68);
        self.unlockObjects.push_back(progress);
    }

    card.details.Text("offer_promotion_bonus_script", kSmall);
    self.rewardRow = RewardRow::Build(card.details, 124, 10);
    // The bonus has no price to show, so the shared card's buy button gets a fixed claim text,
    // which the bonus's RefreshUI leaves alone.
    card.buy.Name("claim").label.As<LocalizedTMP>().LocalizeByKey("text_claim");
    self.buyButton = card.buy;
    // The lock and the red dot share the button; RefreshUI shows one or the other, according to
    // CanBuy.
    self.lockObject = card.buy.Icon("kit/lock", 60).Over(kTopLeft, {14, -10});
    self.getObject = card.buy.RedDot();
    return self;
}

PromotionPackageUIController& PromotionPackageUIController::Build(Node& parent) {
    auto& self = Panel<PromotionPackageUIController>(parent);
    auto popup = Popup(self, "ui_bm_promotion_packge_title", {980, 1660}, Hue::Red);
    auto time = popup.Row(30);
    time.Text("main_paid_unit_pu_available_time").Tint(kGold);
    self.remainingTimeTMP = time.Countdown().label;

    // The cards run from the first package to the bonus. ScrollToWhatIsLeft picks an end of this
    // list by whether the first package is owned, so a new order would need a new rule there.
    auto list = popup.List(26).OnInset().Pad({22, 30, 18, 24});
    self.scrollRect = list;
    self.product_1 =
        PromotionPackage_Product::Build(list, "ui_bm_promotion_packge_normal_title", "promotion_unit_3_1", Hue::Teal);
    self.product_2 =
        PromotionPackage_Product::Build(list, "ui_bm_promotion_packge_rare_title", "promotion_unit_7_1", Hue::Blue);
    self.product_3 =
        PromotionPackage_Product::Build(list, "ui_bm_promotion_packge_epic_title", "promotion_unit_15_1", Hue::Purple);
    self.product_bonus = PromotionPackage_Bonus::Build(list);

    // The hint hangs on the window and not in the list, so it stays in place while the cards
    // scroll; the fader on the list controls it.
    auto hint = popup.window.Badge("offer_promotion_hint", Hue::Orange).Over(kBottom);
    list.Add<ScrollDrivenUIFader>().uiElementsToFade = {hint};
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
