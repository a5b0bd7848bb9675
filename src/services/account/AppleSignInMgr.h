#pragma once

#include <functional>
#include <string>

#include "core/Singleton.h"

namespace bf {

/// Sign in with Apple, on an iPhone. The sheet is given only the hash of a fresh nonce, so its token
/// is worthless to anyone who lacks the nonce itself.
class AppleSignInMgr : public MySingletonDontDestroy<AppleSignInMgr> {
public:
    using TokenHandler = std::function<void(const std::string& identityToken, const std::string& rawNonce,
                                            const std::string& authorizationCode)>;

    /// Does nothing on another device.
    void SignIn(TokenHandler onSuccess, Action onCanceled, Action onFailed);

    static std::string GenerateRandomString(size_t length);
};

}  // namespace bf
