/*
 * Opens the quests window on a fitting tab and switches between its tabs. Opening and tab taps
 * both go through Select and SetTab, which show one view, report the screen and redraw every tab,
 * so that the dots of hidden tabs stay current too.
 */
#include "ui/events/quests/ChallengeUIController.h"

#include "core/panel/Controls.h"
#include "services/analytics/PollenEventController.h"
#include "ui/events/quests/ChallengeTab.h"

namespace bf {
namespace {

/// By tab; the achievements are not reported.
const std::vector<std::string> kScreenNames{"login_daily", "quests_daily", "quests_weekly"};

}  // namespace

void ChallengeUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &ChallengeUIController::CloseUI);
    for (const Tab tab : EnumValues<Tab>()) {
        TabButton(tab)->OnClick.Add(this, [this, tab] {
            if (tab == currentTab) return;
            SfxController::PlayButtonSound();
            Select(tab);
        });
    }
}

void ChallengeUIController::Initialize() {
    // Sets the flag and returns its old value, so only the first call goes on and no row is built
    // twice.
    if (std::exchange(isInitialized, true)) return;
    for (const auto& tab : tabs) tab.view->Initialize();
}

void ChallengeUIController::SetOnUI() {
    Initialize();
    PanelController::SetOnUI();
    const auto due = std::ranges::find_if(tabs, [](const TabParts& tab) { return tab.view->HasReward(); });
    // The position in `tabs` is the Tab value; with nothing to claim the window opens on Daily.
    Select(due == tabs.end() ? Tab::Daily : static_cast<Tab>(due - tabs.begin()));
}

void ChallengeUIController::Select(Tab tab) {
    currentTab = tab;
    SetTab();
}

void ChallengeUIController::SetTab() {
    const auto selected = static_cast<size_t>(currentTab);
    for (size_t index = 0; index < tabs.size(); ++index) {
        tabs[index].activeObject->SetActive(index == selected);
        tabs[index].view->SetOnOff(index == selected);
    }
    // Achievement has index 3, past the three names, and is skipped.
    if (selected < kScreenNames.size()) PollenEventController::TrackScreen(kScreenNames[selected]);
    RefreshUI();
}

void ChallengeUIController::RefreshUI() {
    for (const auto& tab : tabs) tab.view->RefreshUI();
}

}  // namespace bf
