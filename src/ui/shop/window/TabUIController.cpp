#include "ui/shop/window/TabUIController.h"

#include "ui/lobby/guide/GuideManager.h"

namespace bf {
namespace {

void EndGuide() {
    if (const auto guide = GuideManager::Instance(); guide && guide->IsGuidePlay()) guide->CancelGuide();
}

}  // namespace

void TabUIController::SetOnUI() {
    SetActive(true);
    EndGuide();
}

void TabUIController::CloseUI() {
    SetActive(false);
    EndGuide();
}

}  // namespace bf
