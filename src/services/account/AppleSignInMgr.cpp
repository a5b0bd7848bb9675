/*
 * Draws a fresh random nonce, asks the identity provider for an Apple token with only the nonce's
 * SHA-256 hash, and hands the token on together with the raw nonce. The raw value lives in the
 * closure that waits for the answer, so each request keeps its own. The answer is relayed by
 * MainThreadDispatcher and ends in one of the three callbacks.
 */
#include "services/account/AppleSignInMgr.h"

#include "data/cloud/MainThreadDispatcher.h"
#include "platform/Crypto.h"
#include "platform/Platform.h"
#include "platform/device/Device.h"
#include "platform/sign_in/IdentityProvider.h"
#include "support/log/Log.h"

namespace bf {
namespace {

using platform::IdentityResult;

constexpr std::string_view kNonceAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
constexpr size_t kNonceLength = 32;
constexpr size_t kBytesPerDraw = 16;
constexpr int kCancelledErrorCode = 1001;

}  // namespace

void AppleSignInMgr::SignIn(TokenHandler onSuccess, Action onCanceled, Action onFailed) {
    // None of the callbacks runs in this case, so a caller checks the device first, as
    // ObtainCredential does.
    if (!platform::Device::IsIPhone()) return;
    const std::string rawNonce = GenerateRandomString(kNonceLength);
    const auto finish = [=, owner = Owner(this)](const IdentityResult& result) {
        if (result.status == IdentityResult::Status::Succeeded) {
            log::Info("Log In Success");
            owner.Run(onSuccess, result.idToken, rawNonce, result.authorizationCode);
        } else if (result.status == IdentityResult::Status::Cancelled || result.errorCode == kCancelledErrorCode) {
            owner.Run(onCanceled);
        } else {
            log::Warn("Log In Failed : {}", result.error);
            owner.Run(onFailed);
        }
    };
    platform::Platform& services = platform::Platform::Current();
    services.identityProvider->RequestToken({.providerId = services.settings.appleProviderId,
                                             .hashedNonce = platform::Sha256Hex(rawNonce),
                                             .requestEmail = true,
                                             .requestFullName = true},
                                            MainThreadDispatcher::Relay<IdentityResult>(this, finish));
}

std::string AppleSignInMgr::GenerateRandomString(size_t length) {
    std::string text;
    while (text.size() < length) {
        for (const uint8_t byte : platform::SecureRandomBytes(kBytesPerDraw)) {
            // Bytes of 64 and above index no character and are dropped. About a quarter pass, so
            // 16 bytes give some 4 characters and a nonce of 32 takes about 8 draws.
            if (byte < kNonceAlphabet.size() && text.size() < length) text += kNonceAlphabet[byte];
        }
    }
    return text;
}

}  // namespace bf
