/*
 * Carries the player's account through its stages by obtaining a provider's credential and passing
 * it to the platform's sign-in service to link, sign in or reauthenticate. The public methods bind
 * the caller's callbacks to their owner first, so the private steps can call them directly.
 * Answers are relayed to the main thread, where the success paths also keep ProviderList, the one
 * state shared here, in step with the account. A deletion that the service refuses is repeated by
 * calling ReAutheneticate and then DeleteAccount again.
 */
#include "services/account/FirebaseAuthMgr.h"

#include <algorithm>

#include "data/cloud/MainThreadDispatcher.h"
#include "platform/Platform.h"
#include "platform/database/Database.h"
#include "platform/device/Device.h"
#include "platform/sign_in/SignIn.h"
#include "services/account/AppleSignInMgr.h"
#include "services/account/GoogleSignInMgr.h"
#include "support/log/Log.h"

namespace bf {
namespace {

using Enums::ProviderType;
using platform::AuthError;
using platform::AuthErrorCode;
using platform::AuthResult;
using platform::Credential;

/// The operator's mail to everyone stands among the players' records under this name.
constexpr std::string_view kReservedUserId = "mail_data";

platform::SignIn& Auth() { return *platform::Platform::Current().signIn; }

const std::string& ProviderId(ProviderType provider) {
    const platform::Settings& settings = platform::Platform::Current().settings;
    return provider == ProviderType::Google ? settings.googleProviderId : settings.appleProviderId;
}

// Goes by the configured ids, so a provider the game does not know is ignored. The IsLinked check
// keeps the list free of duplicates when a link is reported twice.
void AddProvider(const std::string& providerId) {
    for (const ProviderType provider : EnumValues<ProviderType>()) {
        if (providerId == ProviderId(provider) && !FirebaseAuthMgr::IsLinked(provider)) {
            FirebaseAuthMgr::ProviderList.push_back(provider);
        }
    }
}

template <class Handler>
platform::SignIn::Callback OnMainThread(Handler handler) {
    // The relay gets the process as its owner, not the caller's object: changes to ProviderList
    // must not depend on whether the screen that asked still exists. The caller's own callbacks
    // are bound to their owner separately.
    return MainThreadDispatcher::Relay<AuthResult>(Owner::Process(), std::move(handler));
}

/// One line for each error.
std::string ErrorText(const AuthResult& result) {
    std::string text;
    for (const AuthError& error : result.errors) {
        // A foreign error is told by its type name, since its code says no more than that it is
        // foreign.
        text += error.code == AuthErrorCode::Foreign
                    ? fmt::format("[FirebaseAuth] Exception={}, Message={}\n", error.typeName, error.message)
                    : fmt::format("[FirebaseAuth] ErrorCode={}, Message={}\n", ToInt(error.code), error.message);
    }
    return text;
}

// The pointer leads into the result, so it may be used only while the result lives. Null means
// that no error has the code.
const AuthError* FindError(const AuthResult& result, AuthErrorCode code) {
    const auto found = std::ranges::find(result.errors, code, &AuthError::code);
    return found == result.errors.end() ? nullptr : &*found;
}

/// Ends an operation of the service, logging why if it did not succeed.
platform::SignIn::Callback Conclude(const char* operation, Action onSuccess, Action onFailed) {
    // Exactly one of the two actions runs, and a cancelled operation counts as failed. They are
    // called without an owner check, so callers pass actions that are bound already. The
    // operation's name is kept as a bare pointer until the answer comes, which suits the string
    // literals passed here.
    return OnMainThread([=](const AuthResult& result) {
        if (result.Succeeded()) return onSuccess();
        if (result.cancelled) {
            log::Warn("{} was canceled.", operation);
        } else {
            log::Warn("{} encountered an error: {}", operation, ErrorText(result));
        }
        onFailed();
    });
}

/// Lets the player choose an account of the provider. Where the device has no sheet for it, the credential is one
/// without a token, which sends the service through the provider's web flow.
void ObtainCredential(ProviderType provider, std::function<void(const Credential&)> next, Action onCanceled,
                      Action onFailed) {
    const std::string providerId = ProviderId(provider);
    // The device's sheets answer later, while the web-flow branch calls `next` before this
    // function returns. That branch never uses onCanceled or onFailed: the player can cancel only
    // afterwards, in the service's own flow, which LinkWithCredential accounts for.
    if (provider == ProviderType::Google) {
        GoogleSignInMgr::Instance()->SignIn(
            [=](const std::string& idToken) {
                next({providerId, idToken});
            },
            std::move(onCanceled), std::move(onFailed));
    } else if (platform::Device::IsIPhone()) {
        AppleSignInMgr::Instance()->SignIn(
            [=](const std::string& token, const std::string& nonce, const std::string& code) {
                next({providerId, token, nonce, code});
            },
            std::move(onCanceled), std::move(onFailed));
    } else {
        next({providerId});
    }
}

}  // namespace

// Reads the cached list and does not ask the service, so the answer is as fresh as the last
// refresh.
bool FirebaseAuthMgr::IsLinked(ProviderType provider) { return std::ranges::count(ProviderList, provider) > 0; }

std::string FirebaseAuthMgr::UserId() {
    const std::optional<platform::User> user = Auth().CurrentUser();
    // The id becomes part of database paths. One that is no valid node name, or that would land on
    // the operator's mail, is treated as no id at all.
    return user && platform::Database::IsNodeName(user->id) && user->id != kReservedUserId ? user->id : "";
}

bool FirebaseAuthMgr::IsAuthenticated() {
    const std::optional<platform::User> user = Auth().CurrentUser();
    // A user with an unusable id does not count as signed in, and ProviderList is then left as it
    // was.
    if (!user || UserId().empty()) return false;
    log::Info("Already sign in");
    RefreshProviderList();
    return true;
}

void FirebaseAuthMgr::RefreshProviderList() {
    // AddProvider only ever adds, so without this a link that has gone would stay listed. With
    // nobody signed in, the list ends empty.
    ProviderList.clear();
    if (const std::optional<platform::User> user = Auth().CurrentUser())
        std::ranges::for_each(user->providerIds, AddProvider);
}

void FirebaseAuthMgr::AnonySignIn(Owner owner, Action success, std::function<void(const SignInFailure&)> failed) {
    if (IsAuthenticated()) return owner.Run(success);
    log::Info("Start Anony Sign In!!");
    // A user held already was read from the device, so an id of theirs that the game cannot use is a damaged record,
    // whether or not the network was there to sign in.
    const bool held = Auth().CurrentUser().has_value();
    Auth().SignInAnonymously(OnMainThread([=](const AuthResult& result) {
        // Success of the service is not enough: the id must be usable too. IsAuthenticated also
        // rebuilds ProviderList before the caller hears of it.
        if (result.Succeeded() && IsAuthenticated()) return owner.Run(success);
        const bool unusable = Auth().CurrentUser().has_value() && UserId().empty();
        // A damaged record outranks the service's own error. With a held user whose id is
        // "mail_data" and no network, the result is a network error, yet the text speaks of the id
        // and `unreadable` is true. If nobody was held and a new sign-in brought such an id, the
        // text is the same but `unreadable` stays false.
        const std::string text = result.Succeeded() || (held && unusable) ? "The signed-in user's id is not usable."
                                 : result.cancelled                       ? "SignInAnonymouslyAsync was canceled."
                                                                          : ErrorText(result);
        log::Warn("{}", text);
        const bool unreadable = (held && unusable) || FindError(result, AuthErrorCode::Storage) != nullptr;
        // The values fill SignInFailure by position, so their order must follow its fields: text,
        // refusedByStorage, unreadable, signedUpElsewhere, tooManyNewPlayers.
        owner.Run(failed, SignInFailure{text, FindError(result, AuthErrorCode::NotKept) != nullptr, unreadable,
                                        FindError(result, AuthErrorCode::SignedUpElsewhere) != nullptr,
                                        FindError(result, AuthErrorCode::TooManyNewPlayers) != nullptr});
    }));
}

void FirebaseAuthMgr::AnonyToGoogle(Owner owner, Action onComplete, Action onCanceled, Action onFailed) {
    AnonyTo(ProviderType::Google, owner.Bind(onComplete), owner.Bind(onCanceled), owner.Bind(onFailed));
}

void FirebaseAuthMgr::AnonyToApple(Owner owner, Action onComplete, Action onCanceled, Action onFailed) {
    AnonyTo(ProviderType::Apple, owner.Bind(onComplete), owner.Bind(onCanceled), owner.Bind(onFailed));
}

void FirebaseAuthMgr::AnonyTo(ProviderType provider, Action onComplete, Action onCanceled, Action onFailed) {
    ObtainCredential(
        provider,
        [=](const Credential& credential) { LinkWithCredential(credential, onComplete, onCanceled, onFailed); },
        onCanceled, onFailed);
}

/// Signing in instead leaves the anonymous account behind, so it happens only when the identity has a user of its own.
void FirebaseAuthMgr::LinkWithCredential(const Credential& credential, Action onComplete, Action onCanceled,
                                         Action onFailed) {
    Auth().Link(credential, OnMainThread([=](const AuthResult& result) {
                    // No token means that ObtainCredential found no sheet on this device and the
                    // service runs the web flow itself.
                    const bool throughWebFlow = credential.idToken.empty();
                    if (result.Succeeded()) {
                        log::Info("Link Success with : {}", credential.providerId);
                        AddProvider(credential.providerId);
                        onComplete();
                    } else if (const AuthError* taken = FindError(result, AuthErrorCode::CredentialAlreadyInUse)) {
                        // The credential that comes with the error is preferred where there is
                        // one; after a web flow, the one held here names only the provider and has
                        // no token.
                        SignInWithCredential(taken->updatedCredential.value_or(credential), onComplete, onFailed);
                    } else if (result.cancelled || FindError(result, AuthErrorCode::WebFlowCancelled)) {
                        log::Info("Link Provider Canceled");
                        (throughWebFlow ? onCanceled : onFailed)();
                    } else {
                        log::Warn("Link Provider Faulted: {}", ErrorText(result));
                        onFailed();
                    }
                }));
}

void FirebaseAuthMgr::SignInWithCredential(const Credential& credential, Action onComplete, Action failedAction) {
    // The provider's id is copied, because the credential is only a reference and the answer comes
    // after this call has returned.
    const auto switched = [onComplete, providerId = credential.providerId] {
        AddProvider(providerId);
        onComplete();
    };
    Auth().SignInWith(credential, Conclude("SignInWithCredentialAsync", switched, std::move(failedAction)));
}

void FirebaseAuthMgr::DeleteAccount(Owner owner, Action onSuccess, Action onFailed) {
    // With nobody signed in, neither callback runs.
    if (!Auth().CurrentUser()) return;
    const auto deleted = [=] {
        log::Info("User deleted successfully.");
        // Cleared before the caller is told, so that onSuccess already finds no linked providers.
        ProviderList.clear();
        owner.Run(onSuccess);
    };
    Auth().DeleteUser(Conclude("DeleteAsync", deleted, owner.Bind(std::move(onFailed))));
}

void FirebaseAuthMgr::ReAutheneticate(Owner owner, ProviderType provider, Action onSuccess, Action onFailed) {
    if (!IsDefined(provider)) return;
    const Action succeeded = owner.Bind(std::move(onSuccess));
    const Action failed = owner.Bind(std::move(onFailed));
    // Cancelling the sheet and failing both end in onFailed, as this operation has no callback for
    // a cancel. An undefined provider returned above without any callback.
    ObtainCredential(
        provider, [=](const Credential& credential) { DeleteAccountWithCredential(credential, succeeded, failed); },
        failed, failed);
}

bool FirebaseAuthMgr::IsSignedOutHere() { return Auth().SignedOut(); }

bool FirebaseAuthMgr::IsUserGone() { return Auth().UserGone(); }

void FirebaseAuthMgr::SignInAgain(Owner owner, ProviderType provider, Action onComplete, Action onFailed) {
    if (!IsDefined(provider)) return;
    const Action completed = owner.Bind(std::move(onComplete));
    const Action failed = owner.Bind(std::move(onFailed));
    // Signs in directly instead of linking, since the aim is to become the provider's existing
    // user and not to attach the identity to the current one.
    ObtainCredential(
        provider, [=](const Credential& credential) { SignInWithCredential(credential, completed, failed); }, failed,
        failed);
}

void FirebaseAuthMgr::ForgetSignedOutUser(Owner owner, Action onDone, Action onFailed) {
    const auto forgotten = [=] {
        log::Info("The signed-out user is forgotten on this device.");
        // Happens only on success; if forgetting fails, the list stays as it was.
        ProviderList.clear();
        owner.Run(onDone);
    };
    Auth().ForgetSignedOut(Conclude("ForgetSignedOut", forgotten, owner.Bind(std::move(onFailed))));
}

void FirebaseAuthMgr::DeleteAccountWithCredential(const Credential& credential, Action onSuccess, Action onFailed) {
    // Nothing is deleted here, whatever the method's name says: onSuccess is the caller's cue to
    // repeat the deletion.
    const auto proved = [onSuccess] {
        log::Info("User reauthenticated successfully.");
        onSuccess();
    };
    Auth().Reauthenticate(credential, Conclude("ReauthenticateAsync", proved, std::move(onFailed)));
}

}  // namespace bf
