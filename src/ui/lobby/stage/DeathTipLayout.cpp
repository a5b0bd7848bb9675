/*
 * Builds the defeat tips from top to bottom: picture, title, three tips, the carousel of offers
 * and the row of buttons. The carousel is a component of its own, made of banners that know their
 * unit and stage and of dots that a pool creates as needed. The Build functions only create and
 * connect nodes; which banner, arrow and dot is visible is settled when the carousel is refreshed
 * at each opening.
 */
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/stage/DeathTipBanner.h"
#include "ui/lobby/stage/DeathTipUIcontroller.h"

namespace bf {
namespace {

using namespace kit;
using Enums::UnitType;

// The name forms both the tap name and the text keys: "unit" gives "unitTip",
// "death_tip_unit_title" and "death_tip_unit_body". A new tip therefore needs both texts under
// matching keys.
Box Tip(Box tips, const std::string& name, Sprite picture, Hue hue) {
    auto tip = tips.Row().OnCard(hue).Height(176).Tappable(name + "Tip");
    tip.Icon(picture, 128);
    auto texts = tip.Column(0).Grow();
    texts.Text("death_tip_" + name + "_title").FontSize(48).Left();
    texts.Text("death_tip_" + name + "_body", kSmall).Wrap().Left();
    tip.Icon("kit/chevron_right", 64);
    return tip;
}

}  // namespace

BannerDot& BannerDot::Build(Node& parent) {
    auto dot = Box(parent).Group("dot").Size(24, 24);
    auto& self = dot.Add<BannerDot>();
    // The two circles lie in the same 24 by 24 group, and SetOnOffDot shows one or the other, so
    // the row keeps its width while paging.
    self.emptyObj = dot.Icon("kit/circle", 18).Tint(kMuted.WithAlpha(0.45f));
    self.fullObj = dot.Icon("kit/circle", 24).Tint(kGold);
    return self;
}

PackageBanner& PackageBanner::Build(Node& parent, UnitType unitType, StageState unlockStage) {
    auto banner = Box(parent).Row().OnCard(Hue::Orange).Pad({56, 12, 64, 22});
    auto& self = banner.Add<PackageBanner>();
    // Both values are needed after building: IsOffered reads them to decide whether the banner
    // takes part, and the tap passes the unit on to its package.
    self.unitType = unitType;
    self.unlockStage = unlockStage;
    auto figure = banner.Group().Size(200, 200);
    figure.Glow(300, kCream);
    figure.Icon(ItemSpriteContainer::Instance()->GetUnitAImage(UnitConfig::GetUnitId(unitType)), 230)
        .Over(kCenter, {0, 10});
    auto texts = banner.Column(0).Grow();
    texts.Text(BFR::Constants::GetUnitNameKey(unitType), kHeading).Left();
    texts.Text("death_tip_banner_body", kSmall).Wrap().Left();
    self.goBuyButton = banner.Button("offer", "text_go", Hue::Green).Size(190, 100);
    return self;
}

DeathTipBanner& DeathTipBanner::Build(Node& parent) {
    using namespace BFR::Constants;
    auto carousel = Box(parent).Column(12).Width(kPopupWidth);
    auto& self = carousel.Add<DeathTipBanner>();
    auto pages = carousel.Group().Height(230);
    // The banners share one group because just one is shown at a time. Their order here is the
    // order of the pages, and each unit must be paired with its own unlock stage.
    self.banners = {PackageBanner::Build(pages, UnitType::Samurai, UnlockSamuraiPackageStage),
                    PackageBanner::Build(pages, UnitType::Destroyer, UnlockDestroyerPackageStage),
                    PackageBanner::Build(pages, UnitType::Dragon, UnlockDragonPackageStage)};
    self.leftButton = pages.IconButton("previous", "kit/chevron_left", Hue::Blue, 92).Over(kLeft);
    self.rightButton = pages.IconButton("next", "kit/chevron_right", Hue::Blue, 92).Over(kRight);
    // The pool receives the builder and the row in which its dots are placed.
    self.dotPool = {BannerDot::Build, carousel.Row(12).Height(24)};
    return self;
}

DeathTipUIcontroller& DeathTipUIcontroller::Build(Node& parent) {
    auto& self = Panel<DeathTipUIcontroller>(parent);
    self.backButtonType = BackButtonType::None;
    auto overlay = Overlay(self);
    overlay.body.As<LineLayout>().SetGap(28);

    // The picture is sized 360 in a group only 230 high, so it can reach beyond its place without
    // pushing the ribbon down.
    overlay.Group().Height(230).Icon("results/defeat", 360).Over(kCenter, {0, -20});
    overlay.Ribbon("death_tip_title", Hue::Red);
    auto tips = overlay.Column(16).Width(kPopupWidth);
    self.unitTipButton = Tip(tips, "unit", "contents/unit", Hue::Blue);
    self.traitTipButton = Tip(tips, "trait", "contents/upgrade", Hue::Teal);
    self.heroTipButton = Tip(tips, "hero", "portrait/hero_1_default", Hue::Purple);
    self.deathTipBanner = DeathTipBanner::Build(overlay);

    auto buttons = overlay.Row();
    self.previewButton = buttons.IconButton("preview", "portrait/unit_11_A", Hue::Violet, 150);
    Box(self.previewButton).Caption("death_tip_preview_bt");
    self.exitButton = buttons.Button("exit", "death_tip_exit_bt", Hue::Blue).Height(150);
    auto retry = buttons.PriceButton("retry", "items/energy", "stage_result_retry_bt", Hue::Yellow);
    // The same constant is checked and charged by StageEntry, so the price shown is the price
    // paid. A cost of 5 would read "x5".
    retry.value.As<Label>().SetText(fmt::format("x{}", BFR::Constants::energy_per_stage_enter));
    self.retryButton = retry;
    return self;
}

}  // namespace bf
