#pragma once

#include "core/panel/PanelController.h"
#include "ui/lobby/bars/TopUIController.h"

namespace bf {

/// What every offer popup does: it hides the top bar while it is open, binds its close button, and can keep that button
/// back for a moment.
class OfferPanel : public PanelController {
public:
    void SetOnUI() override;
    void CloseUI() override;

protected:
    void OnCreate() override;

    /// Neither the close button nor the back key closes the popup for so many real seconds; then the button fades in.
    void WithholdClose(float seconds, float fadeSeconds = 0);
    void AllowClose(float fadeSeconds = 0);

    Ref<Button> closeButton;
    bool hidesTopBar = true;

private:
    // The bar remembers only one state, which a preview opened over the offer would overwrite.
    TopUIController::TopState topStateBefore{};
    Enums::GameState gameStateBefore{};
    Object closeDelay;
};

template <class T>
using OfferPopup = WithInstance<T, OfferPanel>;

}  // namespace bf
