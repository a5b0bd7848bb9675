/*
 * Builds the full-screen logo cover, which bleeds past the screen's edges and blocks taps.
 */
#include "core/panel/SortingOrder.h"
#include "core/popups/PollenCI_UIController.h"
#include "ui/kit/Kit.h"

namespace bf {

PollenCI_UIController& PollenCI_UIController::Build(Node& parent) {
    auto& self = kit::Panel<PollenCI_UIController>(parent, SortingOrder::kSplash);
    auto logo = kit::Bare(self).On({}).Tint(kit::kCream).Blocking().Bleed().Column(0);
    logo.Icon("popups/publisher", 420).Add<kit::Pulse>(1.04f, 2.f);
    logo.Value("Pollenbrook", {.size = 128, .color = kit::kInk, .outlined = false});
    // The cover is built switched off and appears when SetOnUI is called.
    self.CloseUI();
    return self;
}

}  // namespace bf
