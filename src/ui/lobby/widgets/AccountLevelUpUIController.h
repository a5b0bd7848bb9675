#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// Announces a new account level, and closes by itself.
class AccountLevelUpUIController : public SinglePanel<AccountLevelUpUIController> {
public:
    static AccountLevelUpUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(int beforeLv, int afterLv);
    void CloseUI() override;

private:
    Ref<Label> beforeLvText, afterLvText;
};

}  // namespace bf
