#pragma once

#include "core/Singleton.h"
#include "engine/ui/PointerHandler.h"
#include "support/record/Enum.h"

namespace bf {

/// Points a hand at one control and blocks nothing. The hand goes away at the next change of screen, or when a button
/// with a `ButtonTouchedEvent` is pressed.
class GuideManager : public MySingletonOnScene<GuideManager> {
public:
    /// Builds the manager and the hand.
    static GuideManager& Build(Node& parent);

    /// True once the hand shows, not yet during the delay.
    bool IsGuidePlay() const { return isGuidePlay; }

    /// The delay is in real seconds and cannot be cancelled. The hand is placed once and does not follow.
    void PlayGuideSimple(Ref<Node> target, bool isDownPoint, float delay);
    void CancelGuide();
    /// Cancels the guide if there is a manager and its hand shows.
    static void Interrupt();
    /// What the hand points at while it shows, and what its picture covers, in world units.
    Ref<Node> HandTarget() const { return isGuidePlay ? pointedAt : Ref<Node>(); }
    Rect HandCover() const { return handCover; }

private:
    bool isGuidePlay = false;
    Ref<Node> pointedAt;
    Rect handCover;
};

/// The guide's hand.
class GuideUIController : public MySingletonOnScene<GuideUIController> {
public:
    bool IsHandShow() const { return handObj->IsActiveSelf(); }
    Vec2 HandPosition() const { return handObj->Position(); }
    /// `pos` is in the UI's world space.
    void ShowHand(Vec2 pos, bool isDownPoint);
    void CloseUI() { handObj->SetActive(false); }

private:
    friend class GuideManager;

    Ref<Node> handObj;
};

/// On a button's node: pressing the button ends the guide, unless the button is switched off. A guide puts one on its
/// target.
class ButtonTouchedEvent : public PointerHandler {
public:
    void OnPointerDown(const PointerEvent& event) override;
};

}  // namespace bf
