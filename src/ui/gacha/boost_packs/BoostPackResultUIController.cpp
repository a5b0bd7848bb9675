#include "ui/gacha/boost_packs/BoostPackResultUIController.h"
#include "core/panel/Controls.h"
#include "ui/gacha/album/AlbumUIController.h"

namespace bf {

void BoostPackResultUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &BoostPackResultUIController::CloseUI);
    OnTap(repeatButton->button, this, [this] {
        repeatButton->button->interactable = false;
        Owner(this).Run(Action(OnRepeat));
    });
}

void BoostPackResultUIController::SetOnUI(const boostpack::Pack& pack, const boostpack::Opening& opening,
                                          Action onRepeat, Action onComplete) {
    if (!IsOpen()) PanelController::SetOnUI();
    OnRepeat = std::move(onRepeat);
    titleText->LocalizeByKey(pack.titleKey);
    repeatButton->SetActive(false);
    closeButton->SetActive(false);
    // The offer to open another stands as the opening just paid for left the pack and the coins.
    repeatButton->Show(pack);
    boostPackEffect->PlayEffect(pack, opening, [this, onComplete, isLock = boostpack::IsLockBoostPack(pack)] {
        repeatButton->SetActive(!isLock);
        closeButton->SetActive(true);
        Owner(this).Run(onComplete);
        AlbumUIController::Instance()->RefreshUI();
    });
}

void BoostPackResultUIController::CloseUI() {
    // The cards stay while the popup fades out; the next opening clears them.
    boostPackEffect->StopEffect();
    PanelController::CloseUI();
}

}  // namespace bf
