#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class RewardRow;

/// Lists what a product contains, apart from its units and heroes.
class RewardDetailInfoUIController : public SinglePanel<RewardDetailInfoUIController> {
public:
    static RewardDetailInfoUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(Enums::ProductType product);

protected:
    void OnCreate() override;

private:
    Ref<Button> closeButton;
    Ref<RewardRow> rewardRow;
};

}  // namespace bf
