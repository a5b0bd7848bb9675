/*
 * Asks the identity provider for a Google id token with a configuration built once at creation,
 * and passes the relayed answer to the callbacks of the latest SignIn. There is a single set of
 * callbacks, held as members, so whichever answer arrives runs the newest ones.
 */
#include "services/account/GoogleSignInMgr.h"

#include "data/cloud/MainThreadDispatcher.h"
#include "platform/Platform.h"
#include "support/log/Log.h"

namespace bf {

using platform::IdentityResult;

void GoogleSignInMgr::OnCreate() {
    MySingletonDontDestroy::OnCreate();
    const platform::Settings& settings = platform::Platform::Current().settings;
    // Read once, so a later change of the settings does not reach the requests.
    configuration = {
        .providerId = settings.googleProviderId, .clientId = settings.googleWebClientId, .requestEmail = true};
}

void GoogleSignInMgr::SignIn(TokenHandler onSuccess, Action onCanceled, Action onFailed) {
    OnSuccess = std::move(onSuccess);
    OnCanceled = std::move(onCanceled);
    OnFailed = std::move(onFailed);
    // The callbacks are stored before this call, so that Finish finds them whenever the answer
    // comes.
    platform::Platform::Current().identityProvider->RequestToken(
        configuration,
        MainThreadDispatcher::Relay<IdentityResult>(this, [this](const IdentityResult& result) { Finish(result); }));
}

/// The callbacks are copied because they may start the next sign-in.
void GoogleSignInMgr::Finish(const IdentityResult& result) {
    // The status alone decides here; the error code is only logged.
    switch (result.status) {
        case IdentityResult::Status::Succeeded:
            log::Info("Google Sign In Success!!");
            return Owner(this).Run(TokenHandler(OnSuccess), result.idToken);
        case IdentityResult::Status::Cancelled:
            log::Info("Google Sign In Canceled");
            return Owner(this).Run(Action(OnCanceled));
        case IdentityResult::Status::Failed:
            log::Warn("Google Sign In Got Error: {} -- {}", result.errorCode, result.error);
            log::Info("Google Sign In Failed");
            return Owner(this).Run(Action(OnFailed));
    }
}

}  // namespace bf
