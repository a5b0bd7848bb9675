/*
 * Opens the shop window and switches between its tabs. Opening prepares the daily shop, then shows
 * the panel, and only then selects Normal, because a tab asks whether the window is open before it
 * rearms its ad offers. SetTab shows one tab and closes the others, while RefreshUI redraws them
 * all, hidden ones included.
 */
#include "ui/shop/window/ShopUIController.h"

#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/shop/DailyShopDataArchive.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/lobby/widgets/TouchBlockUIController.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

using TabType = ShopUIController::TabType;

bool IsUnlocked(TabType tab) {
    switch (tab) {
        case TabType::Package: return purchase::IsReached(BFR::Constants::UnlockShop_PackageTabStage);
        case TabType::Premium: return purchase::IsReached(BFR::Constants::UnlockShop_PremiumTabStage);
        default: return purchase::IsReached(BFR::Constants::UnlockShop_NormalTabStage);
    }
}

void UnblockTouches() { TouchBlockUIController::Instance()->SetOnOffTouchBlockPanel(false); }

}  // namespace

void ShopUIController::OnCreate() {
    PanelController::OnCreate();
    for (const Tab& tab : tabs) {
        tab.content->Initialized();
        // The lock is asked at each tap and not once here, so a stage reached later needs no new
        // wiring.
        OnTap(tab.button, this, [this, type = tab.type] {
            if (IsUnlocked(type)) SetTab(type);
        });
    }
}

void ShopUIController::SetOnUI_CustomSortingOrder() {
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::ShopTab);
    StartDailyShop();
    if (!IsOpen()) {
        SetOnPanelImmediate_CustomSortingOrder();
        PollenEventController::TrackScreen("shop");
    }
    SetTab(TabType::Normal);
}

void ShopUIController::StartDailyShop() {
    const auto archive = DailyShopDataArchive::Instance();
    if (archive->isDailyShopInitialized) return;
    // Both calls are made before the test: joined directly by ||, a changed slot would skip the
    // ticket refresh. One save then covers both.
    const bool hasRerolled = archive->RefreshDailyShop_Slot();
    const bool hasRefilled = archive->RefreshDailyShop_Ticket();
    if (hasRerolled || hasRefilled) BFNetworkManager::Instance()->SaveData(true);
}

void ShopUIController::CloseUI() { ClosePanelImmediate(); }

void ShopUIController::SetTab(TabType type) {
    // Must come before the loop, as ShowTabLook compares each tab with it.
    CurrentTabType = type;
    UnblockTouches();
    for (const Tab& tab : tabs) {
        ShowTabLook(tab);
        if (tab.type == type) {
            tab.content->SetOnUI();
        } else {
            tab.content->CloseUI();
        }
    }
    if (type == TabType::Normal && IsOpen()) isDailyShopAdOffer = false;
}

void ShopUIController::ShowTabLook(const Tab& tab) const {
    const bool isUnlocked = IsUnlocked(tab.type);
    const bool isCurrent = tab.type == CurrentTabType;
    tab.topObj->SetActive(isUnlocked && isCurrent);
    tab.activeObj->SetActive(isUnlocked && isCurrent);
    // The current tab's button is switched off like a locked one, so tapping it does not select
    // the tab again.
    tab.button->interactable = isUnlocked && !isCurrent;
    tab.lockObj->SetActive(!isUnlocked);
}

void ShopUIController::RefreshIfOpen() {
    // The shop may not exist yet, so the instance is tested before it is asked anything.
    if (const auto shop = Instance(); shop && shop->IsOpen()) shop->RefreshUI();
}

void ShopUIController::RefreshUI() {
    UnblockTouches();
    for (const Tab& tab : tabs) tab.content->RefreshUI();
}

}  // namespace bf
