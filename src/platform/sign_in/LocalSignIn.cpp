/*
 * Signs players in by matching proved provider accounts against a list of owners in the database,
 * and keeps the resulting session in a local file. SignInWith, Link and Reauthenticate share
 * Prove, which obtains a token if needed, reads the owners and hands a Proof to the matching
 * Finish step. Steps that change ownership go through Commit, which updates the database before
 * Keep writes the file. A step works on a copy of the session, and the held one changes only when
 * the file has been written.
 */
#include "platform/sign_in/LocalSignIn.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Crypto.h"
#include "platform/Platform.h"
#include "platform/Worker.h"
#include "platform/database/Database.h"
#include "platform/device/Device.h"
#include "platform/sign_in/AccountPicker.h"
#include "platform/sign_in/StoredSignIns.h"
#include "support/log/Log.h"

namespace bf::platform {
namespace {

const std::string kOwnersNode = "sign_in";
// Counts the leading letter of the id, and also serves as the number of random bytes drawn for it.
constexpr size_t kUserIdLength = 20;

// The value is JSON text, so an id is stored in quotes; DeleteUser passes null to unlink the
// account.
DatabaseChange SetOwner(const std::string& providerId, const std::string& account, const nlohmann::json& userId) {
    return {providerId + "/" + account, userId.dump()};
}

}  // namespace

LocalSignIn::LocalSignIn(Platform& owner, Worker& storageWorker, std::optional<std::string> seed)
    : platform(owner), worker(storageWorker), userIdSeed(std::move(seed)), kept(owner.DataFile("sign_in.json")) {
    // A damaged file must not stop the game from starting. Nobody is signed in then, and the kept
    // session refuses to write over the file until a later load succeeds.
    try {
        Load();
    } catch (const std::exception& error) {
        log::Warn("{}", error.what());
    }
}

std::optional<User> LocalSignIn::CurrentUser() const {
    User user = Current().user;
    return user.id.empty() ? std::nullopt : std::optional(std::move(user));
}

/// A stored sign-in that cannot be read is a failure: replacing it would orphan the player's record.
/// The file is read before the network is asked, so that a damaged one says so offline too.
void LocalSignIn::SignInAnonymously(Callback done) {
    worker.Post([this, done = std::move(done)] {
        try {
            Load();
        } catch (const std::exception& error) {
            return done(AuthFailure(AuthErrorCode::Storage, error.what()));
        }
        if (!platform.reachable) return done(ServiceUnreachable());
        // A user restored from the file counts as success, so repeated calls do not create more
        // users.
        if (CurrentUser()) return done({});
        Keep(WithNewUser(Current()), done);
    });
}

void LocalSignIn::SignInWith(Credential credential, Callback done) {
    Prove(std::move(credential), std::move(done), &LocalSignIn::FinishSignIn);
}

void LocalSignIn::Link(Credential credential, Callback done) {
    Prove(std::move(credential), std::move(done), &LocalSignIn::FinishLink);
}

void LocalSignIn::Reauthenticate(Credential credential, Callback done) {
    Prove(std::move(credential), std::move(done), &LocalSignIn::FinishReauthentication);
}

void LocalSignIn::DeleteUser(Callback done) {
    if (RefuseWhenOffline(done)) return;
    // The time is taken when the deletion is asked for, so a slow database read does not age the
    // player's proof.
    ReadOwners(done, [this, done, now = Device::WallClock()](const Owners& owners) {
        const Session current = Current();
        if (auto refusal = RefusedDeletion(current.user, current.provedAt, now)) return done(*refusal);
        std::vector<DatabaseChange> unlinks;
        // An account belongs to the user by its id in the owners list, whatever the session's own
        // provider list says.
        for (const auto& [providerId, accounts] : owners)
            for (const auto& [account, userId] : accounts)
                if (userId == current.user.id) unlinks.push_back(SetOwner(providerId, account, nullptr));
        // The count of created users outlives the deletion. With a seed, starting again from 0
        // would give the next user the id of an earlier one.
        Commit(std::move(unlinks), {{}, current.usersCreated, {}}, done);
    });
}

// Runs up to twice: without a token it asks the provider for one and calls itself with it, and the
// second pass checks the connection again and goes on to the owners. `next` is the step that
// differs between signing in, linking and reauthenticating.
void LocalSignIn::Prove(Credential credential, Callback done, ProofStep next) {
    if (RefuseWhenOffline(done)) return;
    if (credential.idToken.empty()) {
        const std::string providerId = credential.providerId;
        return RequestIdToken(*platform.identityProvider, providerId, done, [=, this](std::string idToken) {
            Prove({providerId, std::move(idToken)}, done, next);
        });
    }
    ReadOwners(done, [=, this, now = Device::WallClock()](Owners owners) {
        const std::optional<std::string> account = AccountPicker::AccountOf(credential);
        if (!account) return done(AuthFailure(AuthErrorCode::InvalidCredential, "The credential is not valid."));
        // Looking up an unlinked account adds an empty entry to this local map, and the empty id
        // means that it has no owner. The id is copied because the map is moved into the proof on
        // the next line.
        const std::string ownerId = owners[credential.providerId][*account];
        (this->*next)({credential, *account, ownerId, std::move(owners), now}, done);
    });
}

void LocalSignIn::FinishSignIn(const Proof& proof, const Callback& done) {
    Session next = Current();
    std::vector<DatabaseChange> changes;
    if (proof.ownerId.empty()) {
        // An account without an owner gets a new user, even when somebody is signed in; joining it
        // to the current user is what Link does.
        next = WithNewUser(next);
        next.user.providerIds = {proof.credential.providerId};
        changes.push_back(SetOwner(proof.credential.providerId, proof.account, next.user.id));
    } else {
        // The session switches to the account's owner, and the provider list is rebuilt from the
        // owners, since this device may never have seen that user.
        next.user = {proof.ownerId, {}};
        for (const auto& [providerId, accounts] : proof.owners)
            for (const auto& [account, userId] : accounts)
                if (userId == proof.ownerId) next.user.providerIds.push_back(providerId);
    }
    // Set after the user is chosen, because WithNewUser returns a session without a proof time.
    next.provedAt = proof.at;
    Commit(std::move(changes), std::move(next), done);
}

void LocalSignIn::FinishLink(const Proof& proof, const Callback& done) {
    Session next = Current();
    const std::string& providerId = proof.credential.providerId;
    if (next.user.id.empty()) return done(NoUserSignedIn());
    // An account that already belongs to this user passes here. The credential goes back with the
    // error, so the caller still has it for signing in as the other user.
    if (!proof.ownerId.empty() && proof.ownerId != next.user.id)
        return done(AuthFailure(AuthErrorCode::CredentialAlreadyInUse, "The account belongs to another user.",
                                proof.credential));
    // A user holds at most one account of each provider through this path, so a second one is
    // refused even when nobody owns it.
    if (std::ranges::count(next.user.providerIds, providerId) > 0)
        return done(AuthFailure(AuthErrorCode::ProviderAlreadyLinked, "The user is already linked to this provider."));
    next.user.providerIds.push_back(providerId);
    next.provedAt = proof.at;
    Commit({SetOwner(providerId, proof.account, next.user.id)}, next, done);
}

void LocalSignIn::FinishReauthentication(const Proof& proof, const Callback& done) {
    Session next = Current();
    if (next.user.id.empty()) return done(NoUserSignedIn());
    // An account that nobody has linked has an empty owner id and is refused here as well.
    if (proof.ownerId != next.user.id)
        return done(AuthFailure(AuthErrorCode::UserMismatch, "The account is not that of the signed-in user."));
    next.provedAt = proof.at;
    // Ownership is unchanged, so the database is not updated.
    Keep(next, done);
}

// When this returns true the answer is already on its way through the worker, and the caller must
// return without calling `done` itself.
bool LocalSignIn::RefuseWhenOffline(const Callback& done) {
    if (platform.reachable) return false;
    worker.Post([done] { done(ServiceUnreachable()); });
    return true;
}

void LocalSignIn::ReadOwners(const Callback& done, std::function<void(Owners)> next) {
    platform.database->Read(kOwnersNode, [done, next = std::move(next)](const DatabaseResult& result) {
        if (result.error) return done(AuthFailure(AuthErrorCode::Storage, *result.error));
        Owners owners;
        try {
            // A node that does not exist reads as "null" and leaves the owners empty. JSON of
            // another shape throws and is reported as damage.
            if (result.json != "null") nlohmann::json::parse(result.json).get_to(owners);
        } catch (const nlohmann::json::exception&) {
            return done(AuthFailure(AuthErrorCode::Storage, "The list of linked accounts is damaged."));
        }
        // Called outside the try block, so that an exception from the next step is not mistaken
        // for a damaged list.
        next(std::move(owners));
    });
}

// The database goes first: if it refuses the changes, the session and its file stay as they were.
void LocalSignIn::Commit(std::vector<DatabaseChange> changes, Session next, const Callback& done) {
    platform.database->Update(kOwnersNode, std::move(changes), [this, next, done](const DatabaseResult& result) {
        if (result.error) return done(AuthFailure(AuthErrorCode::Storage, *result.error));
        Keep(next, done);
    });
}

/// The worlds' sign-ins that the file held go along with each write: a world's secret lost would make the player a
/// stranger there.
void LocalSignIn::Keep(const Session& next, const Callback& done) {
    Session whole = next;
    // Sessions from WithNewUser and DeleteUser come with an empty list of worlds, so the held one
    // is put back before writing.
    whole.worlds = Current().worlds;
    // The proof time is not among the stored fields, so it lasts no longer than the session in
    // memory.
    const nlohmann::json stored = {
        {"user_id", next.user.id}, {"providers", next.user.providerIds}, {"users_created", next.usersCreated}};
    kept.Keep(whole, stored_sign_ins::Text(stored, whole.worlds), done);
}

void LocalSignIn::KeepAgain() {
    if (CurrentUser()) Keep(Current(), WarnUnlessKeptAgain);
}

// Creates the user in a copy and stores nothing; the caller has to keep the result. With the seed
// "s" and 3 users created, the id is "u" and the first 19 hex digits of the hash of "s#3", and the
// count becomes 4, so the next id differs. Without a seed the random bytes are hashed instead.
LocalSignIn::Session LocalSignIn::WithNewUser(Session next) const {
    const std::vector<uint8_t> random = SecureRandomBytes(kUserIdLength);
    const std::string source =
        userIdSeed ? *userIdSeed + "#" + std::to_string(next.usersCreated) : std::string(random.begin(), random.end());
    // The leading letter keeps an id from ever reading as a list index.
    return {{"u" + Sha256Hex(source).substr(0, kUserIdLength - 1), {}}, next.usersCreated + 1, {}};
}

/// The file's sign-in without a device's secret is this game's. A file that a world's game wrote, where earlier
/// versions kept none, lends its user id, as those versions took it.
void LocalSignIn::Load() {
    // The held session is ignored, so loading again also drops a proof time that was only in
    // memory.
    kept.Load([](const std::string& text, const Session&) {
        const auto stored = nlohmann::json::parse(text);
        const std::vector<nlohmann::json> all = stored_sign_ins::All(stored);
        const auto alone = std::ranges::find_if(all, stored_sign_ins::IsAlone);
        const nlohmann::json& mine = alone != all.end() ? *alone : all.front();
        // A missing user id or provider list throws, which marks the file as damaged; a missing
        // count starts at 0.
        Session loaded{{mine.at("user_id"), mine.at("providers")}, mine.value("users_created", 0), {}};
        nlohmann::json worlds = nlohmann::json::array();
        for (const nlohmann::json& other : all) {
            const auto secret = other.find("device_secret");
            // An entry goes along only with a device secret that is a text and not empty. An entry
            // whose user id was merely borrowed above can therefore also be listed here.
            if (secret != other.end() && secret->is_string() && !secret->get<std::string>().empty())
                worlds.push_back(other);
        }
        // With no such entry the text stays empty instead of becoming "[]".
        if (!worlds.empty()) loaded.worlds = worlds.dump();
        return loaded;
    });
}

}  // namespace bf::platform
