/*
 * Builds the node trees of the two tutorial covers and fills in the references that their
 * controllers work with. Both use the same pointing hand, and both start from centred parts that
 * the controllers later move and size.
 */
#include "core/panel/SortingOrder.h"
#include "core/tutorial/ScreenTransitionUIController.h"
#include "core/tutorial/TutorialCoverController.h"
#include "core/widgets/ArrowMovement.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

/// A point with a bobbing hand below it.
kit::Box PointingHand(kit::Box parent) {
    // The group's own position is the point shown, and the icon hangs off it, so callers place the
    // group on a target without allowing for the picture.
    auto tip = parent.Group("hand").Over(kit::kCenter);
    tip.Icon("kit/hand", 170).Over(kit::kCenter, {45, -95}).Add<ArrowMovement>().useUnscaledTime = true;
    return tip;
}

}  // namespace

ScreenTransitionUIController& ScreenTransitionUIController::Build(Node& parent) {
    auto& self = kit::Panel<ScreenTransitionUIController>(parent, SortingOrder::kTutorial);
    auto screen = kit::Bare(self).Blocking();
    self.blackPanel = screen.Image().Tint(kit::kDim).Bleed().Tappable("anywhere");
    // Keeps the full-screen panel from shrinking at its edges when it is tapped.
    self.blackPanel->pressScale = 1;

    auto spotlight = screen.Group("spotlight");
    auto hole = spotlight.Group("cutout").Over(kit::kCenter);
    self.uiAnchor = spotlight;
    self.cutout = hole.Add<Mask>(Sprite(), true);
    // Being inside the hole, the darkness moves along with it; UpdateScreenPanel undoes that on
    // each step of the shrink.
    self.screenPanel = hole.Image().Over(kit::kCenter).Tint(kit::kDim).Bleed();
    self.tutorialButton = spotlight.Group().Over(kit::kCenter).Tappable("target");
    // The hand hangs on the screen, not on the spotlight, so Open has to hide it separately.
    self.fingerObj = PointingHand(screen);

    auto bubble = screen.Bubble().At(kit::kTop, {0, -420});
    self.speechBubble = bubble;
    self.speechBubbleText = bubble.label;
    return self;
}

TutorialCoverController& TutorialCoverController::Build(Node& parent) {
    auto cover = kit::Box(parent).Group("cover").Hidden();
    auto& self = cover.Add<TutorialCoverController>();
    const auto bar = [&] { return cover.Image().Tint(kit::kDim).Blocking(); };
    // RefreshCoverImage sets only a height for the top and bottom bars, which are docked to their
    // edges, but both width and height for the side bars.
    self.topImage = bar().Dock(kit::kTop);
    self.bottomImage = bar().Dock(kit::kBottom);
    self.leftImage = bar().At(kit::kLeft);
    self.rightImage = bar().At(kit::kRight);

    auto focus = cover.Group("focus").Over(kit::kCenter);
    focus.Image("kit/selection").Fill(-8);
    self.focusImage = focus.On({}).Tint(Color::Clear());
    // As a child of the frame, the hand follows it without being placed again.
    self.handObj = PointingHand(focus);
    return self;
}

}  // namespace bf
