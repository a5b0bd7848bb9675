#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class RewardItem;

/// Tells that a unit won from a pass was in the army already, and shows what the player got in its place.
class AlreadyCollectedUIController : public SinglePanel<AlreadyCollectedUIController> {
public:
    static AlreadyCollectedUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(Enums::UnitType unit);

protected:
    void OnCreate() override;

private:
    Ref<RewardItem> exchangeItem;
    Ref<Button> closeButton;
};

}  // namespace bf
