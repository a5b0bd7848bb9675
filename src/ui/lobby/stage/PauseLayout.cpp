/*
 * Lays out the pause popup and, separately, the row that shows one unit's bonuses. Texts that
 * depend on the battle are created empty and filled in by the controllers.
 */
#include "ui/kit/Kit.h"
#include "ui/lobby/stage/PauseUIController.h"
#include "ui/lobby/widgets/DeviceSwitches.h"

namespace bf {

using namespace kit;

PauseUIController& PauseUIController::Build(Node& parent) {
    auto& self = Panel<PauseUIController>(parent);
    auto popup = Popup(self, "pause_pu_title");
    auto stage = popup.Row(16);
    self.stageTitleText = stage.Text({}, kTitle);
    self.stageText = stage.Value({}, kTitle).Tint(kGold);
    self.switches = DeviceSwitches::Build(popup);
    auto buttons = popup.Row();
    self.exitButton = buttons.Button("exit", "exit_pu_exit_bt", Hue::Red);
    self.resumeButton = buttons.Button("resume", "pause_pu_resume_bt");
    return self;
}

PauseUnitItem& PauseUnitItem::Build(Node& parent) {
    auto row = Box(parent).Row().OnCard();
    auto& self = row.Add<PauseUnitItem>();
    self.unitIcon = row.Icon({}, 110);
    // Adds an icon followed by its value and returns just the value, so attack and health get the
    // same layout and the icon needs no field.
    const auto bonus = [&](Sprite icon) {
        row.Icon(icon, 64);
        return row.Value().Tint(kGood).Left().Grow();
    };
    self.atkBuffText = bonus("traits/all_unit_atk_up");
    self.hpBuffText = bonus("traits/all_unit_hp_up");
    return self;
}

}  // namespace bf
