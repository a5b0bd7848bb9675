#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "support/object/Owner.h"

namespace bf {

namespace platform {
struct Credential;
}

/// The player's account: anonymous at first, then linked to a provider, exchanged for the account
/// that a provider identity already has, or deleted. Callbacks run on the main thread; they may be
/// empty, and none runs after its owner is destroyed.
class FirebaseAuthMgr {
public:
    /// The providers linked to the signed-in account.
    static inline std::vector<Enums::ProviderType> ProviderList;

    static bool IsLinked(Enums::ProviderType provider);
    /// The signed-in user's id. Empty when nobody is signed in, or the id is not safe in a database path.
    static std::string UserId();
    /// Whether a user is signed in; if so, rebuilds `ProviderList`.
    static bool IsAuthenticated();
    /// Rebuilds `ProviderList` from the signed-in user's links, of which the server may have told since.
    static void RefreshProviderList();

    /// Why a sign-in failed: the service's error text, and whether it was this device's storage that refused to keep
    /// the sign-in or could not read the one it keeps, which is no fault of the network.
    struct SignInFailure {
        std::string text;
        bool refusedByStorage = false;
        bool unreadable = false;
        /// The player whom the sign-up made is played on another device; the next try makes a new player.
        bool signedUpElsewhere = false;
        /// The server makes no more new players from this address for now; it was reached, and a later try may pass.
        bool tooManyNewPlayers = false;
    };
    /// Succeeds at once for a player who is already signed in.
    static void AnonySignIn(Owner owner, Action success, std::function<void(const SignInFailure&)> failed);
    /// `onComplete` also runs when the identity belongs to another user, who is then signed in instead.
    static void AnonyToGoogle(Owner owner, Action onComplete, Action onCanceled, Action onFailed);
    static void AnonyToApple(Owner owner, Action onComplete, Action onCanceled, Action onFailed);
    static void DeleteAccount(Owner owner, Action onSuccess, Action onFailed);
    /// Proves the player's identity again, so that a refused deletion can be repeated.
    static void ReAutheneticate(Owner owner, Enums::ProviderType provider, Action onSuccess, Action onFailed);
    /// Whether the service no longer signs this device in as its user, as when the account moved to another device.
    static bool IsSignedOutHere();
    /// Whether, beyond that, the world holds no such account any more, which no sign-in can bring back.
    static bool IsUserGone();
    /// Becomes the user whose account of the provider the player proves, as a sign-in on a new device does.
    static void SignInAgain(Owner owner, Enums::ProviderType provider, Action onComplete, Action onFailed);
    /// Leaves the user signed out of this device behind: the next sign-in makes a new player.
    static void ForgetSignedOutUser(Owner owner, Action onDone, Action onFailed);

private:
    static void AnonyTo(Enums::ProviderType provider, Action onComplete, Action onCanceled, Action onFailed);
    static void LinkWithCredential(const platform::Credential& credential, Action onComplete, Action onCanceled,
                                   Action onFailed);
    static void SignInWithCredential(const platform::Credential& credential, Action onComplete, Action failedAction);
    /// The re-authentication that precedes a repeated deletion.
    static void DeleteAccountWithCredential(const platform::Credential& credential, Action onSuccess, Action onFailed);
};

}  // namespace bf
