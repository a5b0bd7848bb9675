/*
 * Ties each switch to a stored mute flag: a tap flips the flag through its setter, then all three
 * rows are redrawn from the archive, so the view holds no state of its own.
 */
#include "ui/lobby/widgets/DeviceSwitches.h"

#include "core/panel/Controls.h"
#include "data/player/PlayerDataArchive.h"

namespace bf {

void DeviceSwitches::OnCreate() {
    // The archive keeps the choice, and the sound controller is told as well so that it applies at
    // once.
    Bind(bgm, PlayerDataArchive::IsBgmMute, [](bool isMute) {
        PlayerDataArchive::SetBgmMute(isMute);
        SfxController::Instance()->SetBgmMute(isMute);
    });
    Bind(sfx, PlayerDataArchive::IsSfxMute, [](bool isMute) {
        PlayerDataArchive::SetSfxMute(isMute);
        SfxController::Instance()->SetSfxMute(isMute);
    });
    Bind(haptic, PlayerDataArchive::IsHapticMute, PlayerDataArchive::SetHapticMute);
}

void DeviceSwitches::Bind(const Switch& view, bool (*isMute)(), void (*setMute)(bool)) {
    // The flag is read at the tap, not when bound, so a change made elsewhere is respected.
    OnTap(view.button, this, [=, this] {
        setMute(!isMute());
        RefreshUI();
    });
}

void DeviceSwitches::RefreshUI() {
    const auto show = [](const Switch& view, bool isMute) {
        view.on->SetActive(!isMute);
        view.off->SetActive(isMute);
    };
    show(bgm, PlayerDataArchive::IsBgmMute());
    show(sfx, PlayerDataArchive::IsSfxMute());
    show(haptic, PlayerDataArchive::IsHapticMute());
}

}  // namespace bf
