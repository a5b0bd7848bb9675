/*
 * Runs the spotlight as a cycle of open, shrink, tap and close. Both SetOnUI overloads go through
 * Open, which first closes whatever was showing, so each start is from the same state. The tweens
 * belong to this controller, which lets CloseUI stop a pending delay or a running shrink with one
 * call.
 */
#include "core/tutorial/ScreenTransitionUIController.h"

#include "core/panel/AndroidBackButtonManager.h"
#include "core/panel/Controls.h"

namespace bf {

void ScreenTransitionUIController::OnCreate() {
    localCanvas = GetNode().Get<Canvas>();
    // Runs a copy, because the action may call SetOnUI and so replace onTutorialButtonClick while
    // it is still running.
    tutorialButton->OnClick.Add(this, [this] { Owner(this).Run(Action(onTutorialButtonClick)); });
    CloseUI();
}

ScreenTransitionUIController& ScreenTransitionUIController::SetOnUI(bool isCircle, Ref<Node> target, Vec2 offset,
                                                                    Vec2 endSize, float offDuration, float delay,
                                                                    Action onButtonClick) {
    Open(false);
    cutout->sprite = isCircle ? "kit/circle" : "kit/rounded";
    onTutorialButtonClick = std::move(onButtonClick);
    // Captures the arguments by value, since a delayed call runs after this method has returned.
    // Until then Open has left both the dark panel and the spotlight hidden.
    const auto shrink = [=, this] { ShrinkOnto(target, offset, endSize, offDuration); };
    if (delay > 0) {
        tween::Delay(this, delay, shrink).RealTime();
    } else {
        shrink();
    }
    return *this;
}

ScreenTransitionUIController& ScreenTransitionUIController::SetOnUI(Action onTouch) {
    Open(true);
    blackPanel->OnClick.Set(this, std::move(onTouch));
    return *this;
}

ScreenTransitionUIController& ScreenTransitionUIController::SetSpeechBubble(const std::string& text) {
    // Open hides the bubble, so this has to be called after SetOnUI.
    speechBubble->SetActive(true);
    speechBubbleText->SetText(text);
    return *this;
}

void ScreenTransitionUIController::CloseUI() {
    isOpen = false;
    tween::Kill(this);
    localCanvas->SetEnabled(false);
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(this);
}

void ScreenTransitionUIController::Open(bool takesAnyTap) {
    CloseUI();
    isOpen = true;
    localCanvas->SetEnabled(true);
    blackPanel->SetActive(takesAnyTap);
    tutorialButton->SetActive(false);
    for (const auto& part : {uiAnchor, fingerObj, speechBubble}) part->SetActive(false);
    BackButtonEvent();
}

void ScreenTransitionUIController::ShrinkOnto(Ref<Node> target, Vec2 offset, Vec2 endSize, float duration) {
    Node& hole = cutout->GetNode();
    uiAnchor->SetActive(true);
    hole.SetPosition(target->Position());
    // The offset is added in anchored units once the hole sits on the target: anchored at (100,
    // 40), an offset of (0, 20) gives (100, 60).
    hole.SetAnchoredPosition(hole.AnchoredPosition() + offset);
    hole.SetSize(MaxSize);
    UpdateScreenPanel();

    tween::SizeDelta(hole, endSize, duration)
        .SetEase(Ease::InQuad)
        .RealTime()
        .AlsoOwnedBy(this)
        .OnUpdate([this] { UpdateScreenPanel(); })
        .OnComplete([=, this] {
            // Without an action neither the button nor the finger appears, and the hole only shows
            // the target.
            if (!onTutorialButtonClick) return;
            tutorialButton->SetActive(true);
            tutorialButton->GetNode().SetPosition(cutout->GetNode().Position());
            tutorialButton->GetNode().SetSize(endSize);
            fingerObj->SetActive(true);
            fingerObj->SetPosition(target->Position());
        });
}

void ScreenTransitionUIController::UpdateScreenPanel() {
    // The panel is a child of the hole, so it is put back over the whole screen whenever the hole
    // moves or changes size.
    screenPanel->SetPosition(GetNode().Position());
    screenPanel->SetSize(GetNode().Size());
}

void ScreenTransitionUIController::BackButtonEvent() {
    // The handler only registers itself again, so a press of the back key leaves the key taken and
    // closes nothing.
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(this, [this] { BackButtonEvent(); });
}

}  // namespace bf
