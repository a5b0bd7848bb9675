/*
 * Builds the popup for unit upgrade offers from top to bottom: title, stage with the unit, level
 * change, rewards, countdown with buy button, and page dots. It leaves most texts empty and stores
 * references to them, because the controller fills them again whenever the offer changes.
 */
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/SpriteChangeController.h"
#include "ui/lobby/widgets/SnapScroll.h"
#include "ui/shop/offers/shared/OfferKit.h"
#include "ui/shop/offers/shared/PageControl.h"
#include "ui/shop/offers/shared/PromotionArt.h"
#include "ui/shop/offers/upgrade/UnitUpgradePackageUIController.h"

namespace bf {

using namespace kit;

UnitUpgradePackageUIController& UnitUpgradePackageUIController::Build(Node& parent) {
    auto& self = Panel<UnitUpgradePackageUIController>(parent);
    // This popup leaves the top bar visible while it is open.
    self.hidesTopBar = false;
    auto popup = Popup(self, "lvup_offer_title_1");
    self.titleText = popup.title;
    self.snapScroll = popup.window.Add<SnapScroll>();
    self.descriptionText = popup.Text({}, kBody).FontSize(38).Height(56);

    auto stage = OfferStage(popup, Hue::Blue, 520);
    // The order has to match the controller, which passes false for a rare unit and true for a
    // higher tier: blue first, purple second. The tier badge and the colours of its text follow
    // the same order.
    self.frameSpriteCont = stage.backdrop.Sprites({StageSprite(Hue::Blue), StageSprite(Hue::Purple)});
    self.skeleton = PromotionArt::BuildPair(stage.scene);
    auto tier = stage.Image(BadgeSprite(Hue::Blue)).Size(200, 64).At(kTopRight, {-30, -30});
    self.unitTierFrameCont = tier.Sprites({BadgeSprite(Hue::Blue), BadgeSprite(Hue::Purple)});
    auto tierName = tier.Text().Fill({14, 2, 14, 10}).Colors({kWhite, kGold});
    self.unitTierText = tierName;
    self.unitTierColorCont = tierName;
    self.unitNameText = NamePlate(stage, {}, Hue::Orange);
    self.valueTag = StageValueMark(stage);
    // Both arrows are built here, and RefreshUI hides the one that has no page on its side.
    self.leftButton = stage.IconButton("previous", "kit/chevron_left", Hue::Yellow, 96).Over(kLeft, {-16, 0});
    self.rightButton = stage.IconButton("next", "kit/chevron_right", Hue::Yellow, 96).Over(kRight, {16, 0});

    auto gain = popup.Column(0).Pad({0, 26, 0, 0});
    auto levels = gain.Row(24);
    self.prevLevelText = levels.Text({}, kHeading);
    levels.Icon("kit/arrow_right", 60);
    self.nextLevelText = levels.Text({}, kTitle).Tint(kGood);
    self.scriptText = gain.Text({}, kNote);

    self.rewardRow = RewardWell(popup);
    auto foot = popup.Row(30);
    self.remainTimeText = foot.Countdown().label;
    self.buyButton = BigBuyButton(foot);
    self.pageControl = PageControl::Build(popup);
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
