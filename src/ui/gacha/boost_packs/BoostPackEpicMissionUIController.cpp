/*
 * Runs a popup of two tabs whose pages are built once and then shown in turn. Opening the popup
 * and tapping the other tab both end in SetTab, which refreshes both pages before it switches
 * between them, so the red dots on both tab buttons are current whichever page is in view.
 */
#include "ui/gacha/boost_packs/BoostPackEpicMissionUIController.h"
#include "core/panel/Controls.h"

namespace bf {

void BoostPackEpicMissionUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &BoostPackEpicMissionUIController::CloseUI);
    boostPackTabButton->OnClick.Add(this, [this] { TapTab(Tab::BoostPack); });
    missionTabButton->OnClick.Add(this, [this] { TapTab(Tab::Mission); });
    missionTab->Initialized();
    boostPackTab->Initialized();
}

void BoostPackEpicMissionUIController::SetOnUI() {
    PanelController::SetOnUI();
    SetTab(Tab::BoostPack);
}

void BoostPackEpicMissionUIController::SetTab(Tab tab) {
    CurrentTab = tab;
    boostPackTab->RefreshUI();
    missionTab->RefreshUI();

    const bool isMission = tab == Tab::Mission;
    titleText->LocalizeByKey(isMission ? "collection_mission_title" : "collection_boost_title");
    missionTab->SetActive(isMission);
    missionTab_active->SetActive(isMission);
    boostPackTab->SetActive(!isMission);
    boostPackTab_active->SetActive(!isMission);
}

// One SetTab refreshes both pages, so it runs the handler twice.
void BoostPackEpicMissionUIController::SetNoti(Owner owner, const Action& handler) {
    boostPackTab->OnNotiRefresh.Add(owner, handler);
    missionTab->OnNotiRefresh.Add(owner, handler);
}

// SetOnUI skips this check, so opening refreshes even when the tab is unchanged.
void BoostPackEpicMissionUIController::TapTab(Tab tab) {
    if (tab == CurrentTab) return;
    SfxController::PlayButtonSound();
    SetTab(tab);
}

}  // namespace bf
