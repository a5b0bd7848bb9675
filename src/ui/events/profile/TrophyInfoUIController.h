#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// Tells what a trophy is and how it is earned and, if the player owns it, since and until when. It also equips it.
class TrophyInfoUIController : public SinglePanel<TrophyInfoUIController> {
public:
    static TrophyInfoUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(int trophyIndex);

protected:
    void OnCreate() override;

private:
    void RefreshText();
    void Equip();

    Ref<Image> trophyImage;
    Ref<LocalizedTMP> trophyNameTMP, acquireRouteTMP, acquiredDateTMP, expireDateTMP;
    Ref<Node> lockObject, unlockObject;
    Ref<Button> equipButton, closeButton;
    int trophyIndex = 0;
};

}  // namespace bf
