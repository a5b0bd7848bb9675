#pragma once

#include <functional>
#include <string>

#include "core/Singleton.h"
#include "platform/sign_in/IdentityProvider.h"

namespace bf {

/// Asks the device for the id token of a Google account. A new sign-in takes over the callbacks of
/// one that is still open.
class GoogleSignInMgr : public MySingletonDontDestroy<GoogleSignInMgr> {
public:
    using TokenHandler = std::function<void(const std::string& idToken)>;

    void SignIn(TokenHandler onSuccess, Action onCanceled, Action onFailed);

protected:
    void OnCreate() override;

private:
    void Finish(const platform::IdentityResult& result);

    platform::IdentityRequest configuration;
    TokenHandler OnSuccess;
    Action OnCanceled;
    Action OnFailed;
};

}  // namespace bf
