#pragma once

#include <functional>
#include <optional>

#include "core/Singleton.h"

namespace bf {

class Button;
class Canvas;
class ColorChangeController;
class LocalizedTMP;
class Mask;
class SkeletonGraphic;

/// The overlay of the scripted tutorials: a focus hole, a hand that can be touched, a panel that takes all other
/// touches, and a speech bubble. A step chains the calls it needs; their delays are in real seconds. A call whose
/// target is missing ends the tutorial, so that the player is never left behind a panel with nothing to touch.
class TutorialUIController : public MySingletonOnScene<TutorialUIController> {
public:
    /// The size that the focus hole shrinks from.
    static constexpr Vec2 MaxSize{3000, 3000};

    static TutorialUIController& Build(Node& parent);

    TutorialUIController& PlayFocus(bool isCircle, Ref<Node> target, Vec2 maskSize, float duration, float delay);
    TutorialUIController& PlayFocus(bool isCircle, Vec2 targetPosition, Vec2 maskSize, float duration, float delay);
    /// A tap anywhere on the target, or within `buttonSize` of the fingertip, touches the hand.
    TutorialUIController& SetHand(Ref<Node> target, float delay, Action onHandTouch, float animSpeed = 1);
    TutorialUIController& SetHand(Ref<Node> target, float delay, Vec2 buttonSize, Action onHandTouch,
                                  float animSpeed = 1);
    /// Shows a drag, over and over, from a control to an object of the battle; `aim`, when given, turns the object's
    /// position into the point where the drag should end.
    TutorialUIController& SetHandMove(Ref<Node> target1, Ref<Node> target2, std::function<Vec2(Vec2)> aim = {});
    TutorialUIController& SetTouchPanel(bool isBlack, float delay, Action onPanelTouch = {});
    /// `anchorPos` counts from the middle of the screen.
    TutorialUIController& SetSpeechBubble(Vec2 anchorPos, const std::string& localizedKey, float delay);
    TutorialUIController& SetSpeechBubble(Vec2 anchorPos, const std::string& localizedKey, const std::string& oldText,
                                          const std::string& newText, float delay);
    TutorialUIController& SetTouchToNext(float delay);

    void CloseUI();
    /// Drops the delayed steps and animations, and leaves what shows.
    void CancelEvent();
    bool IsOpen() const { return panel->IsActiveSelf(); }
    /// Where the hand can be touched; empty while it cannot.
    Ref<Node> HandTouchTarget() const;
    /// What the hand points at while it shows, and what its picture covers, in world units; empty while it is hidden.
    Ref<Node> HandTarget() const { return IsHandShown() ? handTarget : Ref<Node>(); }
    Rect HandCover() const;
    /// The control and the battle's object between which the hand travels; empty while it does not, also while a
    /// choice popup hides it.
    std::pair<Ref<Node>, Ref<Node>> HandTravel() const {
        return isHandMove && handObj->IsActiveSelf() ? std::pair(fromTarget, toTarget)
                                                     : std::pair<Ref<Node>, Ref<Node>>();
    }
    /// Where the shown drag ends, in the battle's world; only while there is one.
    Vec2 HandGoal() const { return aim ? aim(toTarget->Position()) : toTarget->Position(); }
    /// Whether the hand shows a drag that the player has yet to make: a choice popup then waits for it.
    bool IsDragAwaited() const { return isHandMove; }

    void SetIsHandTouch(bool isOn);
    void SetOnOffNoAdsTicket(bool isOn) { noadsTicketObj->SetActive(isOn); }
    Ref<Node> GetNoAdsTicketPos() const { return noadsTicketObj; }

private:
    void OnCreate() override;
    void OnLateFrame() override;

    void Open() { panel->SetActive(true); }
    void After(float delay, Action step);
    bool Require(Ref<Node> target);
    void PrepareFocus(bool isCircle);
    void ShrinkFocus(Vec2 position, Vec2 maskSize, float duration);
    void CenterScreenPanel();
    /// Which way the hand would hang from this fingertip by the screen's edges: -1 on an axis turns it left or up.
    Vec2 HandTurn(Vec2 tip) const;
    void PlaceHandOnTarget();
    void ShowHandOnlyWhereItIsTapped();
    bool IsHandShown() const;
    void CoverTarget(const Node& target, Vec2 buttonSize);
    void KeepFocusOnTarget();
    void KeepBubbleOffFocus();
    void KeepHintOffFocus();

    Ref<Node> panel;
    Ref<Node> screenPanel;
    Ref<Node> coverImage;
    Ref<Mask> focusMask;
    Ref<Node> handObj;
    Ref<SkeletonGraphic> handAnimator;
    Ref<Node> handTarget;
    /// What takes the hand's tap around its fingertip, in canvas units.
    Vec2 handButtonSize;
    Ref<Button> handButton;
    Ref<Button> touchPanel;
    Ref<ColorChangeController> touchPanelColorCont;
    Ref<Node> speechBubble;
    Ref<LocalizedTMP> scriptLocalizedTMP;
    Ref<Node> touchGuideUI;
    /// The hint's own place, above the bottom bar.
    Vec2 hintPlace;
    Ref<Node> noadsTicketObj;

    Action onHand, onPanel;
    /// Where the focus hole ends up, in world units.
    std::optional<Rect> focusGoal;
    /// What the hole is over, when it is over a control rather than a point of the battle.
    Ref<Node> focusTarget;
    /// A step has lost its target in this frame.
    bool isAborted = false;
    bool isHandMove = false;
    Ref<Node> fromTarget, toTarget;
    std::function<Vec2(Vec2)> aim;
};

}  // namespace bf
