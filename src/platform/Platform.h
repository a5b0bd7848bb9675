#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Settings.h"

namespace bf::platform {

class Analytics;
class Database;
class Http;
class IdentityProvider;
class PreferenceFile;
class Prompts;
class ServerDatabase;
class ServerSignIn;
class Publisher;
class SignIn;
class Store;
class Worker;

using WallTime = std::chrono::system_clock::time_point;

struct PlatformOptions {
    /// Where everything is kept. When empty, nothing outlives the process.
    std::filesystem::path dataFolder;
    /// The JSON text of the remote configuration that ships with the game.
    std::string packagedRemoteConfig = "{}";
    /// Services use no threads and answer only in `Platform::Step`.
    bool stepped = false;
    /// Replaces the system clock.
    std::function<WallTime()> wallClock;
    /// Replaces the system browser.
    std::function<void(const std::string&)> browser;
    /// Makes the ids of new users repeatable.
    std::optional<uint64_t> userIdSeed;
};

/// The outside services of one running game. Each is an interface that starts out as its embedded
/// implementation and may be replaced or wrapped before the first scene loads.
class Platform {
    std::unique_ptr<Worker> storageWorker;
    std::unique_ptr<Worker> networkWorker;

public:
    /// Becomes the current platform. Throws when the data folder or its settings are unusable.
    explicit Platform(PlatformOptions options);
    ~Platform();

    /// The platform of the running game; outside a game, one that keeps nothing and shows nothing.
    static Platform& Current();

    /// Lets the services of a stepped platform answer, as if `elapsed` had passed.
    void Step(std::chrono::microseconds elapsed = {});

    const PlatformOptions options;
    Settings settings;
    /// The embedded services need no network, so only a simulated outage clears this.
    std::atomic<bool> reachable = true;

    std::unique_ptr<Prompts> prompts;
    std::unique_ptr<PreferenceFile> preferences;
    std::unique_ptr<Database> database;
    std::unique_ptr<IdentityProvider> identityProvider;
    std::unique_ptr<SignIn> signIn;
    std::unique_ptr<Http> http;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Publisher> publisher;
    std::unique_ptr<Store> store;

    /// A file of the data folder, or an empty path when nothing is kept.
    std::filesystem::path DataFile(const std::filesystem::path& name) const;
    /// Whether the shared server speaks a later version of the protocol than this game, which must be updated to
    /// reach it.
    bool OlderThanServer() const;

private:
    std::optional<std::string> UserIdSeed() const;
    /// Before a write to the shared server: a data folder removed meanwhile is made again, held and given back what it
    /// kept beside the record.
    void PutBackWhenRemoved();
    /// Once the record is back in a data folder made anew, or before a write to the shared server in one: the settings
    /// as they were read, the preferences and who is signed in.
    void PutBackBeside();
    /// The game server that the platform itself names, when the settings name none.
    static std::string HostServerUrl();
    /// The time page that the platform itself names, when the settings name none: that of the game server's world.
    static std::string HostTimePage();
    /// The database and sign-in of the shared server that the settings name.
    void OpenServer();
    void OpenHttp();
    /// Until the shared server has answered every call, when there is one.
    void WaitForServer();

    Platform* previous;
    /// The sign-in that says who the shared server's calls act for, when there is a server.
    ServerSignIn* serverSignIn = nullptr;
    /// Waited for in `Step`, when there is a server.
    ServerDatabase* serverDatabase = nullptr;
};

}  // namespace bf::platform
