#include "platform/sign_in/ServerSignIn.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/database/ServerProtocol.h"
#include "platform/device/Device.h"
#include "platform/sign_in/AccountPicker.h"
#include "platform/sign_in/StoredSignIns.h"
#include "support/log/Log.h"
#include "support/text/Strings.h"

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

/// The providers that an answer lists, or nothing when a faulty server gave something else.
std::optional<std::vector<std::string>> ProvidersOf(const nlohmann::json& providers) {
    if (!providers.is_array()) return std::nullopt;
    std::vector<std::string> ids;
    for (const nlohmann::json& provider : providers) {
        if (!provider.is_string()) return std::nullopt;
        ids.push_back(provider.get<std::string>());
    }
    return ids;
}

/// As the game makes them: the SHA-256 of random bytes, in lower-case hexadecimal.
bool IsSignUpKey(const std::string& key) {
    return key.size() == 64 &&
           std::ranges::all_of(key, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

AuthResult MalformedAnswer() {
    return AuthFailure(AuthErrorCode::Network, "The game server's answer to the sign-in cannot be used.");
}

struct Place {
    std::string scheme;
    std::string host;
};

/// The scheme and the host of a server's address, in lower case, or nothing when it is no address.
std::optional<Place> PlaceOf(const std::string& address) {
    const size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0) return std::nullopt;
    const std::string rest = address.substr(schemeEnd + 3);
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    const size_t hostEnd = authority.starts_with('[') ? authority.find(']') + 1 : authority.find(':');
    const std::string host = authority.substr(0, hostEnd);
    if (host.empty()) return std::nullopt;
    return Place{ToLower(address.substr(0, schemeEnd)), ToLower(host)};
}

/// The server that gave a world's sign-in. A file of an earlier version names no server; its secret came from the one
/// that the settings name, which is all that the game then spoke to.
std::string GivenBy(const nlohmann::json& signIn, const std::string& server) {
    return signIn.contains("server") ? TextOf(signIn, "server") : server;
}

/// The sign-in that proves the device to the server: the one that this very address gave, else one of its host. The
/// game that plays alone keeps no secret, and no server knows its user.
const nlohmann::json* SignInFor(const std::vector<nlohmann::json>& all, const std::string& server) {
    const auto usable = [&](const nlohmann::json& signIn, bool exactly) {
        const std::string givenBy = GivenBy(signIn, server);
        return !TextOf(signIn, "device_secret").empty() &&
               (exactly ? givenBy == server : ServerSignIn::MayProveAt(givenBy, server));
    };
    for (const bool exactly : {true, false}) {
        const auto found = std::ranges::find_if(all, [&](const nlohmann::json& one) { return usable(one, exactly); });
        if (found != all.end()) return &*found;
    }
    return nullptr;
}

/// The sign-ins that the file keeps beside `mine`: the other worlds', each naming its server, and the one of the game
/// that plays alone.
nlohmann::json OthersThan(const std::vector<nlohmann::json>& all, const nlohmann::json* mine,
                          const std::string& server) {
    nlohmann::json others = nlohmann::json::array();
    bool aloneKept = false;
    for (const nlohmann::json& other : all) {
        if (&other == mine) continue;
        if (stored_sign_ins::IsAlone(other)) {
            if (!std::exchange(aloneKept, true)) others.push_back(other);
            continue;
        }
        const std::string givenBy = GivenBy(other, server);
        if (TextOf(other, "device_secret").empty() || givenBy.empty()) continue;
        others.push_back(other);
        others.back()["server"] = givenBy;
    }
    return others;
}

}  // namespace

bool ServerSignIn::MayProveAt(const std::string& givenBy, const std::string& server) {
    if (givenBy == server) return true;
    const std::optional<Place> given = PlaceOf(givenBy), asked = PlaceOf(server);
    if (!given || !asked) return false;
    if (given->scheme == "wss" && asked->scheme != "wss") return false;
    return given->host == asked->host;
}

ServerSignIn::ServerSignIn(Platform& owner, ServerDatabase& database)
    : platform(owner),
      server(database),
      kept(owner.DataFile("sign_in.json"), true),
      signUpFile(owner.DataFile("sign_up.json")) {
    server.WhenSignedIn([this](const nlohmann::json& answer) { TakeSignIn(answer); });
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
            if (error && TextOf(answer, "kind") == server_protocol::kLimit)
                return done(AuthFailure(AuthErrorCode::TooManyNewPlayers, *error));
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
        // The server's answer is whatever it sent; a failure's is the game's own note of how the call failed.
        if (!error) return Keep({}, done);
        // Refused as this user after the deletion had gone out on a connection lost before its answer, the deletion
        // has gone through; so it has where the world holds no such user at all, as after a deletion told as failed
        // because the game server lost its database's connection as the deletion committed. Refused otherwise, the
        // account has moved to another device, which plays it on.
        if (answer.is_object() && answer.value("signed_out", false) &&
            (answer.value("answer_lost", false) || server.UserUnknown()))
            return Keep({}, done);
        done(AuthFailure(AuthErrorCode::Network, *error));
    });
}

bool ServerSignIn::SignedOut() const { return CurrentUser() && server.DeviceRefused(); }

bool ServerSignIn::UserGone() const { return CurrentUser() && server.UserUnknown(); }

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
            const std::string status = TextOf(answer, "status");
            if (status == "ok") return KeepLinked(providerId, done);
            const AuthResult refused =
                AuthFailure(AuthErrorCode::ProviderAlreadyLinked, "The user is already linked to this provider.");
            if (status != "mismatch") return done(refused);
            // Another account of the provider is linked to the user, as by a copy of this data folder: the device
            // holds the user linked, as the next hello would.
            Session next = Current();
            if (std::ranges::count(next.user.providerIds, providerId) == 0) next.user.providerIds.push_back(providerId);
            Keep(next, [done, refused](const AuthResult&) { done(refused); });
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
    auto ids = ProvidersOf(*providers);
    if (!ids) return std::nullopt;
    session.user.providerIds = std::move(*ids);
    return session;
}

void ServerSignIn::KeepAgain() {
    if (CurrentUser()) Keep(Current(), WarnUnlessKeptAgain);
}

void ServerSignIn::Keep(const Session& next, const Callback& done) {
    Session named = next;
    named.elsewhere = Current().elsewhere;
    named.serverNamed = true;
    const nlohmann::json stored = {{"user_id", named.user.id},
                                   {"providers", named.user.providerIds},
                                   {"device_secret", named.secret},
                                   {"server", platform.settings.serverUrl}};
    kept.Keep(named, stored_sign_ins::Text(stored, named.elsewhere), done);
}

void ServerSignIn::TakeSignIn(const nlohmann::json& answer) {
    Session current = Current();
    if (!CurrentUser()) return;
    // A server of an earlier version names no providers: the device keeps what it has. Those of a user who has since
    // left the device are not the current one's.
    const auto providers = answer.find("providers");
    auto linked =
        providers == answer.end() || TextOf(answer, "user") != current.user.id ? std::nullopt : ProvidersOf(*providers);
    const bool relinked = linked && *linked != current.user.providerIds;
    if (relinked) current.user.providerIds = std::move(*linked);
    if (relinked || !current.serverNamed) Keep(current, WarnUnlessKeptAgain);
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

/// A proof of identity lasts while the same user stays signed in. The sign-ins of other worlds are kept for their
/// own servers, and the one of the game that plays alone for it; with none of this world, the device signs up here as
/// a new player.
void ServerSignIn::Load() {
    kept.Load([this](const std::string& text, const Session& held) {
        const auto stored = nlohmann::json::parse(text);
        // Whatever version wrote the file, it names who signed in last; a file without that is damaged.
        [[maybe_unused]] const User latest{stored.at("user_id"), stored.at("providers")};
        const std::vector<nlohmann::json> all = stored_sign_ins::All(stored);
        const nlohmann::json* mine = SignInFor(all, platform.settings.serverUrl);
        Session loaded;
        if (mine) {
            loaded.user = {mine->at("user_id"), mine->at("providers")};
            loaded.secret = mine->at("device_secret");
            loaded.provedAt = held.user.id == loaded.user.id ? held.provedAt : std::nullopt;
        }
        const nlohmann::json others = OthersThan(all, mine, platform.settings.serverUrl);
        if (!others.empty()) loaded.elsewhere = others.dump();
        loaded.serverNamed = !mine || mine->contains("server");
        return loaded;
    });
}

}  // namespace bf::platform
