#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// Asks whether to give up the running battle, which stands still meanwhile.
class ExitUIController : public SinglePanel<ExitUIController> {
public:
    static ExitUIController& Build(Node& parent);

protected:
    void OnCreate() override;

private:
    void GiveUp();

    Ref<Button> closeButton;
    Ref<Button> exitButton;
};

}  // namespace bf
