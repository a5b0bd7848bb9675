#include "platform/sign_in/ServerSignIn.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/database/ServerProtocol.h"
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
                           "Too many wrong secrets: the account's sign-in waits a while.");
    if (status == "short")
        return AuthFailure(AuthErrorCode::InvalidCredential,
                           "A new account's secret needs at least eight characters of two kinds.");
    return std::nullopt;
}

/// The text of an answer's field, or "" when a faulty server gave it none or something else.
std::string TextOf(const nlohmann::json& answer, const char* field) {
    const auto found = answer.find(field);
    return found != answer.end() && found->is_string() ? found->get<std::string>() : "";
}

/// As the game makes them: the SHA-256 of random bytes, in lower-case hexadecimal.
bool IsSignUpKey(const std::string& key) {
    return key.size() == 64 &&
           std::ranges::all_of(key, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

AuthResult MalformedAnswer() {
    return AuthFailure(AuthErrorCode::Network, "The game server's answer to the sign-in cannot be used.");
}

}  // namespace

ServerSignIn::ServerSignIn(Platform& owner, ServerDatabase& database)
    : platform(owner),
      server(database),
      kept(owner.DataFile("sign_in.json"), true),
      signUpFile(owner.DataFile("sign_up.json")) {
    try {
        Load();
    } catch (const std::exception& error) {
        log::Warn("{}", error.what());
    }
}

std::optional<User> ServerSignIn::CurrentUser() const {
    User user = Current().user;
    return user.id.empty() ? std::nullopt : std::optional(std::move(user));
}

ServerCaller ServerSignIn::Caller() const {
    const Session current = Current();
    return {current.user.id, current.secret};
}

/// A stored sign-in that cannot be read is a failure: replacing it would orphan the player's record.
/// The file is read before the network is asked, so that a damaged one says so offline too.
void ServerSignIn::SignInAnonymously(Callback done) {
    try {
        Load();
    } catch (const std::exception& error) {
        return done(AuthFailure(AuthErrorCode::Storage, error.what()));
    }
    if (RefuseWhenOffline(done)) return;
    if (CurrentUser()) {
        ForgetSignUpKey();
        return server.Defer([done] { done({}); });
    }
    WithSignUpKey(done, [this, done](const std::string& key) {
        server.Call({{"op", "create_user"}, {"key", key}}, [this, done](auto error, const nlohmann::json& answer) {
            // The server answers a sign-up asked again only until its player says hello; after that the key can never
            // sign anybody up, and the next try is named anew.
            if (error && TextOf(answer, "kind") == server_protocol::kRefused) {
                ForgetSignUpKey();
                return done(AuthFailure(AuthErrorCode::SignedUpElsewhere, *error));
            }
            if (error) return done(AuthFailure(AuthErrorCode::Network, *error));
            const auto made = SessionOf(answer, "secret", {});
            if (!made) return done(MalformedAnswer());
            Keep(*made, [this, done](AuthResult result) {
                if (result.Succeeded()) ForgetSignUpKey();
                done(std::move(result));
            });
        });
    });
}

void ServerSignIn::SignInWith(Credential credential, Callback done) {
    Prove(std::move(credential), std::move(done), &ServerSignIn::FinishSignIn);
}

void ServerSignIn::Link(Credential credential, Callback done) {
    Prove(std::move(credential), std::move(done), &ServerSignIn::FinishLink);
}

void ServerSignIn::Reauthenticate(Credential credential, Callback done) {
    Prove(std::move(credential), std::move(done), &ServerSignIn::FinishReauthentication);
}

void ServerSignIn::DeleteUser(Callback done) {
    if (RefuseWhenOffline(done)) return;
    const Session current = Current();
    if (auto refusal = RefusedDeletion(current.user, current.provedAt, Device::WallClock()))
        return server.Defer([done, refusal = *refusal] { done(refusal); });
    server.Call({{"op", "delete_user"}}, [this, done](auto error, const nlohmann::json& answer) {
        // Refused as this user, the device has no account left to delete: a deletion whose answer was lost with its
        // connection has gone through when the game asks again.
        if (!error || (answer.is_object() && answer.value("signed_out", false))) return Keep({}, done);
        done(AuthFailure(AuthErrorCode::Network, *error));
    });
}

bool ServerSignIn::SignedOut() const { return CurrentUser() && server.DeviceRefused(); }

/// The user's record stays with the account, for its sign-in on whichever device.
void ServerSignIn::ForgetSignedOut(Callback done) {
    server.Defer([this, done] {
        if (!SignedOut()) return done(AuthFailure(AuthErrorCode::Foreign, "The user is signed in on this device."));
        Keep({}, done);
    });
}

void ServerSignIn::Prove(Credential credential, Callback done, ProofStep next) {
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

void ServerSignIn::FinishSignIn(const Proof& proof, const Callback& done) {
    const nlohmann::json request = {{"op", "sign_in_with"},
                                    {"provider", proof.credential.providerId},
                                    {"account", proof.account},
                                    {"secret", proof.secret}};
    server.Call(request, [this, done](auto error, const nlohmann::json& answer) {
        if (error) return done(AuthFailure(AuthErrorCode::Network, *error));
        if (auto refused = RefusedProof(TextOf(answer, "status"))) return done(*refused);
        const auto signedIn = SessionOf(answer, "device_secret", Device::WallClock());
        if (!signedIn) return done(MalformedAnswer());
        Keep(*signedIn, done);
    });
}

void ServerSignIn::FinishLink(const Proof& proof, const Callback& done) {
    const std::string& providerId = proof.credential.providerId;
    CallAsUser({{"op", "link"}, {"provider", providerId}, {"account", proof.account}, {"secret", proof.secret}}, done,
               [=, this](const nlohmann::json& answer) {
                   const std::string status = TextOf(answer, "status");
                   if (status == "in_use")
                       return done(AuthFailure(AuthErrorCode::CredentialAlreadyInUse,
                                               "The account belongs to another user.", proof.credential));
                   if (status == "already_linked") return ConfirmLink(proof, done);
                   if (auto refused = RefusedProof(status)) return done(*refused);
                   KeepLinked(providerId, done);
               });
}

void ServerSignIn::ConfirmLink(const Proof& proof, const Callback& done) {
    const std::string& providerId = proof.credential.providerId;
    CallAsUser(
        {{"op", "reauthenticate"}, {"provider", providerId}, {"account", proof.account}, {"secret", proof.secret}},
        done, [=, this](const nlohmann::json& answer) {
            if (TextOf(answer, "status") != "ok")
                return done(
                    AuthFailure(AuthErrorCode::ProviderAlreadyLinked, "The user is already linked to this provider."));
            KeepLinked(providerId, done);
        });
}

void ServerSignIn::KeepLinked(const std::string& providerId, const Callback& done) {
    Session next = Current();
    if (std::ranges::count(next.user.providerIds, providerId) == 0) next.user.providerIds.push_back(providerId);
    next.provedAt = Device::WallClock();
    Keep(next, done);
}

void ServerSignIn::FinishReauthentication(const Proof& proof, const Callback& done) {
    CallAsUser(
        {{"op", "reauthenticate"},
         {"provider", proof.credential.providerId},
         {"account", proof.account},
         {"secret", proof.secret}},
        done, [=, this](const nlohmann::json& answer) {
            const std::string status = TextOf(answer, "status");
            if (status == "mismatch")
                return done(AuthFailure(AuthErrorCode::UserMismatch, "The account is not that of the signed-in user."));
            if (auto refused = RefusedProof(status)) return done(*refused);
            Session next = Current();
            next.provedAt = Device::WallClock();
            Keep(next, done);
        });
}

bool ServerSignIn::RefuseWhenOffline(const Callback& done) {
    if (platform.reachable) return false;
    server.Defer([done] { done(ServiceUnreachable()); });
    return true;
}

/// The server acts for the user whom the caller names, which is the current session's.
void ServerSignIn::CallAsUser(nlohmann::json request, const Callback& done,
                              std::function<void(const nlohmann::json&)> next) {
    if (Current().user.id.empty()) return server.Defer([done] { done(NoUserSignedIn()); });
    server.Call(std::move(request), [done, next = std::move(next)](auto error, const nlohmann::json& answer) {
        if (error) return done(AuthFailure(AuthErrorCode::Network, *error));
        next(answer);
    });
}

/// The user and the device's secret that the answer gives, or nothing when they are not such as a server of the
/// protocol gives: the device keeps no sign-in that it could not use.
std::optional<ServerSignIn::Session> ServerSignIn::SessionOf(const nlohmann::json& answer, const char* secretField,
                                                             std::optional<Time> provedAt) {
    Session session{{TextOf(answer, "user"), {}}, TextOf(answer, secretField), provedAt};
    if (!Database::IsNodeName(session.user.id) || session.secret.empty()) return std::nullopt;
    const auto providers = answer.find("providers");
    if (providers == answer.end()) return session;
    if (!providers->is_array()) return std::nullopt;
    for (const nlohmann::json& provider : *providers) {
        if (!provider.is_string()) return std::nullopt;
        session.user.providerIds.push_back(provider.get<std::string>());
    }
    return session;
}

void ServerSignIn::KeepAgain() {
    if (CurrentUser()) Keep(Current(), WarnUnlessKeptAgain);
}

void ServerSignIn::Keep(const Session& next, const Callback& done) {
    const nlohmann::json stored = {
        {"user_id", next.user.id}, {"providers", next.user.providerIds}, {"device_secret", next.secret}};
    kept.Keep(next, stored.dump(2) + "\n", done);
}

void ServerSignIn::WithSignUpKey(const Callback& done, std::function<void(const std::string& key)> next) {
    std::optional<std::string> stored;
    try {
        stored = ReadFileIfPresent(signUpFile);
    } catch (const std::exception& error) {
        return done(AuthFailure(AuthErrorCode::Storage, error.what()));
    }
    if (stored) {
        const auto held = nlohmann::json::parse(*stored, nullptr, false);
        const std::string key = held.is_object() ? TextOf(held, "key") : "";
        if (IsSignUpKey(key)) return next(key);
        log::Warn("The stored sign-up (sign_up.json) is damaged; the sign-up is named anew");
    }
    const std::vector<uint8_t> random = SecureRandomBytes(32);
    const std::string key = Sha256Hex(std::string(random.begin(), random.end()));
    try {
        WriteFileAtomically(signUpFile, nlohmann::json{{"key", key}}.dump() + "\n");
    } catch (const std::exception& error) {
        return done(AuthFailure(AuthErrorCode::NotKept, error.what()));
    }
    AfterStored([done, next = std::move(next), key](std::optional<std::string> refusal) {
        if (refusal) return done(AuthFailure(AuthErrorCode::NotKept, *refusal));
        next(key);
    });
}

/// A key left once its player is kept would name a later sign-up, after a deletion, which the server refuses.
void ServerSignIn::ForgetSignUpKey() {
    std::error_code ignored;
    std::filesystem::remove(signUpFile, ignored);
}

/// A proof of identity lasts while the same user stays signed in.
void ServerSignIn::Load() {
    kept.Load([](const std::string& text, const Session& held) {
        const auto stored = nlohmann::json::parse(text);
        Session loaded{{stored.at("user_id"), stored.at("providers")}, stored.value("device_secret", ""), {}};
        // A sign-in of the embedded database names no secret, and the server does not know its user.
        if (loaded.secret.empty()) return Session{};
        loaded.provedAt = held.user.id == loaded.user.id ? held.provedAt : std::nullopt;
        return loaded;
    });
}

}  // namespace bf::platform
