#include "core/panel/SortingOrder.h"
#include "core/popups/LoadingPopup.h"
#include "ui/kit/Kit.h"

namespace bf {

LoadingPopup& LoadingPopup::Build(Node& parent) {
    auto& self = kit::Panel<LoadingPopup>(parent, SortingOrder::kLoading);
    self.backButtonType = BackButtonType::Ignore;
    self.interruptsGuide = false;

    // Most waits last a few frames, so the veil is light enough not to flash.
    auto overlay = kit::Overlay(self);
    overlay.backdrop.Tint(kit::kDim.WithAlpha(0.35f));
    auto sign = overlay.Column().Size(340, 280).OnPanel();
    sign.Icon("kit/spinner", 130).Add<kit::Spin>(-300);
    self.loadingText = sign.Text(LoadingPopup::kTextKey);
    return self;
}

}  // namespace bf
