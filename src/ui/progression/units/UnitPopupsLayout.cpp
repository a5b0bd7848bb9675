/*
 * Builds the node trees of three popups: a promotion, a unit's demonstration and an ability
 * upgrade. Each Build makes the panel with its controller, adds the children, and stores in the
 * controller's fields the parts that it must reach later. Texts and figures built empty here are
 * left for later code to fill.
 */
#include "battle/flow/choices/ChoiceItem.h"
#include "core/widgets/ColorChangeController.h"
#include "ui/effects/backgrounds/BackgroundPatternScrollController.h"
#include "ui/effects/figures/SpineTransitionController.h"
#include "ui/progression/units/AbilityUpgradeUIController.h"
#include "ui/progression/units/UnitPreviewUIController.h"
#include "ui/progression/units/UnitPromotionUIController.h"
#include "ui/progression/widgets/PreviewTab.h"
#include "ui/progression/widgets/ProgressionKit.h"

namespace bf {

using namespace kit;
using namespace progression;

UnitPromotionUIController& UnitPromotionUIController::Build(Node& parent) {
    auto& self = Panel<UnitPromotionUIController>(parent);
    auto overlay = Overlay(self);
    // One control supplies both the tap target and the label used as its hint. AllowClosing in the
    // controller later switches the two together.
    auto outside = overlay.OutsideButton("text_tap_to_continue");
    self.closeButton = outside;
    self.closeHint = outside.As<Label>().GetNode();
    Box(self.closeHint).Tint(kWhite);

    auto colour = overlay.backdrop.Image().Name("colour").Bleed();
    // Moved to the front of the sibling list, so that it lies behind anything the backdrop already
    // holds.
    colour->SetAsFirstSibling();
    colour.As<Image>().gradient = PaintGradient{.to = Lerp(kWhite, kNight, 0.7f)};
    // The order follows the tier numbers: SetOnUI takes index tier - 1, so tier 1 gets the first
    // colour and tier 3 the purple.
    self.bgColorCont = colour.Colors({Color::Hex(0x8494b4), ColorOf(Hue::Blue), ColorOf(Hue::Purple)});
    auto& background = colour.Add<BackgroundSystem::BackgroundPatternScrollController>();
    background.colorImage = colour;
    background.patternImage = colour.Image("progression/star_pattern").Tint(kWhite.WithAlpha(0.12f)).Bleed();
    background.useGradient = false;
    background.moveSpeed = 0.35f;
    background.moveAngle = -60;
    self.bgPatternScrollCont = background;

    overlay.Ribbon("promotion_pu_title").Width(860);
    auto stage = overlay.Group("stage").Size(900, 900);
    stage.Rays(1500, kWhite.WithAlpha(0.45f)).Overhang();
    stage.Glow(1000, kWhite.WithAlpha(0.45f)).Overhang();
    stage.Image("progression/pedestal").Size(700, 270).At(kBottom);
    // Both figures get the same size and footing, so the transition from the first to the second
    // happens on the spot.
    const auto standOnPedestal = [&] { return Figure(stage, {780, 660}).Over(kBottom, {0, 485}); };
    self.promotion_beforeUnitSpine = standOnPedestal();
    self.promotion_afterUnitSpine = standOnPedestal();
    auto& transition = stage.Add<SpineTransitionController>();
    transition.firstSpineGraphic = self.promotion_beforeUnitSpine;
    transition.secondSpineGraphic = self.promotion_afterUnitSpine;
    self.arrivalFx = LevelUpEffect(stage).Scale(2);

    self.stars = AddStars(overlay.Row(4).Height(150), 150);
    self.nameText = overlay.Text({}, kHuge).Name("name");
    return self;
}

UnitPreviewUIController& UnitPreviewUIController::Build(Node& parent) {
    auto& self = Panel<UnitPreviewUIController>(parent);
    auto popup = Popup(self, "info_tab_preview");
    // Uses the same picture as a preview tab, at 85% of its size.
    self.rawImage = PreviewTab::BuildPicture(popup, PreviewTab::kPictureSize * 0.85f);
    self.closeButton = popup.CloseButton();
    return self;
}

AbilityUpgradeUIController& AbilityUpgradeUIController::Build(Node& parent) {
    constexpr float kCardScale = 1.35f;
    auto& self = Panel<AbilityUpgradeUIController>(parent);
    auto overlay = Overlay(self);
    self.closeButton = overlay.OutsideButton("text_tap_to_continue");
    self.titleTMP = overlay.Ribbon({}).Width(900).label;

    // Takes the scaled size of the card, plus 60 in height. A card of 100 by 200 would give 135 by
    // 330.
    auto stage = overlay.Group("stage").Size(ChoiceItem::kSize * kCardScale + Vec2{0, 60});
    self.backFx = stage.Rays(1500, kGold.WithAlpha(0.5f)).Overhang();
    self.glowFx = stage.Glow(1500, kGold).Overhang();
    // The holder keeps the card's own size and is scaled as a whole, so the card is laid out as
    // usual and only drawn larger.
    auto holder = stage.Group().Size(ChoiceItem::kSize).At(kCenter).Scale(kCardScale);
    self.choiceItem = ChoiceItem::Build(holder);
    // The card is only on show here: a tap on it would take the choice.
    self.choiceItemCanvasGroup = holder.Add<CanvasGroup>();
    self.choiceItemCanvasGroup->blocksInput = false;
    // Made after the card, while the rays and the glow are made before it; this order puts the
    // sparkles in front and the others behind.
    self.frontFx = SparkleBurst(stage, {620, 960}, 44);
    return self;
}

}  // namespace bf
