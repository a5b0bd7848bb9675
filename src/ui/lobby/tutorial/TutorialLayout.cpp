/*
 * Builds the tutorial overlay and the guide's pointing hand, each on a panel with its own sorting
 * order. The overlay stacks a dim with a movable hole, a full-screen touch area, the speech bubble
 * and hint, the hand, and a cover. TutorialUIController switches, moves and resizes these parts
 * for every step.
 */
#include "core/panel/SortingOrder.h"
#include "core/widgets/ColorChangeController.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/tutorial/TutorialUIController.h"

namespace bf {
namespace {

using namespace kit;

/// The fingertip is on the box's middle.
SkeletonGraphic& TappingHand(Box tip, std::string_view clip) {
    auto& hand = tip.Group().Over(kCenter).Add<SkeletonGraphic>();
    // Keeps the hand moving while game time is slowed or stopped.
    hand.unscaledTime = true;
    hand.SetData("pointing_hand");
    hand.Play(clip, true);
    return hand;
}

}  // namespace

TutorialUIController& TutorialUIController::Build(Node& parent) {
    auto& self = Panel<TutorialUIController>(parent, SortingOrder::kTutorial);
    auto panel = Bare(self);
    self.panel = panel;

    auto hole = panel.Group("focus").Over(kCenter);
    // The sprite is empty here; PrepareFocus sets a circle or a rounded box before each focus.
    self.focusMask = hole.Add<Mask>(Sprite(), true);
    // A child of the hole, so it moves with it; the controller sets it back over the whole panel
    // whenever the hole moves or shrinks.
    self.screenPanel = hole.Image().Over(kCenter).Tint(kDim).Blocking().Bleed();

    // The order of the colours matters: SetTouchPanel picks 0 for the dim and 1 for clear.
    auto touch = panel.Image().Colors({kDim, Color::Clear()}).Bleed().Tappable("anywhere");
    self.touchPanel = touch;
    self.touchPanel->pressScale = 1;
    self.touchPanelColorCont = touch;

    auto bubble = panel.Row().Name("speech").Width(kPopupWidth).Over(kCenter).On("kit/bubble", {36, 24});
    bubble.Icon("portrait/hero_1_default_framed", 150);
    self.speechBubble = bubble;
    self.scriptLocalizedTMP = bubble.Text({}, kPrint).Left().Grow();
    auto hint = panel.Text("text_tap_to_continue").At(kBottom, {0, kBottomBarHeight + 40});
    hint.Add<Pulse>(1.06f, 1.6f);
    self.touchGuideUI = hint;
    self.noadsTicketObj = panel.Icon("items/noads_ticket", 220).Hidden();

    auto hand = panel.Group("pointer").Over(kCenter);
    self.handObj = hand;
    self.handAnimator = TappingHand(hand, "tap");
    // Separate from the picture, so flipping or turning the hand leaves the tap area as it is.
    // CoverTarget later replaces this size to fit the target.
    self.handButton = hand.Group().Size(150, 150).Tappable("hand");

    // Takes the taps while the hole is still shrinking; ShrinkFocus turns it off when the hole has
    // its final size.
    self.coverImage = panel.Group("cover").Blocking();
    return self;
}

GuideManager& GuideManager::Build(Node& parent) {
    auto& view = Panel<GuideUIController>(parent, SortingOrder::kGuide);
    auto hand = Bare(view).Group("hand").Over(kCenter).Hidden();
    view.handObj = hand;
    TappingHand(hand, "point_down");
    return view.GetNode().Add<GuideManager>();
}

}  // namespace bf
