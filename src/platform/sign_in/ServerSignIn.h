#pragma once

#include <chrono>
#include <filesystem>

#include "platform/database/ServerDatabase.h"
#include "platform/sign_in/KeptSession.h"

namespace bf::platform {

class Platform;

/// The sign-in service of a game on the shared server. The server makes the users; each device keeps its
/// user and the secret that proves it in a private file of the data folder. A provider account carries a
/// secret that the player chose when linking it, which signing in with that account on another device
/// must repeat; the server holds only salted hashes of both and locks an account after repeated wrong tries.
/// The file names the server that gave the secret, and keeps the sign-ins of the other worlds that the device has
/// played in, each for its own server alone, and the one of the game that plays alone on the device.
class ServerSignIn : public SignIn {
public:
    ServerSignIn(Platform& platform, ServerDatabase& server);

    /// Whether a device's secret that the server at `givenBy` gave may prove the device to the server at `server`:
    /// only on the same host, whatever its port or path, so that a world moved to another port, or to another machine
    /// under the same name, keeps its players; and over TLS when it was given over TLS. A server of another host is
    /// another world's, whose operator could play with the secret as the player in the world that gave it.
    static bool MayProveAt(const std::string& givenBy, const std::string& server);

    std::optional<User> CurrentUser() const override;
    void SignInAnonymously(Callback done) override;
    void SignInWith(Credential credential, Callback done) override;
    void Link(Credential credential, Callback done) override;
    void Reauthenticate(Credential credential, Callback done) override;
    void DeleteUser(Callback done) override;
    bool SignedOut() const override;
    bool UserGone() const override;
    void ForgetSignedOut(Callback done) override;
    void KeepAgain() override;

    /// Who the database's calls act for.
    ServerCaller Caller() const;

private:
    using Time = std::chrono::system_clock::time_point;

    struct Session {
        /// An empty id means that nobody is signed in.
        User user;
        std::string secret;
        std::optional<Time> provedAt;
        /// The sign-ins that other worlds' servers gave and the one of the game that plays alone, as the file holds
        /// them (a JSON list), kept along with this one.
        std::string elsewhere;
        /// Whether the file names the server that gave the secret, which files of earlier versions do not.
        bool serverNamed = false;
    };
    struct Proof {
        Credential credential;
        std::string account;
        std::string secret;
    };
    using ProofStep = void (ServerSignIn::*)(const Proof&, const Callback&);

    void Prove(Credential credential, Callback done, ProofStep next);
    void FinishSignIn(const Proof& proof, const Callback& done);
    void FinishLink(const Proof& proof, const Callback& done);
    /// The user has an account of the provider already: when it is the one proved, as after a link whose answer was
    /// lost with its connection and which the game asked for again, the link is in place and kept as made.
    void ConfirmLink(const Proof& proof, const Callback& done);
    void KeepLinked(const std::string& providerId, const Callback& done);
    void FinishReauthentication(const Proof& proof, const Callback& done);

    bool RefuseWhenOffline(const Callback& done);
    /// Calls the server as the signed-in user; `next` gets the answer.
    void CallAsUser(nlohmann::json request, const Callback& done, std::function<void(const nlohmann::json&)> next);
    static std::optional<Session> SessionOf(const nlohmann::json& answer, const char* secretField,
                                            std::optional<Time> provedAt);
    void Keep(const Session& next, const Callback& done);
    /// Once the server has taken the device's secret, names it in a file of an earlier version, so that the secret
    /// goes to no other, and keeps the providers whose accounts the world holds linked to the user in place of those
    /// the device kept: a world restored from a backup made before a link lacks it, so that the game may link again.
    void TakeSignIn(const nlohmann::json& answer);
    /// The key of the sign-up under way, or a new one, stored before any try of it is sent: a game ended before the
    /// answer names its next try by the same key, and is answered the player that the first try made.
    void WithSignUpKey(const Callback& done, std::function<void(const std::string& key)> next);
    void ForgetSignUpKey();
    Session Current() const { return kept.Current(); }
    void Load();

    Platform& platform;
    ServerDatabase& server;
    KeptSession<Session> kept;
    /// Holds the key of the new player's sign-up under way, until its player is kept.
    const std::filesystem::path signUpFile;
};

}  // namespace bf::platform
