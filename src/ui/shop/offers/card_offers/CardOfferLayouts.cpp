/*
 * Builds the body that both card offer popups share and lets each add its own titles, colour and
 * extras. The references filled here are the ones that CardOfferPopup draws into.
 */
#include "ui/effects/reveals/SequentialObjectFader.h"
#include "ui/shop/offers/card_offers/CardOfferPopup.h"
#include "ui/shop/offers/shared/OfferKit.h"

namespace bf {

using namespace kit;

Node& CardOfferPopup::LayOut(const std::string& titleKey, const std::string& scriptKey, Hue hue) {
    auto popup = Popup(*this, titleKey);
    auto stage = OfferStage(popup, hue, 520);
    stage.scene.Image("offers/pedestal").Size(360, 98).At(kBottom, {0, 30});
    unitImage = stage.scene.Icon({}, 400).At(kBottom, {0, 56});

    auto goods = stage.scene.Group().Size(190, 190).At(kBottomRight, {-36, 50});
    auto& fader = goods.Add<SequentialObjectFader>();
    // The pictures lie on the same spot and are handed to the fader in this order.
    for (const char* picture : {"items/random_exp", "shop/gold_2", "shop/diamonds_2"})
        fader.fadeObjects.push_back(goods.Icon(picture, 190));

    // Stays hidden until RefreshRemainingTime supplies a time.
    auto countdown = stage.Countdown().Over(kBottom).Hidden();
    remainTimeObject = countdown;
    remainTimeText = countdown.label;

    popup.Text(scriptKey, kBody);
    rewardRow = RewardWell(popup);
    buyButton = BigBuyButton(popup);
    closeButton = popup.CloseButton();
    // Returned so that a caller can add to the stage, as the value mark below does.
    return stage;
}

DailyUnitUIController& DailyUnitUIController::Build(Node& parent) {
    auto& self = Panel<DailyUnitUIController>(parent);
    self.LayOut("offer_daily_unit_title", "offer_daily_unit_script", Hue::Green);
    return self;
}

WinterLevelUpUnitUIController& WinterLevelUpUnitUIController::Build(Node& parent) {
    auto& self = Panel<WinterLevelUpUnitUIController>(parent);
    // The daily popup sets no mark, which is why RefreshUnit tests for null.
    self.valueMark = StageValueMark(self.LayOut("lvup_offer_title_1", "lvup_offer_text_1", Hue::Teal));
    return self;
}

}  // namespace bf
