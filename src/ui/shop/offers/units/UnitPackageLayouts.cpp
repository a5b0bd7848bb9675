/*
 * Builds the node trees of the unit offers: the popup with a page for each unit, its tabs, the
 * shop card and the separate Destroyer popup. The builders create the parts and store references
 * to them in the controllers, which later fill in texts, prices and rewards. Small helpers for
 * colour, artwork and the tier plate are shared, so that an offer looks alike wherever it appears.
 */
#include "config/units/UnitConfig.h"
#include "core/widgets/ColorChangeController.h"
#include "ui/effects/reveals/FadeInEffect.h"
#include "ui/lobby/widgets/SnapScroll.h"
#include "ui/progression/units/UnitRarityTextPreset.h"
#include "ui/shop/offers/shared/OfferKit.h"
#include "ui/shop/offers/shared/Offers.h"
#include "ui/shop/offers/shared/PageControl.h"
#include "ui/shop/offers/units/UnitDestroyerPackageUIController.h"
#include "ui/shop/offers/units/UnitPackageUIController.h"

namespace bf {

namespace {

using namespace kit;
using Enums::UnitType;

constexpr float kStageHeight = 560;

// Units other than the Samurai and the Dragon fall through to blue, the colour that the
// Destroyer's own popup also uses.
Hue HueOfOffer(UnitType unit) {
    if (unit == UnitType::Samurai) return Hue::Red;
    return unit == UnitType::Dragon ? Hue::Purple : Hue::Blue;
}

/// The unit as it is sold, between its two promoted looks, which arrive after it and practise.
Box Artwork(Box parent, UnitType unit) {
    const int unitId = UnitConfig::GetUnitId(unit);
    auto stage = OfferStage(parent, HueOfOffer(unit), kStageHeight);
    Box(stage).Fill();
    auto& arrival = stage.Add<FadeInEffect>();
    // Promotion 1 stands on the left at -295 and promotion 2 on the right at 295. Both are smaller
    // than the main figure, 190 against 390.
    for (const int promotion : {1, 2}) {
        auto look = AsUnit(StageFigure(stage.scene, 190, promotion == 1 ? -295 : 295), unitId, promotion);
        arrival.itemsToFadeIn.push_back({.itemObject = look, .fadeInDuration = 0.2f, .scaleInDuration = 0.2f});
    }
    // This figure is not in the list of the fade, so it is there from the start while the other
    // two come in.
    AsUnit(StageFigure(stage.scene, 390), unitId);
    return stage;
}

Box TierPlate(Box stage) { return stage.Group().Size(220, 64).At(kTop, {0, -26}).On("kit/pill"); }

}  // namespace

// The name goes to the node; the label starts out empty and gets its text from SetUnitType.
UnitPackageStateItem& UnitPackageStateItem::Build(Node& parent, std::string name) {
    auto tab = Box(parent).Tab(std::move(name), {});
    auto& self = tab.Add<UnitPackageStateItem>();
    self.button = tab;
    self.activeObject = tab.on;
    self.unitNameTMP = tab.label;
    return self;
}

UnitPackageUIController& UnitPackageUIController::Build(Node& parent) {
    auto& self = Panel<UnitPackageUIController>(parent);
    auto popup = Popup(self, "unitoffer_title", {kPopupWidth, 0}, Hue::Orange);
    self.snapScroll = popup.window.Add<SnapScroll>();

    auto tabs = popup.TabBar();
    auto stage = popup.Group().Height(kStageHeight);
    // Tabs and artworks are added in the order of kPages. The controller finds both by page index,
    // so the two lists must keep that order and length.
    for (const UnitType unit : kPages) {
        self.packageStateItemList.push_back(UnitPackageStateItem::Build(tabs, std::string(EnumName(unit))));
        // The artworks lie in the same group, and RefreshPackageList activates the one for the
        // current unit. The plates and the preview button added to this group below are therefore
        // shared by all pages.
        self.artworkList.push_back(Artwork(stage, unit));
    }
    // The order of the colours matters: SetProductInfo chooses by index, 2 for the Dragon and 1
    // for the others.
    auto tier = TierPlate(stage).Text().Fill({16, 0}).Colors({kWhite, kSky, Color::Hex(0xe2a8ff)});
    self.tierTMP = tier;
    self.tierColorController = tier;
    self.titleTMP = NamePlate(stage, {}, Hue::Yellow);
    self.valueMark = StageValueMark(stage);
    self.previewButton = PreviewButton(stage);

    self.descriptionTMP = popup.Group().Height(124).Text({}, kBody).FontSize(38).Fill({0, 28, 0, 0});
    self.rewardRow = RewardWell(popup);
    self.buyButton = BigBuyButton(popup);
    self.dots = PageControl::Build(popup);
    self.closeButton = popup.CloseButton();
    return self;
}

UnitPackageItem& UnitPackageItem::Build(Node& parent, UnitPackageType unitPackageType) {
    // The enum value is used as an index, so UnitOffers() must list Samurai, Destroyer, Dragon.
    // That is not the order of kPages, which begins with the Destroyer.
    const offers::UnitOffer& offer = offers::UnitOffers()[ToInt(unitPackageType)];
    auto card = OfferCard(parent, offer.titleKey, {}, HueOfOffer(offer.unit)).Name(std::string(EnumName(offer.unit)));
    auto& self = card.Add<UnitPackageItem>();
    self.currentUnitType = offer.unit;

    AsUnit(LiveFigure(card.picture, 270), offer.UnitId());
    self.rewardRow = RewardRow::Build(card.details, 136);
    auto preview = card.footer.Button("preview", "card_preview_pu_title", Hue::Teal).Size(250, 108);
    // The card comes with its buy button already made, so the preview button is moved to the front
    // of its siblings.
    preview->SetAsFirstSibling();
    self.previewButton = preview;
    self.buyButton = card.buy;
    self.valueMark = ValueMark::Build(card);
    return self;
}

UnitDestroyerPackageUIController& UnitDestroyerPackageUIController::Build(Node& parent) {
    auto& self = Panel<UnitDestroyerPackageUIController>(parent);
    // This title is a starting value; RefreshUI replaces it with the one for the product.
    auto popup = Popup(self, "main_paid_unit_pu_title", {kPopupWidth, 0}, Hue::Orange);
    self.titleText = popup.title;

    auto stage = OfferStage(popup, Hue::Blue, kStageHeight);
    self.skeleton = StageFigure(stage.scene, 390);
    self.rarityPreset = UnitRarityTextPreset::Build(TierPlate(stage));
    self.nameText = NamePlate(stage, {}, Hue::Yellow);
    self.valueMarkObj = StageValueMark(stage);
    self.previewButton = PreviewButton(stage);

    // The description is the same for all the products sold here, so no reference to it is kept.
    popup.Group().Height(124).Text("unitoffer_subtitle_2", kBody).FontSize(38).Fill({0, 28, 0, 0});
    self.rewardRow = RewardWell(popup);
    self.buyButton = BigBuyButton(popup);
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
