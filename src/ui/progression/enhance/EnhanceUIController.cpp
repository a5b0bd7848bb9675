/*
 * Opens the Enhance screen, switches between its trait and castle tabs and keeps their red dots up
 * to date. Every opening passes through `SetOnUI_CustomSortingOrder`, which sets the screen up the
 * first time and then shows the tab last used. Later wallet refreshes work the dots out again.
 */
#include "ui/progression/enhance/EnhanceUIController.h"

#include "core/panel/Controls.h"
#include "data/trait/TraitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/progression/enhance/CastleUIController.h"
#include "ui/progression/enhance/TraitTabUIController.h"

namespace bf {

void EnhanceUIController::Initialize() {
    using enum Enums::ItemIndex;
    traitTabButton->OnClick.Add(this, [this] { TapTab(EnhanceTab::Trait); });
    castleTabButton->OnClick.Add(this, [this] { TapTab(EnhanceTab::Castle); });
    TraitUI->Initialized();
    CastleUI->Initialized();
    TraitTabNotiShowable();
    CastleTabNotiShowable();
    BottomTabUIController::Instance()->EnhanceTabNotiShowable();

    // After the tabs' own subscriptions, whose dots these read.
    for (const auto currency : {TraitPoint, High_TraitPoint}) {
        WalletDataArchive::Of(currency).OnRefreshWealth.Add(this, &EnhanceUIController::TraitTabNotiShowable);
    }
    for (const auto currency : {Gold, Stone}) {
        WalletDataArchive::Of(currency).OnRefreshWealth.Add(this, &EnhanceUIController::CastleTabNotiShowable);
    }
}

// Calls `SetTab` and not `TapTab`, which would return at once because the tab is already the
// current one. An open panel is not opened twice, but its tab is still shown afresh.
void EnhanceUIController::SetOnUI_CustomSortingOrder() {
    if (!std::exchange(isInitialized, true)) Initialize();
    if (!IsOpen()) SetOnPanelImmediate_CustomSortingOrder();
    SetTab(CurrentTab);
}

void EnhanceUIController::TapTab(EnhanceTab tab) {
    if (tab == CurrentTab) return;
    SfxController::PlayButtonSound();
    SetTab(tab);
}

void EnhanceUIController::SetTab(EnhanceTab tab) {
    CurrentTab = tab;
    // `NewTrait` has no page here: it is remembered as current, while both pages and their markers
    // stay as they were.
    if (tab == EnhanceTab::NewTrait) return;
    traitTab_active->SetActive(tab == EnhanceTab::Trait);
    castleTab_active->SetActive(tab == EnhanceTab::Castle);
    if (tab == EnhanceTab::Trait) {
        TraitUI->SetOnUI();
        CastleUI->CloseUI();
    } else {
        TraitUI->CloseUI();
        CastleUI->SetOnUI();
    }
}

void EnhanceUIController::TraitTabNotiShowable() {
    SetIsTraitTabNoti(std::ranges::any_of(TraitDataArchive::Instance()->TraitDict,
                                          [](const auto& entry) { return entry.second.IsUpgradable(); }));
}

// Relies on the dots as the castle tab last drew them, not on prices, so that tab must refresh
// first.
void EnhanceUIController::CastleTabNotiShowable() { SetIsCastleTabNoti(CastleUI->IsNoti()); }

}  // namespace bf
