/*
 * Fills the shared message popup and handles its answers. The setters show a button and store its
 * action and closing rule; a tap passes these to Answer, which runs the action and then closes if
 * the rule says so. Closing hides the buttons, so each use has to ask for its own again.
 */
#include "core/popups/DefaultPopup.h"

#include "core/panel/Controls.h"
#include "core/widgets/CurrencyButtonItem.h"

namespace bf {

void DefaultPopup::OnCreate() {
    PanelController::OnCreate();
    // The action is read at the tap, so the latest setter counts. The flag goes by address because
    // the action may still change it.
    OnTap(okButton, this, [this] { Answer(OkButtonAction, &isOkAndClose); });
    OnTap(secondButton, this, [this] { Answer(SecondButtonAction, &isSecondAndClose); });
    OnTap(currencyButton->button, this, [this] { Answer(CurrencyButtonAction, &isOkAndClose); });
    OnTap(closeButton, this, [this] { Answer(CloseButtonAction, nullptr); });
    ResetButtons();
}

DefaultPopup& DefaultPopup::SetTitle(const std::string& titleKey) {
    titleText->LocalizeByKey(titleKey);
    return *this;
}

DefaultPopup& DefaultPopup::SetBody(const std::string& bodyKey, const Texts& replace1, const Texts& replace2) {
    bodyText->LocalizeByKey(bodyKey, replace1, replace2);
    return *this;
}

DefaultPopup& DefaultPopup::SetOkButton(const std::string& okButtonKey, bool thenClose, Action buttonAction) {
    okButton->SetActive(true);
    okButtonText->LocalizeByKey(okButtonKey);
    isOkAndClose = thenClose;
    OkButtonAction = std::move(buttonAction);
    return *this;
}

DefaultPopup& DefaultPopup::SetSecondButton(const std::string& secondButtonKey, bool thenClose, Action buttonAction) {
    secondButton->SetActive(true);
    secondButtonText->LocalizeByKey(secondButtonKey);
    isSecondAndClose = thenClose;
    SecondButtonAction = std::move(buttonAction);
    return *this;
}

DefaultPopup& DefaultPopup::SetCurrencyButton(const std::string& buttonKey, const std::string& costText,
                                              Action buttonAction) {
    currencyButton->SetActive(true);
    currencyButton->Initialized(buttonKey, costText);
    // The OK and currency buttons share this flag, so whichever of their setters is called last
    // decides for both.
    isOkAndClose = true;
    CurrencyButtonAction = std::move(buttonAction);
    return *this;
}

DefaultPopup& DefaultPopup::SetOnCloseButton(Action closeAction) {
    closeButton->SetActive(true);
    return SetCloseAction(std::move(closeAction));
}

DefaultPopup& DefaultPopup::SetCloseAction(Action closeAction) {
    CloseButtonAction = std::move(closeAction);
    return *this;
}

DefaultPopup& DefaultPopup::SetOffCloseButton() {
    closeButton->SetActive(false);
    return *this;
}

DefaultPopup& DefaultPopup::SetOFfOkButton() {
    okButton->SetActive(false);
    return *this;
}

DefaultPopup& DefaultPopup::SetBackButtonType(BackButtonType type) {
    backButtonType = type;
    return *this;
}

void DefaultPopup::SetOnUI(int sortingOrder) {
    SetOnPanel(sortingOrder);
    PushBackButtonEvent();
}

// The back key can lead here without passing through Answer, and then no button's action runs.
void DefaultPopup::CloseUI() {
    PanelController::CloseUI();
    ResetButtons();
}

// The action is taken by value, so it can replace the stored one through a setter while it is
// running.
void DefaultPopup::Answer(Action action, const bool* thenClose) {
    if (action) action();
    // Asked only now: an answer that puts the next question on this popup has said what its buttons do.
    if (!thenClose || *thenClose) CloseUI();
}

// The stored actions remain, but a button shows again only through a setter that replaces its
// action.
void DefaultPopup::ResetButtons() {
    isOkAndClose = false;
    backButtonType = BackButtonType::Close;
    for (const auto& button : {okButton, secondButton, currencyButton->button, closeButton}) button->SetActive(false);
}

}  // namespace bf
