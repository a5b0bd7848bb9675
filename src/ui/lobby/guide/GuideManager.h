#pragma once

#include "core/Singleton.h"
#include "engine/ui/PointerHandler.h"
#include "support/record/Enum.h"
#include "ui/lobby/guide/Fingertip.h"

namespace bf {

/// Points a hand at one control and blocks nothing. The hand goes away at the next change of screen, when a control
/// is pressed or its target hidden, or when another guide begins.
class GuideManager : public MySingletonOnScene<GuideManager> {
public:
    /// Builds the manager and the hand.
    static GuideManager& Build(Node& parent);

    /// True once the hand shows, not yet during the delay.
    bool IsGuidePlay() const { return isGuidePlay; }

    /// The delay is in real seconds; a target hidden by then gets no hand. The hand follows its target.
    void PlayGuideSimple(Ref<Node> target, bool isDownPoint, float delay);
    /// Also the guide whose hand has yet to show.
    void CancelGuide();
    /// Cancels the guide, shown or still to show, if it points at this target.
    void CancelGuideAt(const Node& target);
    /// A press on any control that answers ends the hand that shows; one on the target also the hand still to show.
    void OnControlPressed(const Node& control);
    /// Cancels the guide if there is a manager and its hand shows.
    static void Interrupt();
    /// What the hand points at while it shows, and what its picture covers, in world units.
    Ref<Node> HandTarget() const;
    Rect HandCover() const { return handCover; }

private:
    void OnLateFrame() override;
    void PlaceHandOnTarget();

    bool isGuidePlay = false;
    /// How the hand is turned where that hides no text.
    Vec2 preferredTurn{1, 1};
    Ref<Node> pointedAt;
    Rect handCover;
};

/// The guide's hand.
class GuideUIController : public MySingletonOnScene<GuideUIController> {
public:
    bool IsHandShow() const { return handObj->IsActiveSelf(); }
    Vec2 HandPosition() const { return handObj->Position(); }
    void ShowHand(const HandPlace& place);
    void CloseUI() { handObj->SetActive(false); }

private:
    friend class GuideManager;

    Ref<Node> handObj;
};

/// On a button's or a scroll view's node: pressing it ends the guide, unless the button is switched off. The battle
/// scene puts one on each of its controls, and a guide on its target.
class ButtonTouchedEvent : public PointerHandler {
public:
    void OnPointerDown(const PointerEvent& event) override;
};

}  // namespace bf
