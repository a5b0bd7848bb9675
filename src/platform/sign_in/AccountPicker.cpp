/*
 * Builds identity tokens out of an account name the player picks, and takes such tokens apart
 * again. A request goes through one or two prompts and ends in Answer, which posts the result to
 * the worker. AccountOf and SecretOf reverse that format, so the prefix and the secret mark must
 * stay the same on both sides.
 */
#include "platform/sign_in/AccountPicker.h"

#include "platform/Crypto.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"
#include "platform/Worker.h"
#include "platform/database/Database.h"
#include "platform/sign_in/SignIn.h"

namespace bf::platform {
namespace {

// For provider "p" and no nonce the prefix is "token:p::", so the account "ann" with the secret
// "x" gives "token:p::ann", a line break and "x".
std::string TokenPrefix(const std::string& providerId, const std::string& hashedNonce) {
    return "token:" + providerId + ":" + hashedNonce + ":";
}

/// Between the account's name, which holds no control character, and the secret the player gave for it.
constexpr char kSecretMark = '\n';

/// The account's name and what follows it in the token.
std::optional<std::string> Rest(const Credential& credential) {
    // The request carried the nonce's hash and the credential carries the raw nonce, so hashing it
    // here must give the same prefix. A missing nonce stays empty on both sides instead of
    // becoming the hash of an empty text.
    const std::string prefix =
        TokenPrefix(credential.providerId, credential.rawNonce.empty() ? "" : Sha256Hex(credential.rawNonce));
    if (!credential.idToken.starts_with(prefix)) return std::nullopt;
    return credential.idToken.substr(prefix.size());
}

}  // namespace

/// On a shared server an account also needs the secret that the player set for it, which the token carries.
void AccountPicker::RequestToken(IdentityRequest request, Callback done) {
    platform.prompts->PickAccount(request.providerId, [this, request, done](std::optional<std::string> account) {
        // Without a server address there is no secret to ask for; a dismissed picker also ends
        // here, as a cancellation.
        if (!account || platform.settings.serverUrl.empty()) return Answer(request, account, {}, done);
        platform.prompts->AskAccountSecret(request.providerId, *account,
                                           [this, request, account, done](std::optional<std::string> secret) {
                                               // Dismissing the secret prompt drops the account
                                               // too, so the whole request counts as cancelled.
                                               Answer(request, secret ? account : std::nullopt, secret, done);
                                           });
    });
}

void AccountPicker::Answer(const IdentityRequest& request, const std::optional<std::string>& account,
                           const std::optional<std::string>& secret, const Callback& done) {
    IdentityResult result;
    if (!account) {
        result.status = IdentityResult::Status::Cancelled;
    } else if (!platform.reachable) {
        result.status = IdentityResult::Status::Failed;
        result.errorCode = static_cast<int>(AuthErrorCode::Network);
        result.error = "The provider cannot be reached.";
    } else {
        result.idToken = TokenPrefix(request.providerId, request.hashedNonce) + *account;
        if (secret) result.idToken += kSecretMark + *secret;
        result.authorizationCode = Sha256Hex(result.idToken);
    }
    worker.Post([done, result] { done(result); });
}

std::optional<std::string> AccountPicker::AccountOf(const Credential& credential) {
    const std::optional<std::string> rest = Rest(credential);
    if (!rest) return std::nullopt;
    // Without a mark, find gives npos and the whole rest is the name.
    std::string account = rest->substr(0, rest->find(kSecretMark));
    // Both become parts of a database path when the account is linked, so a name that cannot be a
    // node is refused here.
    if (!Database::IsNodeName(account) || !Database::IsNodeName(credential.providerId)) return std::nullopt;
    return account;
}

std::string AccountPicker::SecretOf(const Credential& credential) {
    const std::optional<std::string> rest = Rest(credential);
    const size_t mark = rest ? rest->find(kSecretMark) : std::string::npos;
    return mark == std::string::npos ? std::string() : rest->substr(mark + 1);
}

bool AccountPicker::IsStrongSecret(std::string_view secret) {
    constexpr int kLeastCharacters = 8;
    int characters = 0;
    bool lower = false, upper = false, digit = false, other = false;
    for (const unsigned char byte : secret) {
        const bool isLower = byte >= 'a' && byte <= 'z';
        const bool isUpper = byte >= 'A' && byte <= 'Z';
        const bool isDigit = byte >= '0' && byte <= '9';
        // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
        // skipped, so an accented letter of two bytes counts once. Its bytes fall under the kind
        // "other".
        characters += (byte & 0xc0) != 0x80;
        lower |= isLower;
        upper |= isUpper;
        digit |= isDigit;
        other |= !isLower && !isUpper && !isDigit;
    }
    // "password" has eight characters but one kind and fails; "passwor1" has two kinds and passes;
    // "Pass1!" has four kinds but is too short.
    return characters >= kLeastCharacters && lower + upper + digit + other >= 2;
}

}  // namespace bf::platform
