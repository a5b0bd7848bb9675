#include "ui/lobby/account/ConnectAccountUIController.h"

#include "app/Scenes.h"
#include "core/QuenUtility.h"
#include "core/panel/Controls.h"
#include "core/panel/SortingOrder.h"
#include "core/popups/DefaultPopup.h"
#include "core/popups/InstantMsgUIController.h"
#include "core/popups/LinkedAccountUIController.h"
#include "core/popups/LoadingPopup.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/record/ResponseUserData.h"
#include "engine/time/Time.h"
#include "services/account/FirebaseAuthMgr.h"
#include "services/store/Storefront.h"
#include "ui/lobby/account/DeleteAccountUIController.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/lobby/router/MainUIController.h"

namespace bf {

namespace {

// Real seconds.
constexpr float kLinkSettleTime = 0.3f;
constexpr float kSuggestionDelay = 2;

/// The last of the stages won in a row; 1-1 for none.
std::pair<int, int> LastClearedStage(const GameData::ResponseUserData& record) {
    std::pair last{1, 1};
    for (const auto& stage : record.stage) {
        if (!stage.isClear) break;
        last = {stage.chapter_idx, stage.stage_idx};
    }
    return last;
}

void RestartGame() {
    tween::KillAll();
    Time::SetScale(1);
    LoadStartupScene();
}

bool isSignedOutShown = false;

/// The notice stands in for a network error, and where one stands: above the loading popup of a step that waits for a
/// save, which a device signed out of its account never sees stored, so that the popup would keep every tap from it.
constexpr int kSignedOutOrder = SortingOrder::kNetworkError;

/// What was loaded belongs to the account left behind; whoever plays next starts from their own record.
void RestartSignedOut() {
    isSignedOutShown = false;
    GameData::ResetLocalData();
    if (GameData::IsDataFilled()) {
        if (const auto bar = TopUIController::Instance()) bar->SetTopUI(TopUIController::TopState::AllOff);
        GameData::ResetData();
    }
    RestartGame();
}

/// Once the account's sheets are gone: a change of scene would keep them on the screen.
void SettleAndRestart() { tween::Delay(Owner::Process(), kLinkSettleTime, RestartSignedOut).RealTime(); }

void ShowSignedOutAgain() {
    isSignedOutShown = false;
    ConnectAccountUIController::ShowSignedOutHere();
}

/// Once the popup that asked has closed, so that the next question opens it afresh.
void AfterTheAnswer(Action next) { tween::Delay(Owner::Process(), 0, std::move(next)).RealTime(); }

Action SignInAgainWith(Enums::ProviderType provider) {
    return
        [provider] { FirebaseAuthMgr::SignInAgain(Owner::Process(), provider, SettleAndRestart, ShowSignedOutAgain); };
}

/// Asks which account the player linked, which the device does not know where its folder was copied, or brought back
/// from a backup, from before the link: the account has moved since, and the world tells no device that it has left.
void AskWhichAccount() {
    DefaultPopup::Instance()
        ->SetTitle("account_elsewhere_sign_in")
        .SetBody("account_elsewhere_which")
        .SetOkButton("account_elsewhere_google", true, SignInAgainWith(Enums::ProviderType::Google))
        .SetSecondButton("account_elsewhere_apple", true, SignInAgainWith(Enums::ProviderType::Apple))
        .SetOnCloseButton([] { AfterTheAnswer(ShowSignedOutAgain); })
        .SetBackButtonType(PanelController::BackButtonType::Ignore)
        .SetOnUI(kSignedOutOrder);
}

/// Says that the account is played on another device, or that the world holds it no more, with nothing but its buttons
/// to go on by.
DefaultPopup& PlayedElsewhere(Action startAnew, bool gone = false) {
    const auto loading = LoadingPopup::Instance();
    while (loading && loading->OpenCount() > 0) loading->CloseUI();
    return DefaultPopup::Instance()
        ->SetTitle(gone ? "account_gone_title" : "account_elsewhere_title")
        .SetBody(gone ? "account_gone_body" : "account_elsewhere_body")
        .SetOffCloseButton()
        .SetOFfOkButton()
        .SetBackButtonType(PanelController::BackButtonType::Ignore)
        .SetSecondButton("account_elsewhere_new", true, std::move(startAnew));
}

}  // namespace

void ConnectAccountUIController::CopyUserId() {
    QuenUtility::CopyText(FirebaseAuthMgr::UserId());
    InstantMsgUIController::Instance()->PlayLocalKeyMsg("setting_account_pu_text_copy");
    log::Info("Copied To Clipboard");
}

void ConnectAccountUIController::ShowSignedOutHere() {
    if (std::exchange(isSignedOutShown, true)) return;
    // A world brought back from a copy made before the player signed up holds no such account, which no sign-in
    // reaches.
    const bool gone = FirebaseAuthMgr::IsUserGone();
    DefaultPopup& popup = PlayedElsewhere(
        [] { FirebaseAuthMgr::ForgetSignedOutUser(Owner::Process(), RestartSignedOut, ShowSignedOutAgain); }, gone);
    if (gone) {
        popup.SetOnUI(kSignedOutOrder);
        return;
    }
    // Only a linked account can have moved, and the device may have been linked with it after its folder was copied.
    const auto& linked = FirebaseAuthMgr::ProviderList;
    popup.SetOkButton("account_elsewhere_sign_in", true,
                      linked.empty() ? [] { AfterTheAnswer(AskWhichAccount); } : SignInAgainWith(linked.front()));
    popup.SetOnUI(kSignedOutOrder);
}

bool ConnectAccountUIController::ShowIfSignedOutHere() {
    if (!FirebaseAuthMgr::IsSignedOutHere()) return false;
    ShowSignedOutHere();
    return true;
}

void ConnectAccountUIController::ShowSignedUpElsewhere(Action startAnew) {
    PlayedElsewhere(std::move(startAnew)).SetOnUI(kSignedOutOrder);
}

void ConnectAccountUIController::OnCreate() {
    PanelController::OnCreate();
    for (const Provider& provider : providers)
        OnTap(provider.signButton, this, [this, type = provider.type] { Link(type); });
    OnTap(idCopyButton, this, [] { CopyUserId(); });
    OnTap(deleteAccountButton, this, [] { DeleteAccountUIController::Instance()->SetOnUI(); });
    OnTap(closeButton, this, &ConnectAccountUIController::CloseUI);
}

void ConnectAccountUIController::SetOnUI() {
    PanelController::SetOnUI();
    idText->SetText(FirebaseAuthMgr::UserId());
    FirebaseAuthMgr::RefreshProviderList();
    RefreshProviders();
}

void ConnectAccountUIController::RefreshProviders() {
    for (const Provider& provider : providers) {
        const bool isLinked = FirebaseAuthMgr::IsLinked(provider.type);
        provider.signButton->interactable = !isLinked;
        provider.activatedTextObject->SetActive(isLinked);
        provider.deactivatedTextObject->SetActive(!isLinked);
    }
}

void ConnectAccountUIController::Link(Enums::ProviderType provider) {
    LoadingPopup::Instance()->SetOnUI_CustomSortingOrder();
    const auto complete = [this, userId = FirebaseAuthMgr::UserId()] {
        tween::Delay(this, kLinkSettleTime, [this, userId] { FinishLinking(userId); }).RealTime();
    };
    const auto giveUp = [this, provider, wasLinked = FirebaseAuthMgr::IsLinked(provider)] {
        LoadingPopup::Instance()->CloseUI();
        if (ShowIfSignedOutHere()) return;
        FirebaseAuthMgr::RefreshProviderList();
        RefreshProviders();
        // The world holds the player linked with another account of the provider, which a copy of the data folder
        // linked meanwhile.
        if (!wasLinked && FirebaseAuthMgr::IsLinked(provider))
            InstantMsgUIController::Instance()->PlayLocalKeyMsg(provider == Enums::ProviderType::Apple
                                                                    ? "account_linked_elsewhere_apple"
                                                                    : "account_linked_elsewhere_google");
    };
    const auto link =
        provider == Enums::ProviderType::Apple ? FirebaseAuthMgr::AnonyToApple : FirebaseAuthMgr::AnonyToGoogle;
    link(this, complete, giveUp, giveUp);
}

void ConnectAccountUIController::FinishLinking(const std::string& previousUserId) {
    RefreshProviders();
    if (FirebaseAuthMgr::UserId() != previousUserId) return ShowExistingAccount();
    LoadingPopup::Instance()->CloseUI();
    CloseUI();
}

void ConnectAccountUIController::ShowExistingAccount() {
    BFNetworkManager::Instance()->RetrieveUserData(this, [](const GameData::ResponseUserData& record) {
        // The bar lies above the popup, and its buttons lead to screens that need the archives.
        TopUIController::Instance()->SetTopUI(TopUIController::TopState::AllOff);
        GameData::ResetData();
        GameData::ResetLocalData();
        const auto [chapter, stage] = LastClearedStage(record);
        LoadingPopup::Instance()->CloseUI();
        LinkedAccountUIController::Instance()->SetOnUI(
            FirebaseAuthMgr::UserId(), std::to_string(chapter), std::to_string(stage),
            std::to_string(record.player ? record.player->coin : 0), RestartGame);
    });
}

void AccountLinkingUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(yesButton, this, [this] {
        CloseUI();
        ConnectAccountUIController::Instance()->SetOnUI();
    });
    OnTap(noButton, this, &AccountLinkingUIController::CloseUI);
    Storefront::OnPurchaseSuccess.Add(this, [this](const std::string&, Action) {
        if (FirebaseAuthMgr::ProviderList.empty())
            tween::Delay(this, kSuggestionDelay, [this] { SuggestIfDue(); }).RealTime();
    });
}

void AccountLinkingUIController::SuggestIfDue() {
    const auto player = PlayerDataArchive::Instance();
    if (!MainUIController::Instance()->PopupAndTutorialIsDone || player->IsSuggestAccountLinked_Purchased) return;
    SetOnUI();
    player->SetIsSuggestAccountLinkedPurchased();
}

}  // namespace bf
