/*
 * Builds the currency guide popup: a header with the owned amount, the two gift offers and a row
 * for each place to go. Texts and pictures that depend on the guide's type are left empty or
 * provisional here, and the controller fills them in when it opens. CurrencyGuideOffer::Build
 * makes the same strip for gold and for diamonds, which differ just in picture and terms.
 */
#include "ui/shop/guide/CurrencyGuideOffer.h"
#include "ui/shop/guide/CurrencyGuideUIController.h"
#include "ui/shop/purchase/ShopKit.h"

namespace bf {

using namespace kit;

CurrencyGuideOffer& CurrencyGuideOffer::Build(Node& parent, Sprite picture, const Terms& terms) {
    auto strip = GiftStrip(parent, "shop_daily_gift", picture).Name("gift");
    auto& self = strip.Add<CurrencyGuideOffer>();
    // The terms name the products to sell, so they must be set before the first RefreshUI reads
    // them.
    self.terms = terms;
    self.amountText = strip.value;
    // The free, ad and wait buttons share the strip's foot, and the offer's RefreshUI picks which
    // one is active.
    self.freeButton = strip.foot.Button("free", "text_free", Hue::Green).Fill();
    auto ad = TicketAdButton(strip.foot, "ad").Fill();
    self.adsButton = ad;
    self.adsRemainCountTMP = ad.label.FontSize(42);
    auto wait = WaitButton(strip.foot, "wait").Fill();
    self.remainingTimeButton = wait;
    self.remainingTimeTMP = wait.label;
    return self;
}

CurrencyGuideUIController& CurrencyGuideUIController::Build(Node& parent) {
    using Product = Enums::ProductType;
    using Ad = purchase::AdPlacement;

    auto& self = Panel<CurrencyGuideUIController>(parent);
    auto popup = Popup(self, "more_gold_title");
    self.titleTMP = popup.title;

    auto header = popup.Row(30);
    auto stage = header.Group().Size(220, 220);
    stage.Rays(320);
    self.currencyImage = stage.Icon({}, 170);
    auto owned = header.Column(0);
    owned.Text("more_owned").Left().Tint(kMuted);
    self.ownedText = owned.Value({}, kTitle).Left();

    auto places = popup.Column(14).OnInset();
    self.goldGuideObject = CurrencyGuideOffer::Build(places, "shop/gold_1",
                                                     {Product::Free_Gold, Product::Gold_Ads, Ad::ad_rewarded_get_gold});
    self.diamondGuideObject = CurrencyGuideOffer::Build(
        places, "shop/diamonds_1", {Product::Dia_Free, Product::Dia_Ads, Ad::ad_rewarded_get_diamond});

    // Fills the entry with the row and its button, and returns the row so that a caller can keep
    // its label or icon. The name "shop" gives the text key "more_guide_shop".
    const auto addPlace = [&](Entry& entry, const std::string& name, Sprite icon) {
        Widget row(places.Row(24).OnCard().Pad({44, 14, 28, 26}));
        row.icon = row.Icon(icon, 130);
        row.label = row.Text("more_guide_" + name, kHeading).Left().Grow();
        entry = {row, row.Button(name, "text_go", Hue::Blue).Size(kSmallButton)};
        return row;
    };
    addPlace(self.dropBoxGuide, "boxes", "chests/normal_closed");
    addPlace(self.shopGuide, "shop", "contents/shop");
    self.dungeonGuideText = addPlace(self.dungeonGuide, "dungeon", "contents/dungeon").label;
    addPlace(self.stageGuide, "stage", "shop/place_battle");
    addPlace(self.challengeGuide, "quests", "shop/place_quests");
    // Has no picture yet because it depends on the unit; ShowRouletteEntry sets it.
    self.rouletteUnitSprite = addPlace(self.rouletteGuide, "roulette", {}).icon;

    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
