#pragma once

#include "core/popups/ExitUIController.h"

namespace bf {

/// Asks whether to give up a dungeon or the raid, and tells what that costs.
class DungeonExitUIController : public WithInstance<DungeonExitUIController, GiveUpPopup> {
public:
    static DungeonExitUIController& Build(Node& parent);

    void SetOnUI() override;

private:
    Ref<LocalizedTMP> titleText, bodyText;
};

}  // namespace bf
