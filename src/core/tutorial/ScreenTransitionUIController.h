#pragma once

#include "core/Singleton.h"

namespace bf {

class Button;
class Canvas;
class Label;
class Mask;

/// A tutorial's spotlight: the screen goes dark but for a hole that shrinks onto one control, and a finger points at
/// it. It runs on real time and swallows the back key.
class ScreenTransitionUIController : public WithInstance<ScreenTransitionUIController> {
public:
    static ScreenTransitionUIController& Build(Node& parent);

    bool IsOpen() const { return isOpen; }

    /// After `delay`, the hole shrinks to `endSize` over `offDuration`. With an action, the hole can then be tapped.
    ScreenTransitionUIController& SetOnUI(bool isCircle, Ref<Node> target, Vec2 offset, Vec2 endSize, float offDuration,
                                          float delay, Action onButtonClick);
    /// Waits for a tap anywhere.
    ScreenTransitionUIController& SetOnUI(Action onTouch);
    ScreenTransitionUIController& SetSpeechBubble(const std::string& text);
    void CloseUI();

protected:
    void OnCreate() override;

private:
    static constexpr Vec2 MaxSize{3000, 3000};

    void Open(bool takesAnyTap);
    void ShrinkOnto(Ref<Node> target, Vec2 offset, Vec2 endSize, float duration);
    void UpdateScreenPanel();
    void BackButtonEvent();

    Ref<Canvas> localCanvas;
    Ref<Button> blackPanel;
    Ref<Node> uiAnchor;
    Ref<Mask> cutout;
    /// The darkness, inside the cut-out but fixed to the screen.
    Ref<Node> screenPanel;
    Ref<Button> tutorialButton;
    Ref<Node> fingerObj;
    Ref<Node> speechBubble;
    Ref<Label> speechBubbleText;

    bool isOpen = false;
    Action onTutorialButtonClick;
};

}  // namespace bf
