#include "platform/sign_in/AccountPicker.h"

#include "platform/Crypto.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"
#include "platform/Worker.h"
#include "platform/database/Database.h"
#include "platform/sign_in/SignIn.h"

namespace bf::platform {
namespace {

std::string TokenPrefix(const std::string& providerId, const std::string& hashedNonce) {
    return "token:" + providerId + ":" + hashedNonce + ":";
}

}  // namespace

void AccountPicker::RequestToken(IdentityRequest request, Callback done) {
    platform.prompts->PickAccount(request.providerId, [this, request, done](std::optional<std::string> account) {
        IdentityResult result;
        if (!account) {
            result.status = IdentityResult::Status::Cancelled;
        } else if (!platform.reachable) {
            result.status = IdentityResult::Status::Failed;
            result.errorCode = static_cast<int>(AuthErrorCode::Network);
            result.error = "The provider cannot be reached.";
        } else {
            result.idToken = TokenPrefix(request.providerId, request.hashedNonce) + *account;
            result.authorizationCode = Sha256Hex(result.idToken);
        }
        worker.Post([done, result] { done(result); });
    });
}

std::optional<std::string> AccountPicker::AccountOf(const Credential& credential) {
    const std::string prefix =
        TokenPrefix(credential.providerId, credential.rawNonce.empty() ? "" : Sha256Hex(credential.rawNonce));
    if (!credential.idToken.starts_with(prefix)) return std::nullopt;
    std::string account = credential.idToken.substr(prefix.size());
    if (!Database::IsNodeName(account) || !Database::IsNodeName(credential.providerId)) return std::nullopt;
    return account;
}

}  // namespace bf::platform
