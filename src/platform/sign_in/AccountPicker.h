#pragma once

#include <optional>

#include "platform/sign_in/IdentityProvider.h"

namespace bf::platform {

class Platform;
class Worker;
struct Credential;

/// Stands for every provider: the player picks one of a few local accounts, and the token simply
/// names it. It proves nothing, which is enough among people who share a database file.
class AccountPicker : public IdentityProvider {
public:
    AccountPicker(Platform& platform, Worker& worker) : platform(platform), worker(worker) {}

    void RequestToken(IdentityRequest request, Callback done) override;

    /// The account that the credential names, if its token was issued for its provider and nonce.
    static std::optional<std::string> AccountOf(const Credential& credential);

private:
    Platform& platform;
    Worker& worker;
};

}  // namespace bf::platform
