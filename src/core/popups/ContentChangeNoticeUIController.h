#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// A notice, shown once, that something the player had has been replaced. There is one popup for each such change.
class ContentChangeNoticeUIController : public PanelController {
public:
    BF_NESTED_ENUM(Change, NewTrait, MasterCardDeleted, HeroShardDeleted);

    static ContentChangeNoticeUIController& Build(Node& parent, Change change);
    /// The scene's popup for this change.
    static Ref<ContentChangeNoticeUIController> Of(Change change);

    using PanelController::SetOnUI;
    /// The actions of all openings run once, at the next close.
    void SetOnUI(Action onClose);
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    Ref<Button> closeButton;

    Change change{};
    Event<> OnClose;
};

}  // namespace bf
