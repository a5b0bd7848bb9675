/*
 * Binds and refreshes a tab's shelf and moves its list. SetOnUI activates the tab before anything
 * else, because SetFixScroll refuses to work on an inactive node. Both scrolling routines wait a
 * frame before they move the list.
 */
#include "ui/shop/window/ShopTabUIController.h"

#include "core/QuenUtility.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {

void ShopTabUIController::Initialized() {
    for (const auto& [view, product] : shelf) view->Initialized(product);
}

void ShopTabUIController::RefreshUI() {
    for (const auto& [view, product] : shelf) view->RefreshUI();
}

void ShopTabUIController::SetOnUI() {
    TabUIController::SetOnUI();
    RefreshUI();
    SetFixScroll(true);
    if (ShopUIController::Instance()->IsOpen()) RearmAdOffers();
}

void ShopTabUIController::SetFixScroll(bool isUp) {
    if (!GetNode().IsActiveInHierarchy())
        return QuenUtility::Log(ClassName(*this) + " SetFixScroll : not activeInHierarchy", Enums::EndPoint::QA);
    // Stops a reset still waiting from an earlier call, so that only the latest direction counts.
    scrollReset.Stop();
    scrollReset = StartRoutine(ResetScroll(isUp));
}

void ShopTabUIController::ScrollToSection(Ref<Node> section) {
    if (GetNode().IsActiveInHierarchy()) StartRoutine(ShowSection(section));
}

Routine ShopTabUIController::ResetScroll(bool isUp) {
    co_await WaitFrame();
    scrollRect->StopMovement();
    scrollRect->SetVerticalPosition(isUp ? 1 : 0);
}

Routine ShopTabUIController::ShowSection(Ref<Node> section) {
    RebuildLayout(GetNode());
    co_await WaitFrame();
    // Asked again after the wait, since the section may have been hidden meanwhile.
    if (section->IsActiveInHierarchy()) scrollRect->ScrollTo(*section);
}

}  // namespace bf
