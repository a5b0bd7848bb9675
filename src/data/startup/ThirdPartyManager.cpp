#include "data/startup/ThirdPartyManager.h"

#include "core/popups/NetworkErrorUIController.h"
#include "core/popups/PollenCI_UIController.h"
#include "core/sound/SfxController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/cloud/FirebaseDBMgr.h"
#include "data/mail/MailDataArchive.h"
#include "data/startup/ConfigAndDataManager.h"
#include "engine/tween/Tween.h"
#include "platform/Files.h"
#include "services/account/FirebaseAuthMgr.h"
#include "services/ads/AdMgr.h"
#include "services/publisher/Tessaline.h"
#include "services/store/Storefront.h"
#include "support/log/Log.h"
#include "ui/lobby/account/ConnectAccountUIController.h"

namespace bf {
namespace {

constexpr float kIntroSeconds = 2;
constexpr float kMailLinkDelaySeconds = 0.1f;
constexpr int kSignInFailed = 102;
constexpr int kNotSaved = 302;
constexpr int kNotLoaded = 202;
constexpr int kReadWithoutInternet = 201;

}  // namespace

void ThirdPartyManager::OnStart() {
    AdMgr::Instance()->InitializeAdMgr([] {});
    StartRoutine(DelayForTessaline());
}

Routine ThirdPartyManager::DelayForTessaline() {
    PollenCI_UIController::Instance()->SetOnUI();
    tween::Delay(this, kIntroSeconds, [] { PollenCI_UIController::Instance()->CloseUI(); }).RealTime();

    co_await WaitUntil(Tessaline::isInitialized);
    // Where the device could not read what it kept, the game knows nothing of its player, and a new one would be
    // kept over the record: nothing is asked or kept until the record is read.
    if (const std::optional<std::string> unread = platform::StoredUnread()) co_return TellStoredUnread(*unread);
    if (!Tessaline::GetGdprStatus()) {
        // The consent is a new player's first screen: the game's tune greets it and plays on through the intro.
        SfxController::Instance()->KeepBGM(SfxController::BGM::Normal, false);
        Tessaline::revokeGdprConsent();
        co_await WaitWhile(TessalineUI::IsPopupShowed);
    }
    log::Info("Firebase Auth Check");
    co_await WaitSeconds(1);
    co_await WaitUntil([] { return FirebaseDBMgr::Instance()->isInitialized(); });
    if (!FirebaseAuthMgr::IsAuthenticated()) log::Info("Not Logged in");
    AuthorizeToFirebase();
}

/// As a record that the device could not read, with its retry, which starts the game afresh once the record is read.
void ThirdPartyManager::TellStoredUnread(const std::string& reason) {
    NetworkErrorUIController::ProcessNetworkError(kNotLoaded, reason, Owner(this).Bind([this] {
        platform::ReadStoredAgain(Owner(this).Bind([this](const std::string& reason) { TellStoredUnread(reason); }));
    }));
}

void ThirdPartyManager::AuthorizeToFirebase() {
    const auto signedIn = [this] {
        log::Info("AnoySignIn Success");
        log::Info("Log In Success");
        RequestServerTime();
    };
    // A sign-in that this device's storage refused to keep is a save that failed, and a kept one that it cannot read
    // is a read that failed, each with its own advice: neither is a lost connection.
    FirebaseAuthMgr::AnonySignIn(this, signedIn, [this](const FirebaseAuthMgr::SignInFailure& failure) {
        // Trying the same sign-up again can never pass, and nothing is lost to the network.
        if (failure.signedUpElsewhere)
            return ConnectAccountUIController::ShowSignedUpElsewhere(
                Owner(this).Bind([this] { AuthorizeToFirebase(); }));
        const int code = failure.refusedByStorage ? kNotSaved : failure.unreadable ? kNotLoaded : kSignInFailed;
        using enum NetworkErrorUIController::Told;
        NetworkErrorUIController::ProcessNetworkError(code, failure.text,
                                                      Owner(this).Bind([this] { AuthorizeToFirebase(); }),
                                                      failure.tooManyNewPlayers ? NoNewPlayerForNow : ByCode);
    });
}

void ThirdPartyManager::RequestServerTime() {
    BFNetworkManager::Instance()->RequestServerTime(this, [this] { CheckMaintenance(); });
}

void ThirdPartyManager::CheckMaintenance() {
    ConfigAndDataManager::Instance()->CheckMaintenance(Owner(this).Bind([this] {
        NetworkErrorUIController::ProcessNetworkError(0, "", nullptr);
        RetrieveGameConfig();
    }));
}

void ThirdPartyManager::RetrieveGameConfig() {
    const auto loaded = [this] {
        log::Info("Retreive Config Success");
        Storefront::Open();
        tween::Delay(Owner::Process(), kMailLinkDelaySeconds, [] {
            MailDataArchive::Instance()->LinkMailData();
        }).RealTime();
        RetrieveUserData();
    };
    ConfigAndDataManager::Instance()->RetrieveGameConfig(loaded, [this] {
        NetworkErrorUIController::ProcessNetworkError(kReadWithoutInternet, "",
                                                      Owner(this).Bind([this] { RetrieveGameConfig(); }));
    });
}

void ThirdPartyManager::RetrieveUserData() {
    BFNetworkManager::Instance()->RetrieveUserData(this, [this](const GameData::ResponseUserData& record) {
        tween::Kill(this);
        log::Info("Retreive UserData Success");
        BFNetworkManager::Instance()->AdoptSignedInUser();
        GameData::InitGameData(record);
        // Loading may change the record itself (stored pieces that cover a price unlock there); that is committed at
        // once, so that the record never says other than the screens.
        if (!BFNetworkManager::Instance()->DirtyKeys().empty()) BFNetworkManager::Instance()->SaveData();
        loadGameScene();
    });
}

}  // namespace bf
