/*
 * Builds the widget trees of the hero package popup, its portrait tabs and the bundle popup, and
 * stores in each controller the references it works with later. Name, description, rewards and
 * value marks get no content here; the controllers put it in when they refresh. That refresh code
 * uses the references without null checks, so a widget dropped here must be dropped there as well.
 */
#include "core/assets/ItemSpriteContainer.h"
#include "core/widgets/ColorChangeController.h"
#include "ui/effects/emphasis/LabelUnlockEffect.h"
#include "ui/effects/showcase/DisplaySquadSetup.h"
#include "ui/effects/showcase/SpineRevolvingDoorUI.h"
#include "ui/kit/Celebration.h"
#include "ui/shop/offers/heroes/HeroPackageUIController.h"
#include "ui/shop/offers/shared/OfferKit.h"

namespace bf {

namespace {

using namespace kit;
using enum Enums::HeroType;

// The order matters in three places: the tabs are built in it and the popup opens on the first one
// on sale, the bundle figures are added in it, and the first four heroes form the squad on the
// bundle button. Hero_Kreek, as the fifth, has a tab and a figure but no place in that squad.
constexpr std::array kHeroes{Hero_Wizard, Hero_Seraph, Hero_Whirlwind, Hero_Archer, Hero_Kreek};

/// Its lock springs open for a moment when it is tapped.
void AddUnlockLabel(Box stage) {
    auto label = stage.Image(BadgeSprite(Hue::Violet)).Size(270, 64).At(kBottomLeft, {26, 84}).Tappable("unlock");
    auto& effect = label.Add<LabelUnlockEffect>();
    effect.unlockButton = label;
    effect.backgroundImage = label;
    // This is the same sprite the label was built with, so the two hues have to be changed
    // together.
    effect.beforeUnlockSprite = BadgeSprite(Hue::Violet);
    effect.afterUnlockSprite = BadgeSprite(Hue::Green);
    effect.targetImage = label.Glow(300, kGold).Hidden();
    effect.lockIconImage = label.Icon("kit/lock", 52).Over(kLeft, {32, 4});
    label.Text("pass_step_unlock", kSmall).Fill({62, 2, 14, 10});
    effect.particleObject = Sparks(label);
}

/// Four heroes shoulder to shoulder, who step apart now and then.
Ref<DisplaySquadSetup> AddSquad(Box parent) {
    auto row = parent.Group().Size(290, 120);
    // Taking the first four needs at least four entries in kHeroes; with fewer the behaviour is
    // undefined. All icons are put on the same centre point, and the spacing is left to
    // DisplaySquadSetup below.
    for (const auto hero : std::span(kHeroes).first(4))
        row.Icon(ItemSpriteContainer::Instance()->heroImageIconDict[hero], 136).Over(kCenter);
    auto& squad = row.Add<DisplaySquadSetup>();
    squad.spreadDistance = 8;
    squad.SetSpacing(56);
    squad.SetPlayOnWake(true);
    squad.SetLoop(true);
    squad.SetLoopInterval(2);
    return squad;
}

}  // namespace

HeroPackageUI_Tab& HeroPackageUI_Tab::Build(Node& parent, Enums::HeroType hero) {
    auto tab = Box(parent).Group().Size(146, 146).Tappable(fmt::format("hero{}", ToInt(hero)));
    auto& self = tab.Add<HeroPackageUI_Tab>();
    // The controller reads this value back when it wires up the tab, so it has to be set while the
    // tab is built.
    self.heroType = hero;
    self.tabButton = tab;
    // The two colours are picked by index with the purchased flag: 0 is gold for a hero on sale, 1
    // the colour of an owned one. The veil below follows the same order, and is darker for an
    // owned hero.
    self.activeObject = tab.Image("kit/rounded").Fill(-4).Colors({kGold, kGood});
    tab.Icon(ItemSpriteContainer::Instance()->heroFrameIconDict[hero], 138);
    self.dimObject = tab.Image("kit/rounded").Fill(6).Colors({kDim.WithAlpha(0.35f), kDim.WithAlpha(0.7f)});
    self.ownedMark = tab.Icon("kit/check", 56).Over(kBottomRight, {-20, 20}).Hidden();
    return self;
}

HeroPackageUIController& HeroPackageUIController::Build(Node& parent) {
    auto& self = Panel<HeroPackageUIController>(parent);
    auto popup = Popup(self, "ui_hero_package_title", {kPopupWidth, 0}, Hue::Purple);
    auto body = popup.Column(18);

    auto tabs = body.Row(22);
    for (const auto hero : kHeroes) self.tabs.push_back(HeroPackageUI_Tab::Build(tabs, hero));

    auto stage = OfferStage(body, Hue::Purple, 480);
    self.heroSkeleton = StageFigure(stage.scene, 350);
    self.heroNameTMP = NamePlate(stage, {}, Hue::Yellow);
    self.packageValue = StageValueMark(stage);
    self.previewButton = PreviewButton(stage);
    AddUnlockLabel(stage);

    body.Space(16);
    self.heroDescriptionTMP = body.Text({}, kBody).FontSize(36).Height(92);
    auto contents = body.Column(6).OnInset().Pad({20, 10, 20, 16});
    contents.Text("ui_hero_package_important_notice", kNote);
    self.rewardRow = RewardRow::Build(contents, 130);
    self.soldOutObject = SoldOutStamp(contents);
    self.buyButton = BigBuyButton(body);

    // The whole row is one button, so hiding it also hides the squad, the texts and the value mark
    // inside it.
    auto bundle = body.Row(8).Height(160).OnCard(Hue::Orange).Pad({16, 6, 150, 18}).Tappable("bundle");
    self.specialOfferButton = bundle;
    self.bundleSquad = AddSquad(bundle);
    auto lines = bundle.Column(0).Grow();
    lines.Text("ui_hero_all_buy_title", kHeading).FontSize(48);
    lines.Text("ui_hero_all_buy_sub_discription", kSmall);
    self.specialOfferDiscount = ValueMark::Build(bundle, ValueMark::kLeastSize);
    Box(self.specialOfferDiscount).Over(kRight, {-70, 6});

    self.closeButton = popup.CloseButton();
    return self;
}

HeroPackageSpecialOfferUIController& HeroPackageSpecialOfferUIController::Build(Node& parent) {
    auto& self = Panel<HeroPackageSpecialOfferUIController>(parent);
    self.hidesTopBar = false;
    auto popup = Popup(self, "ui_hero_all_buy_title", {kPopupWidth, 0}, Hue::Orange);

    auto stage = OfferStage(popup, Hue::Orange, 470);
    auto door = stage.scene.Group();
    auto& revolving = door.Add<SpineRevolvingDoorUI>();
    // Adds one figure for each hero, dressed at once, unlike the single figure of the package
    // popup, which changes with the selected tab.
    for (const auto hero : kHeroes) revolving.spineSlots.push_back(AsHero(StageFigure(door, 330), hero));
    // The side places mirror each other at 270 to the left and right, and differ from the centre
    // by 50 in height.
    revolving.centerPosition = {0, 60};
    revolving.leftOffset = {-270, 10};
    revolving.rightOffset = {270, 10};
    self.specialOfferDiscount = StageValueMark(stage);

    popup.Text("ui_hero_all_buy_sub_discription", kHeading).Tint(kGold);
    self.rewardRow = RewardWell(popup, 140);
    self.buyButton = BigBuyButton(popup);
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
