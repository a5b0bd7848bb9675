#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/sign_in/IdentityProvider.h"

namespace bf::platform {

class Platform;
class Worker;
struct Credential;

/// Stands for every provider: the player picks one of a few local accounts, and the token simply
/// names it. That proves nothing, which is enough among people who share a database file; on a shared
/// server the player also gives the account's secret, which the token carries for the server to check.
class AccountPicker : public IdentityProvider {
public:
    AccountPicker(Platform& platform, Worker& worker) : platform(platform), worker(worker) {}

    void RequestToken(IdentityRequest request, Callback done) override;

    /// The account that the credential names, if its token was issued for its provider and nonce.
    static std::optional<std::string> AccountOf(const Credential& credential);
    /// The secret that the player gave with the account, empty when none was asked for.
    static std::string SecretOf(const Credential& credential);
    /// Whether a new secret passes the shared server's floor: at least eight characters, of at least two of the kinds
    /// lower-case letters, capitals, digits and everything else. A secret set before the floor still proves its
    /// account.
    static bool IsStrongSecret(std::string_view secret);

private:
    void Answer(const IdentityRequest& request, const std::optional<std::string>& account,
                const std::optional<std::string>& secret, const Callback& done);

    Platform& platform;
    Worker& worker;
};

}  // namespace bf::platform
