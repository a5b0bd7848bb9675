#pragma once

#include "config/rewards/ItemConfig.h"
#include "core/panel/PanelController.h"
#include "services/analytics/PollenEventController.h"

namespace bf {

class RewardRow;

/// The outcome of a dungeon battle or sweep, with the rewards that it has already granted. An ad grants them once more.
class DungeonResultUIController : public SinglePanel<DungeonResultUIController> {
public:
    BF_NESTED_ENUM(ResultType, Victory = 0, Defeat = 1, Sweep = 2);

    static DungeonResultUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(int level, Enums::Dungeon dungeon, ResultType resultType, Action whenClosed, RewardList granted);
    /// Hands over to the close action, then sends the rewards flying.
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    void WatchAdForDouble();
    void GrantAgain();

    PollenEventController::AdPlacement placement{};
    RewardList rewards;
    Action onClose;

    Ref<Node> result_clear, result_defeat, result_sweep;
    Ref<LocalizedTMP> levelText;
    Ref<RewardRow> rewardRow;
    Ref<Button> receiveButton, adDoubleButton;
};

}  // namespace bf
