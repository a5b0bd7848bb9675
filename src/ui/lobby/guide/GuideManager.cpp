#include "ui/lobby/guide/GuideManager.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutItem.h"

namespace bf {

void GuideManager::PlayGuideSimple(Ref<Node> target, bool isDownPoint, float delay) {
    Interrupt();
    const auto show = [=, this] {
        if (!target) return;
        isGuidePlay = true;
        if (target->Get<Button>()) target->GetOrAdd<ButtonTouchedEvent>();
        RebuildLayout(*target);
        GuideUIController::Instance()->ShowHand(target->WorldRect().Center(), isDownPoint);
    };
    if (delay <= 0) return show();
    tween::Delay(this, delay, show).RealTime();
}

void GuideManager::CancelGuide() {
    isGuidePlay = false;
    GuideUIController::Instance()->CloseUI();
}

void GuideManager::Interrupt() {
    if (const auto guides = Instance(); guides && guides->isGuidePlay) guides->CancelGuide();
}

void GuideUIController::ShowHand(Vec2 pos, bool isDownPoint) {
    handObj->SetActive(true);
    handObj->SetPosition(pos);
    handObj->SetRotation(isDownPoint ? 0 : 180);
}

void ButtonTouchedEvent::OnPointerDown(const PointerEvent&) {
    const auto button = GetNode().Get<Button>();
    if (!button || (button->interactable && button->IsEnabled())) GuideManager::Interrupt();
}

}  // namespace bf
