#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class AccountLevelUpPresentation;

/// Announces a new account level: the title, the old level, an arrow and the new level are stamped on one after
/// another, and the popup closes by itself.
class AccountLevelUpUIController : public SinglePanel<AccountLevelUpUIController> {
public:
    static AccountLevelUpUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(int beforeLv, int afterLv);
    void CloseUI() override;

private:
    Ref<Label> beforeLvText, afterLvText;
    Ref<AccountLevelUpPresentation> presentation;
};

}  // namespace bf
