#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// Shows whose game is about to be loaded, and how far it has come. The only way on is OK.
class LinkedAccountUIController : public SinglePanel<LinkedAccountUIController> {
public:
    static LinkedAccountUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(const std::string& id, const std::string& chapter, const std::string& stage, const std::string& gold,
                 Action onOkButton);

protected:
    void OnCreate() override;

private:
    void Confirm();

    Ref<Label> idText;
    Ref<LocalizedTMP> chapter_stage_localizedTMP;
    Ref<Label> gemText;
    Ref<Button> okButton;

    Action OnOkButtonAction;
};

}  // namespace bf
