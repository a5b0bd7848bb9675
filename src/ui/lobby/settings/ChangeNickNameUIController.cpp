/*
 * Filters and checks the name on every change of the input field, then shows either that it is
 * available or why it is refused. The stored IsFreeNickNameChanged flag sets the price and picks
 * which of two buttons is visible; both lead to Change. Change checks again, pays where there is a
 * price, stores the name and commits, and the commit's callback closes the popup and refreshes the
 * screens that show the name.
 */
#include "ui/lobby/settings/ChangeNickNameUIController.h"

#include "core/localization/LocalizedTMP.h"
#include "core/panel/Controls.h"
#include "data/player/PlayerDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/ui/TextInput.h"
#include "ui/events/profile/ProfileUIController.h"
#include "ui/kit/Theme.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/settings/SettingPopupUIController.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {

namespace {

/// Of the next change.
ItemCount Price() {
    // The flag is true once the free change has been used: false gives a price of 0, true gives 50
    // diamonds.
    const bool isPaid = PlayerDataArchive::Instance()->IsFreeNickNameChanged;
    return {Enums::ItemIndex::Diamond, isPaid ? ChangeNickNameUIController::NicknameChangeCost : 0};
}

}  // namespace

void ChangeNickNameUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(changeButton, this, &ChangeNickNameUIController::Change);
    OnTap(diamondButton, this, &ChangeNickNameUIController::Change);
    OnTap(closeButton, this, &ChangeNickNameUIController::CloseUI);
    inputField->OnChanged.Add(this, [this](const std::string& text) {
        // Filtering in typing mode keeps a blank at the end. Typing "Jo Li" passes through "Jo ",
        // and without that mode the blank would be removed before the L arrives.
        if (std::string filtered = NicknameRules::Filter(text, true); filtered != text)
            inputField->SetText(std::move(filtered));
        SetIsAvailable();
    });
    inputField->OnEndEdit.Add(this, [this](const std::string&) {
        const std::string name = NewName();
        // Here the blank at the end goes too, and a name that is then too short empties the field:
        // "A " becomes "A", one unit of the two needed, and is cleared, while "Jo " becomes "Jo"
        // and stays.
        inputField->SetText(NicknameRules::Length(name) < NicknameRules::MinChar ? std::string() : name);
        SetIsAvailable();
    });
    diamondCostText->SetText(std::to_string(NicknameChangeCost));
}

void ChangeNickNameUIController::SetOnUI() {
    PanelController::SetOnUI();
    inputField->SetText(PlayerDataArchive::Instance()->NickName);
    // This and the two lines below come after SetText, so that they have the last word if setting
    // the text runs the OnChanged handler. The popup opens with no verdict and an unusable button.
    SetButton(false);
    availableTextObj->SetActive(false);
    unavailableTextObj->SetActive(false);
}

std::string ChangeNickNameUIController::NewName() const { return NicknameRules::Filter(inputField->Text()); }

std::string ChangeNickNameUIController::Refusal() const {
    using enum NicknameRules::Fault;
    // Asked before the name is looked at, so a player who cannot pay is told that first, whatever
    // is typed.
    if (!purchase::CanPay(Price())) return "nickname_no_diamonds";
    const std::string name = NewName();
    switch (rules.Check(name)) {
        case TooShort: return "nickname_too_short";
        case TooLong: return "nickname_too_long";
        case Forbidden: return "nickname_forbidden";
        case None: break;
    }
    // An exact comparison, so changing only the case of a letter counts as a new name.
    return name == PlayerDataArchive::Instance()->NickName ? "nickname_same" : "";
}

bool ChangeNickNameUIController::IsAvailable() const { return Refusal().empty(); }

void ChangeNickNameUIController::SetIsAvailable() {
    const std::string refusal = Refusal();
    availableTextObj->SetActive(refusal.empty());
    unavailableTextObj->SetActive(!refusal.empty());
    if (!refusal.empty()) unavailableTextObj->Localize(refusal);
    SetButton(refusal.empty());
}

void ChangeNickNameUIController::SetButton(bool usable) {
    const bool isPaid = PlayerDataArchive::Instance()->IsFreeNickNameChanged;
    changeButton->SetActive(!isPaid);
    diamondButton->SetActive(isPaid);
    // Both buttons get the same state, although only one of them is visible.
    changeButton->interactable = diamondButton->interactable = usable;
    diamondCostText->color = purchase::CanPay(Price()) ? kit::kWhite : kit::kBad;
}

void ChangeNickNameUIController::Change() {
    // A tap while a purchase is still under way is dropped, as it could otherwise pay a second
    // time.
    if (purchase::IsUnderWay() || !IsAvailable()) return;
    // Kept from before the rename, because Price() speaks of the next change and follows the flag.
    // The callback needs what this change cost in order to know whether the wallet was touched.
    const ItemCount price = Price();
    if (price.cnt > 0 && !purchase::Pay(price, "change_nickname")) return;
    PlayerDataArchive::Instance()->ChangeNickName(NewName());
    purchase::Commit(this, [this, price] {
        if (price.cnt > 0) WalletDataArchive::Of(price.Kind()).Refresh();
        CloseUI();
        ProfileUIController::Instance()->RefreshUI();
        SettingPopupUIController::Instance()->SetRefreshNickName();
        MainMenuUIController::Instance()->RefreshUserProfile();
    });
}

}  // namespace bf
