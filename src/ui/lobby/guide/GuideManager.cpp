#include "ui/lobby/guide/GuideManager.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutItem.h"
#include "ui/lobby/guide/Fingertip.h"

namespace bf {

void GuideManager::PlayGuideSimple(Ref<Node> target, bool isDownPoint, float delay) {
    Interrupt();
    const auto show = [=, this] {
        if (!target) return;
        isGuidePlay = true;
        if (target->Get<Button>()) target->GetOrAdd<ButtonTouchedEvent>();
        RebuildLayout(*target);
        // Pointing down, the hand hangs above its fingertip and a little to the left; pointing up, the other way.
        // The finger's own tip is narrow, and leaves what it touches readable.
        constexpr Rect kPointingDown{{-1.2f, 0.2f}, {0.5f, 2.6f}};
        const Rect reach = isDownPoint ? kPointingDown : Upturned({{-0.5f, 0.2f}, {1.2f, 2.6f}});
        const Vec2 tip = FingertipClearOfTexts(*target, reach).value_or(target->WorldRect().Center());
        pointedAt = target;
        handCover = {tip + reach.min, tip + reach.max};
        GuideUIController::Instance()->ShowHand(tip, isDownPoint);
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
