/*
 * Provides the layout pieces shared by the pass screens, then builds the reward cell, the step
 * badge and the popup for duplicate units from the same kit. The builders only create nodes and
 * fill in references. What is visible later is decided by the Show and SetOnUI methods, so state
 * marks start hidden here.
 */
#include "ui/events/passes/PassKit.h"

#include "core/rewards/RewardItem.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/events/passes/AlreadyCollectedUIController.h"
#include "ui/events/passes/PassRewardCell.h"
#include "ui/lobby/widgets/TouchBlockUIController.h"

namespace bf {

namespace kit {

Box PassBar(Box screen, Vec2 edge, float height) {
    Box bar = screen.Image().Tint(kNight).Dock(edge, height).Blocking().Bleed();
    // The trim goes on the edge that faces the middle of the screen: the bottom of a top bar, and
    // the top of a bar at any other edge.
    const Vec2 innerEdge = edge == kTop ? kBottom : kTop;
    bar.Image().Tint(kInk).Dock(innerEdge, 14).Bleed();
    bar.Image().Tint(kGold).Dock(innerEdge, 6, {0, 4}).Bleed();
    return bar;
}

Box TrackLane(Box parent, Hue hue, float x, float width) {
    return parent.Image().Tint(ColorOf(hue).WithAlpha(0.24f)).Dock(kLeft, width, {x, 0, 0, 0}).Bleed();
}

Box TrackTitle(Box parent, const std::string& key, Sprite icon, Hue hue) {
    Box plate = parent.Row(10).On(BadgeSprite(hue), {20, 0, 20, 6}).Height(84);
    // Without a sprite the plate holds the name alone.
    if (icon) plate.Icon(icon, 72);
    plate.Text(key);
    return plate;
}

GaugeBox Ladder(Box parent, Vec2 from, float length) {
    GaugeBox ladder(parent.Image().Name("ladder").Tint(kInk).Size(36, length));
    // The fill is a child of the dark line and is built at full length. At 20 wide inside 36 it
    // leaves 16 for the dark rim, 8 on each side when centred.
    ladder.fill = ladder.Image().Tint(kGold).Size(20, length).At(from);
    return ladder;
}

Box TouchBlock(Box parent) {
    Box sheet = parent.Group("touchBlock").Fill().Hidden();
    sheet.Add<TouchBlockPanel>();
    return sheet;
}

Frame OfferPopup(Box panel, const std::string& titleKey, Sprite picture, const std::string& bodyKey, Hue hue) {
    Frame popup = Popup(panel, titleKey, {kPopupWidth, 0}, hue);
    Box stage = popup.Group("showcase").Height(290);
    stage.Rays(500);
    // The picture is 320 high on a stage of 290, so it reaches beyond the space that the layout
    // reserves for it.
    stage.Icon(picture, 320).Over(kCenter).Name("picture").Add<Pulse>(1.04f, 2.f);
    popup.Text(bodyKey, kBody);
    return popup;
}

}  // namespace kit

using namespace kit;

PassRewardCell& PassRewardCell::Build(Node& parent, std::string name, Hue hue, Vec2 size) {
    // The card is itself the button, which lets Show make an empty cell dead by switching off one
    // component.
    auto cell = Box(parent).Image(CardSprite(hue)).Size(size).Tappable(std::move(name));
    auto& self = cell.Add<PassRewardCell>();
    self.button = cell;

    cell.Glow(size.y, kWhite.WithAlpha(0.5f));
    // Size and offset follow the cell's height: at a height of 200 the icon is 124 and its offset
    // 20.
    self.rewardImage = cell.Icon({}, size.y * 0.62f).Over(kCenter, {0, size.y * 0.1f});
    self.rewardCount = cell.Value({}, kLabel).FontSize(46).Dock(kBottom, 56, {16, 0, 16, 20});
    // Takes the same place as the icon; ShowReward turns on one of the two at most.
    self.unitSkeleton = cell.Group("figure").Fill({24, 14, 24, 28}).Hidden().Add<SkeletonGraphic>();
    self.unitSkeleton->fitToRect = true;

    // Added after the reward and before the marks, so that it dims the reward and leaves the check
    // and the lock clear.
    self.dimObject = cell.Image("kit/rounded").Fill(3).Tint(kDim.WithAlpha(0.42f)).Hidden();
    self.activeObject = cell.Selection();
    self.checkObject = cell.Icon("kit/check", 110).Over(kCenter, {0, 14}).Hidden();
    self.lockObject = cell.Icon("kit/lock", 76).Over(kTopRight, {-22, -22}).Hidden();
    auto claim = cell.Badge("text_claim", Hue::Green).Width(180).Over(kTop, {0, -4}).Hidden();
    claim.Add<Pulse>(1.1f);
    self.claimObject = claim;
    return self;
}

PassStepBadge& PassStepBadge::Build(Node& parent) {
    auto badge = Box(parent).Icon("passes/step", 116);
    auto& self = badge.Add<PassStepBadge>();
    // The icon is the badge's own face, and Show swaps its sprite when the step is reached.
    self.face = badge;
    self.stepText = badge.Value({}, kHeading).Fill({18, 10, 18, 16});
    return self;
}

AlreadyCollectedUIController& AlreadyCollectedUIController::Build(Node& parent) {
    auto& self = Panel<AlreadyCollectedUIController>(parent);
    auto popup = Popup(self, "already_collected_title");
    popup.Text("already_collected_body", kBody);
    auto stage = popup.Group().Height(280);
    stage.Rays(440);
    // Built without a reward, which SetOnUI sets or hides once the unit is known.
    self.exchangeItem = RewardItem::BuildSized(stage, 220);
    self.closeButton = popup.Button("close", "text_ok");
    return self;
}

}  // namespace bf
