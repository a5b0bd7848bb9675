/*
 * Builds two black covers that block taps, one that the controller fades in and one that is simply
 * switched on and off.
 */
#include "core/panel/SortingOrder.h"
#include "core/popups/ScreenCoverUIController.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

kit::Box Blackout(kit::Box panel) { return kit::Bare(panel).On({}).Tint(Color::Black()).Blocking().Bleed(); }

}  // namespace

ScreenCoverUIController& ScreenCoverUIController::Build(Node& parent) {
    auto& self = kit::Panel<ScreenCoverUIController>(parent);
    self.PopupType = Enums::PopupType::PopupUI;
    self.backButtonType = BackButtonType::None;
    self.coverImage = Blackout(self);
    return self;
}

RetryCoverUIController& RetryCoverUIController::Build(Node& parent) {
    auto& self = kit::Panel<RetryCoverUIController>(parent, SortingOrder::kScreenCover);
    // Just the cover inside is hidden; SetOnOffCover switches that child and leaves the panel
    // itself alone.
    self.coverObject = Blackout(self).Hidden();
    return self;
}

}  // namespace bf
