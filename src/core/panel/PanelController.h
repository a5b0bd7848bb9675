#pragma once

#include "core/Enums.h"
#include "core/Singleton.h"

namespace bf {

class Canvas;
class CanvasGroup;

// What screens hold references to; core/panel/Controls.h defines them.
class Button;
class Image;
class Label;
class LocalizedTMP;

/// The base of every screen and popup: it opens and closes them, stacks them by sorting order, counts them and answers
/// the back key. The panel's own node stays active; what shows is its child "bgImage", and the box "bgImage/Popup", if
/// there is one, pops in and out. All of that runs on real time.
///
/// A screen binds its controls in `OnCreate`, after calling this one. One that overloads `SetOnUI` with arguments of
/// its own adds `using PanelController::SetOnUI;`.
class PanelController : public Component {
public:
    BF_NESTED_ENUM(BackButtonType, Close = 0, Ignore = 1, None = 2);

    /// The sorting order that puts a panel on top of the stack of open panels.
    static constexpr int kStacked = -1;

    static inline int OpenedPanelCount = 0;
    static inline Event<int> OnOpenedPanelCountChange;
    /// The stacked panels, bottom first.
    static inline std::vector<Ref<PanelController>> layerControllPanelList;
    /// Every panel that has been opened and not closed.
    static inline std::vector<Ref<PanelController>> totalPanelList;

    // Settings, for the layout
    Enums::PopupType PopupType = Enums::PopupType::BottomTab;
    BackButtonType backButtonType = BackButtonType::Close;
    bool isControllWithPanelCount = true;
    bool UseFadeIn = true;
    bool UseFadeOut = true;
    /// The back key then skips `CloseUI`, so a panel that overrides it must leave this off.
    bool isImmediateClose = false;
    bool isCloseOnAwake = true;
    /// Opening or closing the panel ends a hand-pointer guide.
    bool interruptsGuide = true;

    // Found at creation
    Ref<Canvas> localCanvas;
    Ref<CanvasGroup> canvasGroup;
    Ref<Node> uiAnchor;
    Ref<Node> popupAnchor;

    bool IsOpen() const { return isOpen; }

    /// Opens on top of the stack and takes the back key.
    virtual void SetOnUI();
    /// Opens at the canvas's own sorting order, outside the stack, and takes the back key.
    virtual void SetOnUI_CustomSortingOrder();
    /// The same at once, and without the back key.
    virtual void SetOnPanelImmediate_CustomSortingOrder();
    /// Closes and gives up the back key.
    virtual void CloseUI();
    virtual void BackButtonEvent();

    // The bare openings and closings, which leave the back key alone
    void SetOnPanel(int sortingOrder);
    void SetOnPanelImmediate(int sortingOrder);
    void ClosePanel();
    virtual void ClosePanelImmediate();

    /// Each runs once, at the next close.
    void SetCloseCallback(Action action) { closeCallback = std::move(action); }
    void SetCloseCallback2(Action action) { closeCallback2 = std::move(action); }
    void SetImmediateClose(bool value) { isImmediateClose = value; }

    void FadeIn(float duration) { FadeTo(1, duration); }
    void FadeOut(float duration) { FadeTo(0, duration); }

    /// Closes every stacked panel, bottom first.
    static void ClosePanelList();
    static void ClearPanelList() { layerControllPanelList.clear(); }
    static void ClearTotalPanelList() { totalPanelList.clear(); }

protected:
    void OnCreate() override;

    void SetIsOpen(bool value);
    /// Runs `redraw` at each change of language while the panel is open: its numbers are written in the marks of the
    /// language, and the texts that are no key's keep those of the language before until they are written again.
    void RedrawOnLanguageChange(Action redraw);
    /// Unless the back-button type is None.
    void PushBackButtonEvent();

private:
    static void ForgetAllPanels();

    void Sort(int sortingOrder);
    void Show();
    void Hide();
    void FinishPendingClose();
    void RunCloseCallbacks();
    void FadeTo(float alpha, float duration);
    void SetAlpha(float alpha);
    void ChangeCount(int change) const;

    bool isOpen = false;
    bool isClosing = false;
    Action closeCallback;
    Action closeCallback2;
    // Owners of their own, so that a screen which kills its tweens cannot strand a fade or a close.
    Object fade;
    Object pendingClose;
};

/// A panel that exists once and is reached through `T::Instance()`: `class ShopUIController : public
/// SinglePanel<ShopUIController>`.
template <class T>
using SinglePanel = WithInstance<T, PanelController>;

}  // namespace bf
