/*
 * Builds the nodes of the starter package item and of the two popups that hold it, and hands the
 * parts to the fields that the item's and the popups' logic works on. One item builder serves both
 * forms: a narrow card for the chain popup, or a large stage for the single popup. Products,
 * titles and states are not set here, so an item shows its real content only after Initialized and
 * one of its state setters.
 */
#include "config/units/UnitConfig.h"
#include "ui/effects/showcase/ObjectSelectorAndSpacer.h"
#include "ui/shop/offers/shared/OfferKit.h"
#include "ui/shop/offers/starter/StarterPackageItem.h"

namespace bf {

namespace {

using namespace kit;

// One picture for each place, in the order of the packages.
constexpr std::array kTreasures{"shop/gold_2", "shop/diamonds_3", "shop/diamonds_5"};

int SamuraiId() { return UnitConfig::GetUnitId(Enums::UnitType::Samurai); }

}  // namespace

// Both branches have to fill the same fields, because the item's methods use them without asking
// which form was built.
StarterPackageItem& StarterPackageItem::Build(Node& parent, bool isCard) {
    auto column = Box(parent).Column(isCard ? 10 : 24).Name("package");
    auto& self = column.Add<StarterPackageItem>();

    if (isCard) {
        column.OnCard(Hue::Blue).Pad({12, 52, 12, 28}).Justify(Align::Start);
        self.titleTMP = column.Text().FontSize(38);
        auto picture = column.Group().Height(200);
        picture.Glow(280, kWhite.WithAlpha(0.6f));
        for (int place = 0; place < kCount; ++place) {
            // Objects are pushed in order of place, so the index in both lists is the place.
            // Initialized and RefreshUI depend on that when they show one object and hide the
            // other two.
            self.promotionUnitObjects.push_back(
                AsUnit(LiveFigure(picture, 170).Over(kCenter, {-36, 6}), SamuraiId(), place));
            self.purchaseObjects.push_back(picture.Icon(kTreasures[place], 140).Over(kCenter, {56, -36}));
        }
        self.valueMarkObj = ValueMark::Build(column, ValueMark::kLeastSize);
        Box(self.valueMarkObj).Over(kTopLeft, {40, 18});
        self.infoButton = column.InfoButton().Over(kTopRight, {-26, -14});
    } else {
        auto stage = OfferStage(column, Hue::Red, 520);
        for (int place = 0; place < kCount; ++place) {
            self.promotionUnitObjects.push_back(AsUnit(StageFigure(stage.scene, 360, -60), SamuraiId(), place));
            self.purchaseObjects.push_back(stage.scene.Icon(kTreasures[place], 250).At(kBottom, {250, 40}));
        }
        self.titleTMP = NamePlate(stage, {}, Hue::Yellow);
        self.valueMarkObj = StageValueMark(stage);
        self.infoButton = stage.InfoButton().At(kBottomLeft, {26, 26});
        column.Space(6);
    }

    auto script = column.Group().Height(84);
    const float fontSize = isCard ? 33 : 44;
    // The two texts fill the same 84-high group, and Initialized shows only one of them: the unit
    // text for place 0, the supplies text for places 1 and 2.
    self.package_starter = script.Text("offer_starter_unit").FontSize(fontSize).Tint(kGold).Wrap().Fill();
    self.package_only_currency = script.Text("offer_starter_supplies").FontSize(fontSize).Wrap().Fill();
    self.rewardRow = isCard ? RewardRow::Build(column.Column().Height(244), 116, 8) : RewardWell(column);

    // A card's button is as wide as a price's amount of thirteen letters ("COP 40.000.000,00") needs at the least text
    // size.
    Box buy = isCard ? Box(column.Button("buy", "text_buy").Size(252, kSmallButton.y)) : BigBuyButton(column);
    self.buyButton = buy;
    // The lock covers the button rather than the whole item, and ShowState switches it on and off.
    auto lock = buy.Cover("kit/lock");
    lock.icon.Size(60, 60).Over(kTopLeft, {16, -8});
    self.lockObj = lock;
    // On a card the stamp belongs to the whole column, in the popup only to the button.
    self.soldOutObj = SoldOutStamp(isCard ? column : buy);
    return self;
}

StarterSinglePackageUIController& StarterSinglePackageUIController::Build(Node& parent) {
    auto& self = Panel<StarterSinglePackageUIController>(parent);
    auto popup = Popup(self, "offer_starter_title", {kPopupWidth, 0}, Hue::Orange);
    self.starterPackageItem = StarterPackageItem::Build(popup, false);
    self.previewButton = PreviewButton(self.starterPackageItem);
    self.closeButton = popup.CloseButton();
    return self;
}

StarterChainPackageUIController& StarterChainPackageUIController::Build(Node& parent) {
    auto& self = Panel<StarterChainPackageUIController>(parent);
    auto popup = Popup(self, "offer_starter_title", {1000, 0}, Hue::Orange);

    auto stage = OfferStage(popup, Hue::Red, 380);
    auto& spacer = stage.Add<ObjectSelectorAndSpacer>();
    // Each look gets a slot of its own, and the figures grow from 200 through 220 to 240, so the
    // last one stands out.
    for (int look = 0; look < StarterPackageItem::kCount; ++look)
        spacer.objectSlots.push_back({AsUnit(StageFigure(stage.scene, 200 + 20 * look), SamuraiId(), look)});
    spacer.SetSpacing(230);
    self.previewButton = PreviewButton(stage);
    self.infoButton = stage.InfoButton("rules").At(kTopLeft, {30, -30});

    popup.Space(10);
    auto cards = popup.Grid(3, {}, 14);
    // Cards are built in order of place, and the controller later gives the card at index 0 the
    // first package, and so on.
    for (auto& item : self.starterPackageItems) item = StarterPackageItem::Build(cards, true);
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
