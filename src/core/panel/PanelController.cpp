/*
 * Runs a panel from creation through opening and closing. An opening first sets the canvas order
 * in Sort, then Show cancels a pending close, marks the panel open and counts it. A closing marks
 * the panel closed at once, but hides it and counts it down either immediately or after the
 * pop-out. The stack, the list of open panels and the count are static, so all panels share them.
 */
#include "core/panel/PanelController.h"

#include "core/Constants.h"
#include "core/localization/LocalizationManager.h"
#include "core/panel/AndroidBackButtonManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "support/collections/Lists.h"
#include "ui/lobby/guide/GuideManager.h"

namespace bf {
namespace {

constexpr int kBottomOrder = 200;
constexpr int kOrderStep = 10;
constexpr float kPopSeconds = 0.25f;
constexpr float kFadeSeconds = 0.15f;
constexpr Vec2 kParkedPosition{0, -5000};

}  // namespace

void PanelController::OnCreate() {
    Node& node = GetNode();
    localCanvas = node.GetOrAdd<Canvas>();
    canvasGroup = node.GetOrAdd<CanvasGroup>();
    uiAnchor = node.Find("bgImage");
    popupAnchor = node.Find("bgImage/Popup");
    if (!uiAnchor) throw std::logic_error("a panel needs the child \"bgImage\"");
    // The lists and the count are static and outlive a scene; without this reset the next one
    // would start with panels that are gone.
    scene::OnUnloaded().AddOnce(Owner::Process(), &ForgetAllPanels);

    // Marked open and counted first, because ClosePanelImmediate returns early on a closed panel.
    // With isCloseOnAwake the count goes +1 and then -1, back to where it was.
    isOpen = true;
    ChangeCount(+1);
    if (isCloseOnAwake) ClosePanelImmediate();
}

void PanelController::ForgetAllPanels() {
    ClearPanelList();
    ClearTotalPanelList();
    // Set directly, so listeners of OnOpenedPanelCountChange hear nothing of the reset.
    OpenedPanelCount = 0;
    BFR::Constants::OpenUI.clear();
}

void PanelController::SetOnUI() {
    SetOnPanel(kStacked);
    PushBackButtonEvent();
}

void PanelController::SetOnUI_CustomSortingOrder() {
    // Passing the canvas its own order changes nothing and stays out of the stack, unless that
    // order is -1, which is kStacked.
    SetOnPanel(localCanvas->sortingOrder);
    PushBackButtonEvent();
}

void PanelController::SetOnPanelImmediate_CustomSortingOrder() { SetOnPanelImmediate(localCanvas->sortingOrder); }

void PanelController::CloseUI() {
    // First, because a close callback may open this panel again.
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(this);
    if (isImmediateClose) {
        ClosePanelImmediate();
    } else {
        ClosePanel();
    }
}

void PanelController::BackButtonEvent() {
    if (backButtonType == BackButtonType::Ignore) {
        if (isOpen) PushBackButtonEvent();
    } else if (isImmediateClose) {
        ClosePanelImmediate();
    } else {
        CloseUI();
    }
}

void PanelController::PushBackButtonEvent() {
    if (backButtonType == BackButtonType::None) return;
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(this, [this] { BackButtonEvent(); });
}

void PanelController::SetOnPanel(int sortingOrder) {
    // Comes before the check for an open panel, so that opening a stacked panel again still brings
    // it to the front.
    Sort(sortingOrder);
    if (isOpen) return;

    if (interruptsGuide) GuideManager::Interrupt();
    Show();
    if (popupAnchor) tween::Scale(popupAnchor, 1.f, kPopSeconds).SetEase(Ease::OutBack).RealTime();
    tween::Kill(GetNode());
    if (UseFadeIn) {
        FadeIn(kFadeSeconds);
    } else {
        SetAlpha(1);
    }
}

void PanelController::SetOnPanelImmediate(int sortingOrder) {
    Sort(sortingOrder);
    if (isOpen) return;

    Show();
    SetAlpha(1);
    if (popupAnchor) popupAnchor->SetScale(1);
}

void PanelController::ClosePanel() {
    if (!isOpen) return;

    if (interruptsGuide) GuideManager::Interrupt();
    SetIsOpen(false);
    // A second tap on a button of the vanishing panel must not repeat its action.
    canvasGroup->interactable = false;
    if (popupAnchor) {
        tween::Kill(popupAnchor);
        tween::Scale(popupAnchor, 0.f, kPopSeconds).SetEase(Ease::InBack).RealTime();
    }
    isClosing = true;
    // Scheduled before the callbacks run: if one of them reopens the panel, Show cancels this
    // delay, and the panel is not hidden 0.25 seconds later.
    tween::Delay(pendingClose, kPopSeconds, [this] { FinishPendingClose(); }).RealTime();
    if (UseFadeOut) FadeOut(kFadeSeconds);
    RunCloseCallbacks();
}

void PanelController::ClosePanelImmediate() {
    if (!isOpen) return;

    SetIsOpen(false);
    SetAlpha(0);
    if (popupAnchor) {
        tween::Kill(popupAnchor);
        popupAnchor->SetScale(0);
    }
    // Hidden before the callbacks, so one that reopens the panel is not undone. They also see the
    // count already lowered, whereas after ClosePanel it still includes this panel.
    Hide();
    RunCloseCallbacks();
}

void PanelController::ClosePanelList() {
    // Walks a copy, because CloseUI takes panels out of the list during the loop.
    for (const auto& panel : std::vector(layerControllPanelList)) {
        if (panel) panel->CloseUI();
    }
}

void PanelController::RedrawOnLanguageChange(Action redraw) {
    // The check is made at each change of language, so a closed panel skips the redraw and has to
    // write its texts when it next opens.
    LocalizationManager::Instance()->OnLanguageChanged.Add(this, [this, redraw = std::move(redraw)] {
        if (isOpen) redraw();
    });
}

void PanelController::SetIsOpen(bool value) {
    isOpen = value;
    if (value) {
        BFR::Constants::OpenPopup(PopupType);
        // Entered once only, since closing removes a single entry and a duplicate would stay
        // behind.
        if (!Contains(totalPanelList, this)) totalPanelList.push_back(this);
    } else {
        BFR::Constants::ClosePopup(PopupType);
        RemoveFirst(totalPanelList, this);
    }
}

void PanelController::Sort(int sortingOrder) {
    if (sortingOrder != kStacked) {
        localCanvas->sortingOrder = sortingOrder;
        return;
    }
    // Taking the panel out before adding it again moves it to the top without a duplicate. With A
    // and B stacked, opening A again gives B 200 and A 210. Empty references go too, as the loop
    // below dereferences each entry.
    std::erase_if(layerControllPanelList, [this](const auto& panel) { return !panel || panel == this; });
    layerControllPanelList.push_back(this);
    int order = kBottomOrder;
    for (const auto& panel : layerControllPanelList) {
        panel->localCanvas->sortingOrder = order;
        order += kOrderStep;
    }
}

void PanelController::Show() {
    // A panel that is still closing has not been counted down, so it is not counted up again either.
    const bool stillCounted = std::exchange(isClosing, false);
    tween::Kill(pendingClose);
    if (popupAnchor) tween::Kill(popupAnchor);

    SetIsOpen(true);
    localCanvas->SetEnabled(true);
    canvasGroup->interactable = true;
    ChangeCount(stillCounted ? 0 : +1);
    uiAnchor->SetAnchoredPosition({});
    uiAnchor->SetActive(true);
}

void PanelController::Hide() {
    localCanvas->SetEnabled(false);
    uiAnchor->SetAnchoredPosition(kParkedPosition);
    uiAnchor->SetActive(false);
    ChangeCount(-1);
}

void PanelController::FinishPendingClose() {
    isClosing = false;
    Hide();
}

void PanelController::RunCloseCallbacks() {
    // The slot is emptied before the call, so a callback set during it is kept for the next close.
    if (const Action callback = std::exchange(closeCallback, {})) callback();
    if (const Action callback = std::exchange(closeCallback2, {})) callback();
    // A callback may have reopened the panel, and then its place in the stack must stay.
    if (!isOpen) RemoveFirst(layerControllPanelList, this);
}

void PanelController::FadeTo(float alpha, float duration) {
    tween::Kill(fade);
    // Starts from the present alpha, so a panel reopened halfway through its fade-out brightens
    // from there without a jump.
    tween::Value(fade, canvasGroup->alpha, alpha, duration, [this](float value) { canvasGroup->alpha = value; })
        .SetEase(Ease::Linear)
        .RealTime();
}

void PanelController::SetAlpha(float alpha) {
    // A fade still running would overwrite the alpha at its next step.
    tween::Kill(fade);
    canvasGroup->alpha = alpha;
}

void PanelController::ChangeCount(int change) const {
    if (!isControllWithPanelCount) return;
    OpenedPanelCount += change;
    OnOpenedPanelCountChange(OpenedPanelCount);
}

}  // namespace bf
