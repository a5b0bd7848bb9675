#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class SpriteChangeController;

/// Announces a dungeon with its picture and what it pays. The player either goes there or closes the popup, and only
/// the action of that choice runs.
class ContentsOpenUIController : public SinglePanel<ContentsOpenUIController> {
public:
    static ContentsOpenUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(Enums::Dungeon dungeon, Action whenGoing, Action whenClosed);
    void CloseUI() override;

    Ref<Button> GotoButton() const { return gotoButton; }

protected:
    void OnCreate() override;

private:
    void GoThere();

    Ref<LocalizedTMP> titleText;
    Ref<LocalizedTMP> scriptText;
    Ref<SpriteChangeController> artwork;
    Ref<Button> gotoButton;
    Ref<Button> closeButton;

    Action onGoto;
    Action onClose;
};

}  // namespace bf
