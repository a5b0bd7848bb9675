#pragma once

#include <chrono>
#include <filesystem>
#include <map>

#include "platform/sign_in/KeptSession.h"

namespace bf::platform {

class Platform;
class Worker;
struct DatabaseChange;

/// The embedded sign-in service. Who is signed in on this device is a private file of the data
/// folder, beside the sign-ins of the worlds that the device has played in; which user owns which provider account is
/// the database node "sign_in", so games that share a database can move between each other's accounts.
class LocalSignIn : public SignIn {
public:
    /// With a seed, the ids of new users follow from it instead of being random.
    LocalSignIn(Platform& platform, Worker& worker, std::optional<std::string> userIdSeed);

    std::optional<User> CurrentUser() const override;
    void SignInAnonymously(Callback done) override;
    void SignInWith(Credential credential, Callback done) override;
    void Link(Credential credential, Callback done) override;
    void Reauthenticate(Credential credential, Callback done) override;
    void DeleteUser(Callback done) override;
    void KeepAgain() override;

private:
    using Time = std::chrono::system_clock::time_point;
    /// User ids by account name, by provider id.
    using Owners = std::map<std::string, std::map<std::string, std::string>>;

    struct Session {
        /// An empty id means that nobody is signed in.
        User user;
        int usersCreated = 0;
        std::optional<Time> provedAt;
        /// The sign-ins that worlds' servers gave the device, as the file holds them (a JSON list), kept along with
        /// this one.
        std::string worlds;
    };

    /// A provider account that the player has just proved to be theirs.
    struct Proof {
        Credential credential;
        std::string account;
        /// Empty when no user has linked the account.
        std::string ownerId;
        Owners owners;
        Time at;
    };
    using ProofStep = void (LocalSignIn::*)(const Proof&, const Callback&);

    void Prove(Credential credential, Callback done, ProofStep next);
    void FinishSignIn(const Proof& proof, const Callback& done);
    void FinishLink(const Proof& proof, const Callback& done);
    void FinishReauthentication(const Proof& proof, const Callback& done);

    bool RefuseWhenOffline(const Callback& done);
    void ReadOwners(const Callback& done, std::function<void(Owners)> next);
    void Commit(std::vector<DatabaseChange> changes, Session next, const Callback& done);
    void Keep(const Session& next, const Callback& done);
    Session WithNewUser(Session next) const;
    Session Current() const { return kept.Current(); }
    void Load();

    Platform& platform;
    Worker& worker;
    std::optional<std::string> userIdSeed;
    KeptSession<Session> kept;
};

}  // namespace bf::platform
