/*
 * Signs players in by calling SQL functions of the database and holds the user, the device's
 * secret and the time of the last proof as one session. Signing in with an account, linking and
 * reauthenticating share one path: Prove obtains an id token, reads the account and its secret
 * from it, and hands both to the Finish step that the public method chose. Calls for the current
 * user go through CallAsUser, which sends the session's id and secret along. A Finish step that
 * succeeds ends in Keep, which replaces the whole session, so changing one field starts from a
 * copy of Current.
 */
#include "platform/sign_in/PgSignIn.h"

#include <nlohmann/json.hpp>

#include "platform/Platform.h"
#include "platform/device/Device.h"
#include "platform/sign_in/AccountPicker.h"
#include "support/log/Log.h"

namespace bf::platform {
namespace {

/// What the server answers when a provider account's secret does not prove it.
std::optional<AuthResult> RefusedProof(const std::string& status) {
    if (status == "wrong") return AuthFailure(AuthErrorCode::InvalidCredential, "The account's secret is wrong.");
    if (status == "locked")
        return AuthFailure(AuthErrorCode::InvalidCredential,
                           "Too many wrong secrets: the account is locked for a while.");
    if (status == "short")
        return AuthFailure(AuthErrorCode::InvalidCredential, "An account's secret needs at least four characters.");
    // Any other status counts as accepted, so a caller tests the refusals of its own call, such as
    // "in_use" or "mismatch", before it relies on this.
    return std::nullopt;
}

}  // namespace

PgSignIn::PgSignIn(Platform& owner, PgDatabase& database)
    : platform(owner), server(database), kept(owner.DataFile("sign_in.json")) {
    try {
        Load();
    } catch (const std::exception& error) {
        // The object is still built, with the failure only logged; SignInAnonymously loads again
        // and reports it to its caller.
        log::Warn("{}", error.what());
    }
}

std::optional<User> PgSignIn::CurrentUser() const {
    User user = Current().user;
    return user.id.empty() ? std::nullopt : std::optional(std::move(user));
}

PgCaller PgSignIn::Caller() const {
    // One copy serves both fields, so the id and the secret belong to the same session.
    const Session current = Current();
    return {current.user.id, current.secret};
}

/// A stored sign-in that cannot be read is a failure: replacing it would orphan the player's record.
void PgSignIn::SignInAnonymously(Callback done) {
    if (RefuseWhenOffline(done)) return;
    try {
        Load();
    } catch (const std::exception& error) {
        return done(AuthFailure(AuthErrorCode::Storage, error.what()));
    }
    // Whoever is signed in already stays so: asking for another user here would replace the
    // session.
    if (CurrentUser()) return server.Defer([done] { done({}); });
    server.Call("SELECT user_id, secret FROM api.create_user()", {}, [this, done](auto error, auto rows) {
        if (error) return done(AuthFailure(AuthErrorCode::Network, *error));
        // A new user has no linked providers and has proved no account, so the proof time stays
        // unset.
        Keep({{*rows.at(0).at(0), {}}, *rows.at(0).at(1), {}}, done);
    });
}

void PgSignIn::SignInWith(Credential credential, Callback done) {
    Prove(std::move(credential), std::move(done), &PgSignIn::FinishSignIn);
}

void PgSignIn::Link(Credential credential, Callback done) {
    Prove(std::move(credential), std::move(done), &PgSignIn::FinishLink);
}

void PgSignIn::Reauthenticate(Credential credential, Callback done) {
    Prove(std::move(credential), std::move(done), &PgSignIn::FinishReauthentication);
}

void PgSignIn::DeleteUser(Callback done) {
    if (RefuseWhenOffline(done)) return;
    const Session current = Current();
    if (auto refusal = RefusedDeletion(current.user, current.provedAt, Device::WallClock()))
        return server.Defer([done, refusal = *refusal] { done(refusal); });
    // The list is empty because CallAsUser supplies $1 and $2. The session is cleared only once
    // the server has answered without an error.
    CallAsUser("SELECT api.delete_user($1, $2)", {}, done, [this, done](const auto&) { Keep({}, done); });
}

// Runs twice when the credential has no token: the first pass asks the identity provider, and the
// second starts over with the token, checking the connection again since it may have gone
// meanwhile.
void PgSignIn::Prove(Credential credential, Callback done, ProofStep next) {
    if (RefuseWhenOffline(done)) return;
    if (credential.idToken.empty()) {
        const std::string providerId = credential.providerId;
        return RequestIdToken(*platform.identityProvider, providerId, done, [=, this](std::string idToken) {
            Prove({providerId, std::move(idToken)}, done, next);
        });
    }
    const std::optional<std::string> account = AccountPicker::AccountOf(credential);
    if (!account)
        return server.Defer(
            [done] { done(AuthFailure(AuthErrorCode::InvalidCredential, "The credential is not valid.")); });
    (this->*next)({credential, *account, AccountPicker::SecretOf(credential)}, done);
}

void PgSignIn::FinishSignIn(const Proof& proof, const Callback& done) {
    // Called without CallAsUser, since nobody need be signed in yet. The providers come as JSON
    // text, so an array {a,b} arrives as ["a","b"] and parses straight into the list.
    server.Call("SELECT status, user_id, device_secret, array_to_json(providers) FROM api.sign_in_with($1, $2, $3)",
                {proof.credential.providerId, proof.account, proof.secret}, [this, done](auto error, auto rows) {
                    if (error) return done(AuthFailure(AuthErrorCode::Network, *error));
                    const auto& row = rows.at(0);
                    // Checked before the other columns are dereferenced, as they matter only once
                    // the proof is accepted.
                    if (auto refused = RefusedProof(row.at(0).value_or(""))) return done(*refused);
                    Keep({{*row.at(1), nlohmann::json::parse(*row.at(3))}, *row.at(2), Device::WallClock()}, done);
                });
}

void PgSignIn::FinishLink(const Proof& proof, const Callback& done) {
    // The lambda's copy capture takes the string itself, not this reference, so it outlasts the
    // proof that the caller owns.
    const std::string& providerId = proof.credential.providerId;
    CallAsUser("SELECT api.link($1, $2, $3, $4, $5)", {providerId, proof.account, proof.secret}, done,
               [=, this](const PgConnection::Row& row) {
                   const std::string status = row.at(0).value_or("");
                   if (status == "in_use")
                       return done(AuthFailure(AuthErrorCode::CredentialAlreadyInUse,
                                               "The account belongs to another user.", proof.credential));
                   if (status == "already_linked")
                       return done(AuthFailure(AuthErrorCode::ProviderAlreadyLinked,
                                               "The user is already linked to this provider."));
                   if (auto refused = RefusedProof(status)) return done(*refused);
                   // Read when the answer arrives, not when the call was made, so that Keep does
                   // not write back an outdated session.
                   Session next = Current();
                   next.user.providerIds.push_back(providerId);
                   // Linking proves the account too, so it renews the time that DeleteUser passes
                   // to RefusedDeletion.
                   next.provedAt = Device::WallClock();
                   Keep(next, done);
               });
}

void PgSignIn::FinishReauthentication(const Proof& proof, const Callback& done) {
    CallAsUser(
        "SELECT api.reauthenticate($1, $2, $3, $4, $5)", {proof.credential.providerId, proof.account, proof.secret},
        done, [=, this](const PgConnection::Row& row) {
            const std::string status = row.at(0).value_or("");
            if (status == "mismatch")
                return done(AuthFailure(AuthErrorCode::UserMismatch, "The account is not that of the signed-in user."));
            if (auto refused = RefusedProof(status)) return done(*refused);
            Session next = Current();
            // Nothing else changes: the user, the providers and the device's secret stay as they
            // were.
            next.provedAt = Device::WallClock();
            Keep(next, done);
        });
}

// True means that done is already taken care of, so the caller must return at once or it would be
// called twice.
bool PgSignIn::RefuseWhenOffline(const Callback& done) {
    if (platform.reachable) return false;
    server.Defer([done] { done(ServiceUnreachable()); });
    return true;
}

void PgSignIn::CallAsUser(const std::string& sql, std::vector<std::optional<std::string>> parameters,
                          const Callback& done, std::function<void(const PgConnection::Row&)> next) {
    const Session current = Current();
    if (current.user.id.empty()) return server.Defer([done] { done(NoUserSignedIn()); });
    // The id and secret go first, so the SQL must number its own parameters from $3: link's
    // provider, account and secret become $3, $4 and $5.
    parameters.insert(parameters.begin(), {current.user.id, current.secret});
    // Either done gets the error or next gets the first row; next must then see to it that done is
    // called.
    server.Call(sql, std::move(parameters), [done, next = std::move(next)](auto error, auto rows) {
        if (error) return done(AuthFailure(AuthErrorCode::Network, *error));
        next(rows.at(0));
    });
}

void PgSignIn::Keep(const Session& next, const Callback& done) {
    // The proof time is left out of the file, so a proof does not outlive the running game.
    const nlohmann::json stored = {
        {"user_id", next.user.id}, {"providers", next.user.providerIds}, {"device_secret", next.secret}};
    kept.Keep(next, stored.dump(2) + "\n", done);
}

/// A proof of identity lasts while the same user stays signed in.
void PgSignIn::Load() {
    kept.Load([](const std::string& text, const Session& held) {
        const auto stored = nlohmann::json::parse(text);
        // A missing user_id or providers throws, which the callers of Load catch, whereas
        // device_secret may be absent.
        Session loaded{{stored.at("user_id"), stored.at("providers")}, stored.value("device_secret", ""), {}};
        // A sign-in of the embedded database names no secret, and the server does not know its user.
        if (loaded.secret.empty()) return Session{};
        // If the session held is user a's with a proof, reloading a's file keeps that proof, while
        // a file that names b starts without one.
        loaded.provedAt = held.user.id == loaded.user.id ? held.provedAt : std::nullopt;
        return loaded;
    });
}

}  // namespace bf::platform
