/*
 * Ticking the box on the first panel arms its delete button, and a press hands the deletion to
 * FirebaseAuthMgr with two outcomes. Success wipes the loaded data and stops the game behind a
 * quit message; failure opens the second panel, where the player signs in again with a linked
 * provider. A successful sign-in sends the deletion once more, so the two panels can go round
 * until it succeeds or the player closes them.
 */
#include "ui/lobby/account/DeleteAccountUIController.h"

#include "core/QuenUtility.h"
#include "core/panel/AndroidBackButtonManager.h"
#include "core/panel/Controls.h"
#include "core/panel/SortingOrder.h"
#include "core/popups/DefaultPopup.h"
#include "core/popups/LoadingPopup.h"
#include "data/GameData.h"
#include "engine/time/Time.h"
#include "services/account/FirebaseAuthMgr.h"
#include "ui/lobby/account/ConnectAccountUIController.h"

namespace bf {

namespace {

using Enums::ProviderType;

/// Freezes the game behind a message whose only button quits.
void EndGame() {
    Time::SetScale(0);
    // Runs before the popup opens, so it cannot stop anything the popup itself starts.
    tween::KillAll();
    GameData::ResetLocalData();
    GameData::ResetData();
    LoadingPopup::Instance()->CloseUI();
    DefaultPopup::Instance()
        ->SetTitle("setting_delete_complete_title")
        .SetBody("setting_delete_complete_body")
        .SetOkButton("setting_delete_complete_bt", true, QuenUtility::QuitGame)
        .SetOffCloseButton()
        .SetOnUI(SortingOrder::kBlockingMessage);
    // With no close button and the back button off, quitting is the only way on.
    AndroidBackButtonManager::Instance()->SetIsEnabled(false);
}

void AskForProof() {
    log::Warn("Delete Account Failed!!");
    LoadingPopup::Instance()->CloseUI();
    // The device that the account has left deletes nothing of it.
    if (!ConnectAccountUIController::ShowIfSignedOutHere()) SettingReauthUIController::Instance()->SetOnUI();
}

}  // namespace

void DeleteAccountUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(checkButton, this, [this] { SetCheck(!isCheck); });
    OnTap(closeButton, this, &DeleteAccountUIController::CloseUI);
    // The tick is tested again at the click, besides the button's interactable state.
    deleteButton->OnClick.Add(this, [this] {
        if (isCheck) RequestDeletion();
    });
}

void DeleteAccountUIController::SetOnUI() {
    PanelController::SetOnUI();
    // A tick from an earlier visit never counts for this one.
    SetCheck(false);
}

void DeleteAccountUIController::SetCheck(bool isOn) {
    isCheck = isOn;
    checkImageObject->SetActive(isCheck);
    deleteButton->interactable = isCheck;
}

// Does not look at the tick itself, because the retry after re-authentication also comes through
// here. The loading popup opened here is closed by whichever callback runs, EndGame or
// AskForProof.
void DeleteAccountUIController::RequestDeletion() {
    LoadingPopup::Instance()->SetOnUI_CustomSortingOrder();
    FirebaseAuthMgr::DeleteAccount(this, EndGame, AskForProof);
}

void SettingReauthUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(googleButton, this, [this] { Reauthenticate(ProviderType::Google); });
    OnTap(appleButton, this, [this] { Reauthenticate(ProviderType::Apple); });
    OnTap(closeButton, this, &SettingReauthUIController::CloseUI);
}

void SettingReauthUIController::SetOnUI() {
    PanelController::SetOnUI();
    googleButton->SetActive(FirebaseAuthMgr::IsLinked(ProviderType::Google));
    appleButton->SetActive(FirebaseAuthMgr::IsLinked(ProviderType::Apple));
}

// Neither the tick nor the delete button is asked for again after a success. A failure leaves this
// panel open for another try.
void SettingReauthUIController::Reauthenticate(ProviderType provider) {
    FirebaseAuthMgr::ReAutheneticate(
        this, provider, [] { DeleteAccountUIController::Instance()->RequestDeletion(); },
        [] {
            log::Warn("Reauth Failed!!");
            ConnectAccountUIController::ShowIfSignedOutHere();
        });
}

}  // namespace bf
