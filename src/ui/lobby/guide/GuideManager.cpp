#include "ui/lobby/guide/GuideManager.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutItem.h"
#include "engine/ui/UiSystem.h"
#include "ui/lobby/guide/Fingertip.h"

namespace bf {

// Pointing down, the hand hangs above its fingertip and a little to the left; turned by -1 on both axes, it points
// up. The finger's own tip is narrow, and leaves what it touches readable.
constexpr Rect kPointingDown{{-1.2f, 0.2f}, {0.5f, 2.6f}};

void GuideManager::PlayGuideSimple(Ref<Node> target, bool isDownPoint, float delay) {
    CancelGuide();
    if (!target) return;
    pointedAt = target;
    // Pressing the target ends its guide, also one that has yet to show.
    if (target->Get<Button>()) target->GetOrAdd<ButtonTouchedEvent>();
    preferredTurn = isDownPoint ? Vec2{1, 1} : Vec2{-1, -1};
    const auto show = [this] {
        if (!pointedAt || !pointedAt->IsActiveInHierarchy()) return;
        isGuidePlay = true;
        RebuildLayout(*pointedAt);
        PlaceHandOnTarget();
    };
    if (delay <= 0) return show();
    tween::Delay(this, delay, show).RealTime();
}

void GuideManager::CancelGuide() {
    tween::Kill(this);
    isGuidePlay = false;
    pointedAt = {};
    GuideUIController::Instance()->CloseUI();
}

void GuideManager::CancelGuideAt(const Node& target) {
    if (pointedAt.Get() == &target) CancelGuide();
}

void GuideManager::OnControlPressed(const Node& control) {
    if (isGuidePlay || pointedAt.Get() == &control) CancelGuide();
}

void GuideManager::Interrupt() {
    if (const auto guides = Instance(); guides && guides->isGuidePlay) guides->CancelGuide();
}

void GuideManager::PlaceHandOnTarget() {
    const auto view = GuideUIController::Instance();
    const HandPlace place = PlaceHand(*pointedAt, kPointingDown, preferredTurn, view->GetNode().WorldRect(), {}, false);
    handCover = Covered(kPointingDown, place);
    view->ShowHand(place);
    // What lies over the target, such as the waiting sign of a save until it has gone, takes the tap that the hand
    // asks for: the hand waits beneath it, and where a tap would be the second half of one just made on another
    // window, which reaches nothing, it waits for that too.
    const Vec2 tip = Canvas::WorldToScreen(place.tip);
    const Ref<Node> reached = UiSystem::HitTest(tip);
    view->handObj->SetActive(reached && (reached->IsWithin(*pointedAt) || pointedAt->IsWithin(*reached)) &&
                             !UiSystem::WouldIgnorePress(tip, reached));
}

Ref<Node> GuideManager::HandTarget() const {
    return isGuidePlay && GuideUIController::Instance()->IsHandShow() ? pointedAt : Ref<Node>();
}

// A hand left pointing where its target was would lead to whatever shows there next; one that stayed where its target
// was as a popup grew would hide its words.
void GuideManager::OnLateFrame() {
    if (!isGuidePlay) return;
    if (!pointedAt || !pointedAt->IsActiveInHierarchy()) return CancelGuide();
    PlaceHandOnTarget();
}

void GuideUIController::ShowHand(const HandPlace& place) {
    handObj->SetActive(true);
    handObj->SetPosition(place.tip);
    handObj->SetScale(place.turn);
}

void ButtonTouchedEvent::OnPointerDown(const PointerEvent&) {
    const auto button = GetNode().Get<Button>();
    const auto guides = GuideManager::Instance();
    if (guides && (!button || (button->interactable && button->IsEnabled()))) guides->OnControlPressed(GetNode());
}

}  // namespace bf
