#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class ScrollView;

/// The table of what each band of ranks is paid when the raid's week ends, under the entry popup's countdown.
class PVE_RankRewardInfoPopupUIController : public SinglePanel<PVE_RankRewardInfoPopupUIController> {
public:
    static PVE_RankRewardInfoPopupUIController& Build(Node& parent);

    void SetOnUI() override;

protected:
    void OnCreate() override;

private:
    /// Adds a line for each band.
    void BuildLines();
    void ChangeRemainingTime(const std::string& remainingTime, bool isRunning);

    Ref<Button> closeButton;
    Ref<ScrollView> list;
    Ref<Label> remainingTimeText;
    Ref<Component> clockAnimation;
};

}  // namespace bf
