/*
 * Routes a provider's answer to exactly one of two callbacks, and logs the errors of a sign-in
 * that could not be stored.
 */
#include "platform/sign_in/SignIn.h"

#include "platform/sign_in/IdentityProvider.h"
#include "support/log/Log.h"

namespace bf::platform {

void RequestIdToken(IdentityProvider& provider, const std::string& providerId, std::function<void(AuthResult)> failed,
                    std::function<void(std::string idToken)> next) {
    provider.RequestToken(
        {providerId}, [failed = std::move(failed), next = std::move(next)](const IdentityResult& result) {
            // Cancelling is tested first, so it keeps its own error code even though such a result
            // may have no token. A result that is neither cancelled nor failed but has an empty
            // token counts as a failure, so `next` never gets an empty string.
            if (result.status == IdentityResult::Status::Cancelled)
                failed(AuthFailure(AuthErrorCode::WebFlowCancelled, "The web operation was canceled by the user."));
            else if (result.status == IdentityResult::Status::Failed || result.idToken.empty())
                failed(AuthFailure(AuthErrorCode::Network, result.error));
            else
                next(result.idToken);
        });
}

void SignIn::WarnUnlessKeptAgain(const AuthResult& result) {
    for (const AuthError& error : result.errors)
        log::Warn("who is signed in could not be kept again: {}", error.message);
}

}  // namespace bf::platform
