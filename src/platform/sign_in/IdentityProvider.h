#pragma once

#include <functional>
#include <string>

namespace bf::platform {

struct IdentityRequest {
    std::string providerId;
    std::string clientId{};
    /// The token is then only valid together with the nonce that has this SHA-256.
    std::string hashedNonce{};
    bool requestEmail = false;
    bool requestFullName = false;
};

struct IdentityResult {
    enum class Status { Succeeded, Cancelled, Failed };

    Status status = Status::Succeeded;
    std::string idToken;
    std::string authorizationCode;
    int errorCode = 0;
    std::string error;
};

/// The device's "sign in with ..." sheet, which lets the player choose an account of a provider.
/// It is opened on the main thread and answers on a worker thread.
class IdentityProvider {
public:
    using Callback = std::function<void(IdentityResult)>;

    virtual ~IdentityProvider() = default;
    virtual void RequestToken(IdentityRequest request, Callback done) = 0;
};

}  // namespace bf::platform
