#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// A panel during which the battle stands still. Closing it leaves the game as it was found, paused or running.
class PausingPanel : public PanelController {
public:
    void SetOnUI() override;
    void CloseUI() override;
};

}  // namespace bf
