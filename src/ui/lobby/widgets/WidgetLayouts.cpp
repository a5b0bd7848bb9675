/*
 * Assembles the node trees of four lobby widgets and hands their parts to the controllers, which
 * later drive them through the stored references. The level-up panel and the touch blocker are
 * panels of their own, while the bubble and the switches sit inside a parent that is passed in.
 * The blocker and the bubble start hidden, so nothing shows until their controllers turn them on.
 */
#include "core/panel/SortingOrder.h"
#include "ui/effects/reveals/AccountLevelUpPresentation.h"
#include "ui/effects/reveals/AnimatedTextDisplay.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/widgets/AccountLevelUpUIController.h"
#include "ui/lobby/widgets/AttachedBubbleText.h"
#include "ui/lobby/widgets/DeviceSwitches.h"
#include "ui/lobby/widgets/TouchBlockUIController.h"

namespace bf {

using namespace kit;

AccountLevelUpUIController& AccountLevelUpUIController::Build(Node& parent) {
    auto& self = Panel<AccountLevelUpUIController>(parent);
    auto overlay = Overlay(self);
    // Each part is stamped in turn inside a place of its own size, so that the parts still waiting leave no gap.
    const auto place = [](Box box, Vec2 size) { return box.Group().Size(size.x, size.y); };
    auto title = place(overlay, {780, 150}).Ribbon("account_level_up_title");
    // Typed as the ribbon lands.
    title.label.Add<AnimatedTextDisplay>().startDelay = 0.3f;
    auto levels = overlay.Row(36).Height(380);
    auto before = place(levels, {200, 200}).Icon("lobby/level", 200);
    self.beforeLvText = before.Tint(kMuted).Value({}, kTitle).Fill({40, 30, 40, 50});
    auto arrow = place(levels, {110, 110}).Icon("kit/arrow_right", 110);
    auto after = place(levels, {320, 320}).Group();
    // The rays, 760 across, spill out of their 320 place, and are added before the icon so that
    // they lie behind it.
    after.Rays(760);
    self.afterLvText = after.Icon("lobby/level", 320).Value({}, kHuge).FontSize(120).Fill({64, 50, 64, 80});
    auto& stamps = self.GetNode().Add<AccountLevelUpPresentation>();
    // Delays are matched to parts by position, so a part added or moved here needs its delay added
    // or moved too.
    stamps.levelUpObjects = {title, before, arrow, after};
    // The new level lands a beat after the arrow.
    stamps.delayBeforeEachStep = {0, 0, 0, 0.1f};
    self.presentation = stamps;
    return self;
}

TouchBlockUIController& TouchBlockUIController::Build(Node& parent) {
    auto& self = Panel<TouchBlockUIController>(parent, SortingOrder::kTouchBlock);
    self.touchBlockPanel = Bare(self).Blocking().Hidden();
    return self;
}

AttachedBubbleText& AttachedBubbleText::Build(Node& parent) {
    // The pivot at the bottom keeps the lower edge in place when a longer text makes the bubble
    // taller.
    auto bubble = Box(parent).Bubble({}, 620).At(kCenter).Pivot(kBottom).Name("bubble").Hidden();
    auto& self = bubble.Add<AttachedBubbleText>();
    self.bubbleText = bubble.label;
    self.arrowRect = bubble.icon;
    return self;
}

DeviceSwitches& DeviceSwitches::Build(Node& parent) {
    auto rows = Box(parent).Column(8).OnInset().Pad({36, 20});
    auto& self = rows.Add<DeviceSwitches>();
    // One name serves three lookups: "music" gives the icon lobby/music, the text key
    // device_switch_music and the toggle "music". Renaming a row therefore means renaming its icon
    // and text as well.
    const auto row = [&](const std::string& name) -> Switch {
        auto line = rows.Row(24).Height(104);
        line.Icon("lobby/" + name, 80);
        line.Text("device_switch_" + name).FontSize(46).Left().Grow();
        auto toggle = line.Toggle(name);
        return {toggle, toggle.on, toggle.off};
    };
    self.bgm = row("music");
    self.sfx = row("sound");
    self.haptic = row("vibration");
    return self;
}

}  // namespace bf
