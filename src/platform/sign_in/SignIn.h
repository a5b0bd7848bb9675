#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bf::platform {

struct User {
    std::string id;
    /// The providers whose accounts are linked; none for an anonymous user.
    std::vector<std::string> providerIds;
};

/// Proof of an account with a provider. Without a token, the service asks for one through the
/// provider's web flow. Its texts are secrets: never log them.
struct Credential {
    std::string providerId;
    std::string idToken{};
    std::string rawNonce{};
    std::string authorizationCode{};
};

enum class AuthErrorCode {
    /// A failure that did not come from the service; `AuthError::typeName` says what it was.
    Foreign = 0,
    Network = 1,
    Storage = 2,
    NoUser = 3,
    InvalidCredential = 4,
    /// The provider account is linked to another user.
    CredentialAlreadyInUse = 5,
    ProviderAlreadyLinked = 6,
    UserMismatch = 7,
    RequiresRecentLogin = 8,
    WebFlowCancelled = 9,
    /// The device's storage would not keep the new sign-in: full, or refused.
    NotKept = 10,
    /// The new player that the sign-up made has been played on a device since, which this one is not.
    SignedUpElsewhere = 11,
    /// The server makes no more new players from this device's address for now; a later try may.
    TooManyNewPlayers = 12,
};

struct AuthError {
    AuthErrorCode code = AuthErrorCode::Foreign;
    /// Never holds a token or a nonce.
    std::string message;
    std::string typeName{};
    /// With `CredentialAlreadyInUse`: what signs in as the account's owner.
    std::optional<Credential> updatedCredential{};
};

struct AuthResult {
    bool cancelled = false;
    std::vector<AuthError> errors;

    bool Succeeded() const { return !cancelled && errors.empty(); }
};

/// A result that failed for one reason.
inline AuthResult AuthFailure(AuthErrorCode code, std::string message, std::optional<Credential> updated = {}) {
    return {false, {{code, std::move(message), "", std::move(updated)}}};
}

inline AuthResult NoUserSignedIn() { return AuthFailure(AuthErrorCode::NoUser, "No user is signed in."); }

inline AuthResult ServiceUnreachable() {
    return AuthFailure(AuthErrorCode::Network, "The sign-in service cannot be reached.");
}

/// How long a proof of identity allows a linked user to be deleted.
inline constexpr std::chrono::minutes kRecentLogin{5};

/// Why the user may not be deleted now, if they may not: a linked user must have proved their identity recently. The
/// device's clock may have been set back since the proof, which is then recent only as near as that.
inline std::optional<AuthResult> RefusedDeletion(const User& user,
                                                 std::optional<std::chrono::system_clock::time_point> provedAt,
                                                 std::chrono::system_clock::time_point now) {
    if (user.id.empty()) return NoUserSignedIn();
    const bool isRecent = provedAt && now - *provedAt <= kRecentLogin && *provedAt - now <= kRecentLogin;
    if (user.providerIds.empty() || isRecent) return std::nullopt;
    return AuthFailure(AuthErrorCode::RequiresRecentLogin, "Sign in again before deleting the account.");
}

class IdentityProvider;

/// Lets the player prove an account of the provider through its sheet: `next` gets the token, or else `failed` the
/// sign-in failure of a cancelled or failed sheet.
void RequestIdToken(IdentityProvider& provider, const std::string& providerId, std::function<void(AuthResult)> failed,
                    std::function<void(std::string idToken)> next);

/// The sign-in service. The signed-in user persists across launches. Operations are started on the
/// main thread and answer on a worker thread.
class SignIn {
public:
    using Callback = std::function<void(AuthResult)>;

    virtual ~SignIn() = default;

    virtual std::optional<User> CurrentUser() const = 0;
    virtual void SignInAnonymously(Callback done) = 0;
    /// Becomes the user who owns the provider account.
    virtual void SignInWith(Credential credential, Callback done) = 0;
    /// Adds the provider account to the signed-in user.
    virtual void Link(Credential credential, Callback done) = 0;
    virtual void Reauthenticate(Credential credential, Callback done) = 0;
    /// A linked user must have proved their identity recently.
    virtual void DeleteUser(Callback done) = 0;
    /// Whether the service no longer signs this device in as its user, as when the user's account has moved to
    /// another device.
    virtual bool SignedOut() const { return false; }
    /// Whether, beyond that, the service holds no such user at all any more, as a world restored from a copy made
    /// before the user signed up: no device can sign in as the user again.
    virtual bool UserGone() const { return false; }
    /// Forgets the user whom the service no longer signs in on this device: the next anonymous sign-in makes a new
    /// one. Refused while the user is signed in.
    virtual void ForgetSignedOut(Callback done) { done(AuthFailure(AuthErrorCode::Foreign, "The user is signed in.")); }
    /// Writes who is signed in again, as after the data folder was made anew: without it the next start would sign in
    /// a new player beside the record. A failure is logged; the session in memory stays in force.
    virtual void KeepAgain() = 0;

protected:
    /// What `KeepAgain` answers.
    static void WarnUnlessKeptAgain(const AuthResult& result);
};

}  // namespace bf::platform
