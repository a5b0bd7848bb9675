#pragma once

#include "battle/flow/PausingPanel.h"

namespace bf {

/// Offers the timer boost: the first one as a gift that cannot be declined, later ones for an ad. A boost starts only
/// once it has been saved.
class ReduceCooltimeAdsUIController : public WithInstance<ReduceCooltimeAdsUIController, PausingPanel> {
public:
    static ReduceCooltimeAdsUIController& Build(Node& parent);

    void SetOnUI() override;
    /// Also works while the popup is closed.
    void BoostForAd();

private:
    void OnCreate() override;
    void SaveAndBoost();

    Ref<Button> freeButton;
    Ref<Button> adsButton;
    Ref<Button> closeButton;
    Ref<LocalizedTMP> infoTMP;
};

}  // namespace bf
