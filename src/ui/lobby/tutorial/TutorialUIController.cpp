#include "ui/lobby/tutorial/TutorialUIController.h"

#include "battle/flow/GameManager.h"
#include "core/panel/Controls.h"
#include "core/widgets/ColorChangeController.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutItem.h"
#include "engine/ui/UiSystem.h"
#include "ui/lobby/guide/Fingertip.h"
#include "ui/lobby/tutorial/TutorialManager.h"

namespace bf {
namespace {

constexpr Vec2 kHandButtonSize{150, 150};
// In world units
constexpr float kHandSpeed = 7;
constexpr float kArrivalDistance = 0.1f;
/// What the hand's picture covers below its fingertip as it taps, hanging to the right and down. The finger's own tip
/// is narrow, and leaves what it touches readable.
constexpr Rect kHandReach{{-0.3f, -2.2f}, {1.6f, -0.2f}};

}  // namespace

void TutorialUIController::OnCreate() {
    // By copy, because a handler sets the next step's.
    handButton->OnClick.Add(this, [this] {
        if (const Action handler = onHand) handler();
    });
    touchPanel->OnClick.Add(this, [this] {
        if (const Action handler = onPanel) handler();
    });
    hintPlace = touchGuideUI->AnchoredPosition();
    CloseUI();
}

void TutorialUIController::CloseUI() {
    CancelEvent();
    for (const Ref<Node>& part : {panel, coverImage, handObj, speechBubble, touchGuideUI}) part->SetActive(false);
    focusMask->SetActive(false);
    touchPanel->SetActive(false);
    focusGoal.reset();
    focusTarget = {};
    onHand = onPanel = {};
    aim = {};
    isHandMove = isAborted = false;
}

void TutorialUIController::CancelEvent() { tween::Kill(this); }

void TutorialUIController::After(float delay, Action step) {
    if (delay <= 0) return step();
    tween::Delay(this, delay, std::move(step)).RealTime();
}

bool TutorialUIController::Require(Ref<Node> target) {
    // The tutorial ends late in the frame, when the rest of the step's chain has run.
    if (!target) isAborted = true;
    return static_cast<bool>(target);
}

TutorialUIController& TutorialUIController::PlayFocus(bool isCircle, Ref<Node> target, Vec2 maskSize, float duration,
                                                      float delay) {
    PrepareFocus(isCircle);
    After(delay, [=, this] {
        if (!Require(target)) return;
        ShrinkFocus(target->WorldRect().Center(), maskSize, duration);
        focusTarget = target;
    });
    return *this;
}

TutorialUIController& TutorialUIController::PlayFocus(bool isCircle, Vec2 targetPosition, Vec2 maskSize, float duration,
                                                      float delay) {
    PrepareFocus(isCircle);
    focusTarget = {};
    After(delay, [=, this] { ShrinkFocus(targetPosition, maskSize, duration); });
    return *this;
}

void TutorialUIController::PrepareFocus(bool isCircle) {
    Open();
    coverImage->SetActive(true);
    focusMask->SetActive(false);
    focusMask->sprite = isCircle ? "kit/circle" : "kit/rounded";
}

void TutorialUIController::ShrinkFocus(Vec2 position, Vec2 maskSize, float duration) {
    Node& hole = focusMask->GetNode();
    hole.SetActive(true);
    hole.SetPosition(position);
    hole.SetSize(MaxSize);
    const float worldPerUnit = hole.WorldRect().Width() / MaxSize.x;
    focusGoal = Rect::Around(position, maskSize * worldPerUnit);
    CenterScreenPanel();
    tween::SizeDelta(hole, maskSize, duration)
        .SetEase(Ease::InQuad)
        .RealTime()
        .AlsoOwnedBy(this)
        .OnUpdate([this] { CenterScreenPanel(); })
        .OnComplete([this] { coverImage->SetActive(false); });
}

void TutorialUIController::CenterScreenPanel() {
    screenPanel->SetSize(panel->Size());
    screenPanel->SetPosition(panel->Position());
}

TutorialUIController& TutorialUIController::SetHand(Ref<Node> target, float delay, Action onHandTouch,
                                                    float animSpeed) {
    return SetHand(target, delay, kHandButtonSize, std::move(onHandTouch), animSpeed);
}

TutorialUIController& TutorialUIController::SetHand(Ref<Node> target, float delay, Vec2 buttonSize, Action onHandTouch,
                                                    float animSpeed) {
    Open();
    handObj->SetActive(false);
    handTarget = {};
    handAnimator->timeScale = animSpeed;
    SetIsHandTouch(true);
    onHand = std::move(onHandTouch);
    After(delay, [this, target, buttonSize] {
        if (!Require(target)) return;
        RebuildLayout(*target);
        // A target outside the window, such as one scrolled away, can never be tapped: the tutorial ends as if it
        // were missing, rather than hold every tap.
        if (!panel->WorldRect().Contains(target->WorldRect().Center())) isAborted = true;
        handTarget = target;
        handButtonSize = buttonSize;
        handObj->SetActive(true);
        PlaceHandOnTarget();
        ShowHandOnlyWhereItIsTapped();
    });
    return *this;
}

// Again in every frame: the window changes shape as a phone turns or its browser's bars come and go, and the layout
// with it, and a hand left where its target was would point below the screen.
void TutorialUIController::PlaceHandOnTarget() {
    std::vector<Rect> bubble;
    if (speechBubble->IsActiveSelf()) bubble.push_back(speechBubble->WorldRect());
    const HandPlace place =
        PlaceHand(*handTarget, kHandReach, HandTurn(handTarget->WorldRect().Center()), panel->WorldRect(), bubble);
    handObj->SetPosition(place.tip);
    handAnimator->GetNode().SetScale(place.turn);
    handAnimator->GetNode().SetRotation(place.degrees);
    CoverTarget(*handTarget, handButtonSize);
}

// What lies over the overlay, such as the waiting sign until it has faded away or a failed save's retry, takes the tap
// that the hand asks for: the hand hides beneath it and shows again once it has gone. Where the last tap was made on
// another window a moment ago, a tap would be its second half, which reaches nothing: the hand waits for that too.
void TutorialUIController::ShowHandOnlyWhereItIsTapped() {
    const Vec2 tip = Canvas::WorldToScreen(handObj->Position());
    const Ref<Node> reached = UiSystem::HitTest(tip);
    handAnimator->GetNode().SetActive(reached && reached->IsWithin(handButton->GetNode()) &&
                                      !UiSystem::WouldIgnorePress(tip, reached));
}

bool TutorialUIController::IsHandShown() const {
    return handObj->IsActiveInHierarchy() && handAnimator->GetNode().IsActiveSelf();
}

// All of the target takes the tap, with its texts where they hang over its edge (the caption below a lobby icon, the
// cooldown below a battle's slot), and at least the button's size around the fingertip.
void TutorialUIController::CoverTarget(const Node& target, Vec2 buttonSize) {
    Node& button = handButton->GetNode();
    const Vec2 worldPerUnit = handObj->WorldScale();
    std::vector<Rect> parts{target.WorldRect(), Rect::Around(handObj->Position(), buttonSize * worldPerUnit)};
    AddTexts(target, parts);
    Rect taken = parts.front();
    for (const Rect& part : parts) {
        taken = {{std::min(taken.min.x, part.min.x), std::min(taken.min.y, part.min.y)},
                 {std::max(taken.max.x, part.max.x), std::max(taken.max.y, part.max.y)}};
    }
    button.SetSize({taken.Width() / worldPerUnit.x, taken.Height() / worldPerUnit.y});
    button.SetPosition(taken.Center());
}

// The hole goes with its target, as the hand does, when the window changes shape, and its dim still fills the window.
void TutorialUIController::KeepFocusOnTarget() {
    if (!focusMask->IsActiveSelf()) return;
    if (focusTarget && focusGoal) {
        const Vec2 center = focusTarget->WorldRect().Center();
        focusMask->GetNode().SetPosition(center);
        focusGoal = Rect::Around(center, focusGoal->Size());
    }
    CenterScreenPanel();
}

// A bubble must not hide what it speaks of: it moves just below the hole, or above it where there is no room below.
void TutorialUIController::KeepBubbleOffFocus() {
    if (!focusGoal || !speechBubble->IsActiveSelf()) return;
    const Rect bubble = speechBubble->WorldRect();
    if (bubble.Intersection(*focusGoal).IsEmpty()) return;
    const float gap = bubble.Height() / 4;
    const float below = focusGoal->min.y - gap - bubble.Height() / 2;
    const bool fitsBelow = below - bubble.Height() / 2 > panel->WorldRect().min.y;
    const float y = fitsBelow ? below : focusGoal->max.y + gap + bubble.Height() / 2;
    speechBubble->SetPosition({speechBubble->Position().x, y});
}

// Nor may the hint to tap: it stands in its place above the bottom bar unless the hole reaches there, and then just
// below the hole, or above it where there is no room below or the bubble is in the way.
void TutorialUIController::KeepHintOffFocus() {
    touchGuideUI->SetAnchoredPosition(hintPlace);
    if (!focusGoal || !touchGuideUI->IsActiveSelf()) return;
    const Rect hint = touchGuideUI->WorldRect();
    if (hint.Intersection(*focusGoal).IsEmpty()) return;
    const float gap = hint.Height() / 2;
    const Rect screen = panel->WorldRect();
    for (const float y : {focusGoal->min.y - gap - hint.Height() / 2, focusGoal->max.y + gap + hint.Height() / 2}) {
        const Rect moved = Rect::Around({hint.Center().x, y}, hint.Size());
        const bool isOnBubble =
            speechBubble->IsActiveSelf() && !moved.Intersection(speechBubble->WorldRect()).IsEmpty();
        if (moved.min.y < screen.min.y || moved.max.y > screen.max.y || isOnBubble) continue;
        touchGuideUI->SetPosition({touchGuideUI->Position().x, y});
        return;
    }
}

Vec2 TutorialUIController::HandTurn(Vec2 tip) const {
    const Rect screen = panel->WorldRect();
    return {tip.x + kHandReach.max.x > screen.max.x ? -1.f : 1.f, tip.y + kHandReach.min.y < screen.min.y ? -1.f : 1.f};
}

Rect TutorialUIController::HandCover() const {
    const Node& picture = handAnimator->GetNode();
    return Covered(kHandReach, {handObj->Position(), picture.Scale(), picture.Rotation()});
}

TutorialUIController& TutorialUIController::SetHandMove(Ref<Node> target1, Ref<Node> target2,
                                                        std::function<Vec2(Vec2)> aimAt) {
    if (!Require(target1) || !Require(target2)) return *this;
    Open();
    handAnimator->timeScale = 0;
    handAnimator->SetTrackTime(0);
    handTarget = {};
    SetIsHandTouch(false);
    handObj->SetActive(true);
    handObj->SetPosition(target1->WorldRect().Center());
    handAnimator->GetNode().SetScale(1);
    handAnimator->GetNode().SetRotation(0);
    handAnimator->GetNode().SetActive(true);
    fromTarget = target1;
    toTarget = target2;
    aim = std::move(aimAt);
    isHandMove = true;
    return *this;
}

void TutorialUIController::OnLateFrame() {
    if (isAborted) {
        TutorialManager::Instance()->Abort();
        return TutorialManager::Instance()->SetIsTutorialPlaying(false);
    }
    KeepFocusOnTarget();
    KeepBubbleOffFocus();
    KeepHintOffFocus();
    if (handTarget && handObj->IsActiveSelf()) {
        PlaceHandOnTarget();
        ShowHandOnlyWhereItIsTapped();
    }
    if (!isHandMove || !Require(fromTarget) || !Require(toTarget)) return;
    // A drag shown over a popup would lead the finger onto the popup's cards, or to a skill out of reach under it.
    handObj->SetActive(!GameManager::IsPopupOverBattle());

    const Vec2 goal = Canvas::ScreenToWorld(Camera::Main()->WorldToScreen(HandGoal()));
    const bool hasArrived = Distance(handObj->Position(), goal) < kArrivalDistance;
    const Vec2 from = hasArrived ? fromTarget->WorldRect().Center() : handObj->Position();
    handObj->SetPosition(MoveTowards(from, goal, kHandSpeed * Time::Delta()));
}

Ref<Node> TutorialUIController::HandTouchTarget() const {
    return handButton->IsActiveInHierarchy() && IsHandShown() ? Ref<Node>(handButton->GetNode()) : Ref<Node>();
}

void TutorialUIController::SetIsHandTouch(bool isOn) { handButton->SetActive(isOn); }

TutorialUIController& TutorialUIController::SetTouchPanel(bool isBlack, float delay, Action onPanelTouch) {
    Open();
    touchPanel->SetActive(false);
    After(delay, [=, this] {
        touchPanel->SetActive(true);
        touchPanelColorCont->SetColor(isBlack ? 0 : 1);
        onPanel = onPanelTouch;
    });
    return *this;
}

TutorialUIController& TutorialUIController::SetSpeechBubble(Vec2 anchorPos, const std::string& localizedKey,
                                                            float delay) {
    return SetSpeechBubble(anchorPos, localizedKey, "", "", delay);
}

TutorialUIController& TutorialUIController::SetSpeechBubble(Vec2 anchorPos, const std::string& localizedKey,
                                                            const std::string& oldText, const std::string& newText,
                                                            float delay) {
    Open();
    speechBubble->SetActive(false);
    After(delay, [=, this] {
        speechBubble->SetActive(true);
        speechBubble->SetAnchoredPosition(anchorPos);
        if (oldText.empty()) {
            scriptLocalizedTMP->LocalizeByKey(localizedKey);
        } else {
            scriptLocalizedTMP->LocalizeByKey(localizedKey, oldText, newText);
        }
    });
    return *this;
}

TutorialUIController& TutorialUIController::SetTouchToNext(float delay) {
    touchGuideUI->SetActive(false);
    After(delay, [this] { touchGuideUI->SetActive(true); });
    return *this;
}

}  // namespace bf
