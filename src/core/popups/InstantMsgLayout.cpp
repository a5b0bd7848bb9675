/*
 * Builds the toast's canvas, its start and target points and the slots that messages take in turn.
 */
#include "core/panel/SortingOrder.h"
#include "core/popups/InstantMsgUIController.h"
#include "ui/kit/Kit.h"

namespace bf {

InstantMsgUIController& InstantMsgUIController::Build(Node& parent) {
    // A toast lasts 1.82 seconds and the cooldown is one, so at normal game speed two overlap and
    // a third slot is spare.
    constexpr int kSlots = 3;
    auto& self = kit::Panel<InstantMsgUIController>(parent, SortingOrder::kToast);
    auto panel = kit::Bare(self);
    self.startAnchor = panel.Group("start").Over(kit::kCenter, {0, 240});
    // 180 units above the start, which makes the toast drift upwards.
    self.targetAnchor = panel.Group("target").Over(kit::kCenter, {0, 420});
    for (int i = 0; i < kSlots; ++i) {
        auto slot =
            panel.Column().Name("toast").Pad({44, 26, 44, 34}).OnPaper().MaxWidth(kit::kPopupWidth).Over(kit::kCenter);
        slot.Value({}, kit::kPrint).Add<LocalizedTMP>("");
        self.msgUI.push_back(slot);
    }
    return self;
}

}  // namespace bf
