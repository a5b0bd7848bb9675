#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class CurrencyButtonItem;

/// The one message popup: a title, a body and the buttons that a caller asks for. Chain the setters, then open it.
/// Closing hides the buttons again and gives the back key its usual meaning.
///
///     DefaultPopup::Instance()->SetTitle("title").SetBody("body").SetOkButton("text_ok", true, {}).SetOnUI();
class DefaultPopup : public SinglePanel<DefaultPopup> {
public:
    static DefaultPopup& Build(Node& parent);

    DefaultPopup& SetTitle(const std::string& titleKey);
    DefaultPopup& SetBody(const std::string& bodyKey, const std::vector<std::string>& replace1 = {},
                          const std::vector<std::string>& replace2 = {});

    // A button's action runs before the popup closes.
    DefaultPopup& SetOkButton(const std::string& okButtonKey, bool isOkAndClose, Action buttonAction);
    DefaultPopup& SetSecondButton(const std::string& secondButtonKey, bool isSecondAndClose, Action buttonAction);
    /// Always closes, and makes the OK button close too.
    DefaultPopup& SetCurrencyButton(const std::string& buttonKey, const std::string& costText, Action buttonAction);
    DefaultPopup& SetOnCloseButton(Action closeAction);
    /// For the close button, whether it shows or not.
    DefaultPopup& SetCloseAction(Action closeAction);
    DefaultPopup& SetOffCloseButton();
    DefaultPopup& SetOFfOkButton();
    DefaultPopup& SetBackButtonType(BackButtonType type);

    using PanelController::SetOnUI;
    void SetOnUI(int sortingOrder);
    void CloseUI() override;

protected:
    void OnCreate() override;

private:
    /// Runs the action, then closes when `thenClose` is null or, read after the action, true.
    void Answer(Action action, const bool* thenClose);
    void ResetButtons();

    Ref<LocalizedTMP> titleText;
    Ref<LocalizedTMP> bodyText;
    Ref<Button> okButton;
    Ref<LocalizedTMP> okButtonText;
    Ref<Button> secondButton;
    Ref<LocalizedTMP> secondButtonText;
    Ref<CurrencyButtonItem> currencyButton;
    Ref<Button> closeButton;

    Action OkButtonAction;
    Action SecondButtonAction;
    Action CurrencyButtonAction;
    Action CloseButtonAction;
    bool isOkAndClose = false;
    bool isSecondAndClose = false;
};

}  // namespace bf
