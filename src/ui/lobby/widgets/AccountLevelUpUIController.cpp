/*
 * Shows both levels, plays the presentation and sound, and closes itself after a fixed time,
 * ignoring the back button until then.
 */
#include "ui/lobby/widgets/AccountLevelUpUIController.h"

#include "core/panel/Controls.h"
#include "ui/effects/reveals/AccountLevelUpPresentation.h"

namespace bf {

void AccountLevelUpUIController::SetOnUI(int beforeLv, int afterLv) {
    constexpr float kRealSecondsShown = 1.5f;
    backButtonType = BackButtonType::Ignore;
    PanelController::SetOnUI();
    beforeLvText->SetText(std::to_string(beforeLv));
    afterLvText->SetText(std::to_string(afterLv));
    presentation->PlayPresentation();
    PlaySfx(&SfxController::Sfx_Levelup);
    // Drops the timer of an earlier showing, which would otherwise close this one before its 1.5
    // seconds are up.
    tween::Kill(this);
    tween::Delay(this, kRealSecondsShown, [this] { CloseUI(); }).RealTime();
}

void AccountLevelUpUIController::CloseUI() {
    backButtonType = BackButtonType::None;
    PanelController::CloseUI();
}

}  // namespace bf
