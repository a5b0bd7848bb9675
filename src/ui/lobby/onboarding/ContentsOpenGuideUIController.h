#pragma once

#include "core/panel/PanelController.h"
#include "core/rewards/RewardFxManager.h"

namespace bf {

/// Announces a feature of the lobby with its icon. When the popup closes, the icon flies to its place, and only then
/// does the close action run.
class ContentsOpenGuideUIController : public SinglePanel<ContentsOpenGuideUIController> {
public:
    using Contents = RewardFxManager::Contents;

    static ContentsOpenGuideUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(Contents contentsType, Action whenClosed);
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    Node& IconOf(Contents contents) const { return *iconObjs.at(static_cast<int>(contents) - 1); }

    Ref<LocalizedTMP> titleTMP;
    Ref<Button> closeButton;
    std::vector<Ref<Node>> iconObjs;

    Contents ContentsType = Contents::Unit;
    Action onClose;
};

}  // namespace bf
