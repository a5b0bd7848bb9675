#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// Shows the gold for finishing the tutorial: a fixed prize and the price of a first card level. Its button saves and
/// shows the amount as a reward; granting it is the opener's business.
class TutorialRewardUIController : public SinglePanel<TutorialRewardUIController> {
public:
    static TutorialRewardUIController& Build(Node& parent);

    int TutorialClearCoin = 0;

    void SetOnUI() override { SetOnUI(Action()); }
    void SetOnUI(Action whenClosed);
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    Routine ShowButtonOnceSaved();
    void TakeReward();

    Ref<Button> rewardButton;
    Ref<Label> rewardText;

    Action onClose;
};

}  // namespace bf
