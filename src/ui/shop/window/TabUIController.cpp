/*
 * Sets the tab active or inactive first and then interrupts the guide either way.
 */
#include "ui/shop/window/TabUIController.h"

#include "ui/lobby/guide/GuideManager.h"

namespace bf {

void TabUIController::SetOnUI() {
    SetActive(true);
    GuideManager::Interrupt();
}

void TabUIController::CloseUI() {
    SetActive(false);
    GuideManager::Interrupt();
}

}  // namespace bf
