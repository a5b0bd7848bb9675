#pragma once

#include <array>

#include "core/panel/PanelController.h"

namespace bf {

class ChallengeTab;

/// The quests window: the login rewards, the daily and weekly quests and the achievements, a tab each. It opens on the
/// first tab that has something to claim.
class ChallengeUIController : public SinglePanel<ChallengeUIController> {
public:
    BF_NESTED_ENUM(Tab, Login = 0, Daily = 1, Weekly = 2, Achievement = 3);

    static ChallengeUIController& Build(Node& parent);

    /// Kept while the window is closed.
    Tab currentTab = Tab::Daily;

    /// Builds the tabs' rows, once.
    void Initialize();
    void SetOnUI() override;
    /// Shows `currentTab`.
    void SetTab();
    void SetLoginTab() { Select(Tab::Login); }
    void RefreshUI();

    Ref<Button> TabButton(Tab tab) const { return tabs.at(static_cast<int>(tab)).button; }

protected:
    void OnCreate() override;

private:
    struct TabParts {
        Ref<Button> button;
        Ref<Node> activeObject;
        Ref<ChallengeTab> view;
    };

    void Select(Tab tab);

    Ref<Button> closeButton;
    /// In the order of `Tab`.
    std::array<TabParts, 4> tabs;

    bool isInitialized = false;
};

}  // namespace bf
