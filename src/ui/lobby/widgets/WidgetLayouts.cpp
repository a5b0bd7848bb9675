#include "core/panel/SortingOrder.h"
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
    overlay.Ribbon("account_level_up_title");
    auto levels = overlay.Row(36).Height(380);
    self.beforeLvText = levels.Icon("lobby/level", 200).Tint(kMuted).Value({}, kTitle).Fill({40, 30, 40, 50});
    levels.Icon("kit/arrow_right", 110);
    auto after = levels.Group().Size(320, 320);
    after.Rays(760);
    self.afterLvText = after.Icon("lobby/level", 320).Value({}, kHuge).FontSize(120).Fill({64, 50, 64, 80});
    return self;
}

TouchBlockUIController& TouchBlockUIController::Build(Node& parent) {
    auto& self = Panel<TouchBlockUIController>(parent, SortingOrder::kTouchBlock);
    self.touchBlockPanel = Bare(self).Blocking().Hidden();
    return self;
}

AttachedBubbleText& AttachedBubbleText::Build(Node& parent) {
    auto bubble = Box(parent).Bubble({}, 620).At(kCenter).Pivot(kBottom).Name("bubble").Hidden();
    auto& self = bubble.Add<AttachedBubbleText>();
    self.bubbleText = bubble.label;
    self.arrowRect = bubble.icon;
    return self;
}

DeviceSwitches& DeviceSwitches::Build(Node& parent) {
    auto rows = Box(parent).Column(8).OnInset().Pad({36, 20});
    auto& self = rows.Add<DeviceSwitches>();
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
