#include "platform/Platform.h"

#include "platform/Files.h"
#include "platform/Prompts.h"
#include "platform/Worker.h"
#include "platform/database/ServerDatabase.h"
#include "platform/database/ServerTransport.h"
#include "platform/database/SqliteDatabase.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Preferences.h"
#include "platform/http/Http.h"
#include "platform/publisher/AnalyticsFile.h"
#include "platform/publisher/HousePublisher.h"
#include "platform/sign_in/AccountPicker.h"
#include "platform/sign_in/LocalSignIn.h"
#include "platform/sign_in/ServerSignIn.h"
#include "platform/store/FreeStore.h"
#include "support/log/Log.h"

namespace bf::platform {
namespace {

/// Enough that one slow web request does not hold up the next.
constexpr int kNetworkThreads = 3;

Platform* current = nullptr;

/// In the data folder.
constexpr const char* kSettingsName = "settings.json";

}  // namespace

Platform::Platform(PlatformOptions platformOptions)
    : storageWorker(std::make_unique<Worker>(platformOptions.stepped ? 0 : 1)),
      networkWorker(std::make_unique<Worker>(platformOptions.stepped ? 0 : kNetworkThreads)),
      options(std::move(platformOptions)),
      previous(current) {
    if (!options.dataFolder.empty()) {
        MakePrivateFolder(options.dataFolder);
        settings = Settings::Load(DataFile(kSettingsName));
        // Named from the data folder, as the database file is, so that the game trusts the same authorities from
        // whichever folder it is started in.
        if (!settings.certificateFile.empty()) settings.certificateFile = DataFile(settings.certificateFile).string();
        if (settings.serverUrl.empty()) settings.serverUrl = HostServerUrl();
        if (settings.timePage.empty()) settings.timePage = HostTimePage();
    }
    prompts = std::make_unique<Prompts>();
    preferences = std::make_unique<PreferenceFile>(DataFile(PreferenceFile::kName));
    identityProvider = std::make_unique<AccountPicker>(*this, *storageWorker);
    if (settings.serverUrl.empty()) {
        auto embedded = std::make_unique<SqliteDatabase>(DataFile(settings.databaseFile), *storageWorker);
        auto localSignIn = std::make_unique<LocalSignIn>(*this, *storageWorker, UserIdSeed());
        embedded->WhenRemoved([folder = options.dataFolder] { DataFolderLock::HoldAgain(folder); });
        embedded->WhenPutBack([this] { PutBackBeside(); });
        // A preference that a full disk kept out goes along with the next save, which may find room.
        embedded->WhenWriting([this] { preferences->KeepUnsaved(); });
        embedded->JoinsAs([this] {
            const std::optional<User> user = signIn->CurrentUser();
            return user ? user->id : std::string();
        });
        database = std::move(embedded);
        signIn = std::move(localSignIn);
    } else {
        OpenServer();
    }
    OpenHttp();
    analytics = std::make_unique<AnalyticsFile>(DataFile("analytics.jsonl"));
    publisher = std::make_unique<HousePublisher>(*this);
    store = std::make_unique<FreeStore>(*this);
    current = this;
}

void Platform::OpenServer() {
    auto server = std::make_unique<ServerDatabase>(settings.serverUrl, MakeWebSocketTransport(settings.certificateFile),
                                                   [this] { return serverSignIn->Caller(); });
    auto serverAccounts = std::make_unique<ServerSignIn>(*this, *server);
    serverSignIn = serverAccounts.get();
    serverDatabase = server.get();
    server->WhenWriting([this] {
        PutBackWhenRemoved();
        preferences->KeepUnsaved();
    });
    database = std::move(server);
    signIn = std::move(serverAccounts);
}

Platform::~Platform() {
    http->CancelAll();
    networkWorker->Finish();
    storageWorker->Finish();
    const bool onServer = serverDatabase != nullptr;
    // The server's thread finishes its calls, which may ask the sign-in who they act for.
    database.reset();
    // Without it, a game that ends before its next save would leave no trace of who plays in that world here.
    try {
        if (onServer) PutBackWhenRemoved();
    } catch (const std::exception& error) {
        log::Warn("the data folder could not be put back: {}", error.what());
    }
    current = previous;
}

Platform& Platform::Current() {
    if (!current) {
        PlatformOptions transient;
        transient.stepped = true;
        transient.browser = [](const std::string&) {};
        // Never destroyed, so that it also serves the destructors that run at exit.
        new Platform(std::move(transient));
    }
    return *current;
}

void Platform::Step(std::chrono::microseconds elapsed) {
    networkWorker->Step(elapsed);
    if (options.stepped) WaitForServer();
    storageWorker->Step(elapsed);
}

std::filesystem::path Platform::DataFile(const std::filesystem::path& name) const {
    return options.dataFolder.empty() ? std::filesystem::path() : options.dataFolder / name;
}

bool Platform::OlderThanServer() const { return serverDatabase && serverDatabase->OlderThanServer(); }

/// On a shared server the record is not in the data folder, so only the folder itself tells that it was removed.
void Platform::PutBackWhenRemoved() {
    if (options.dataFolder.empty()) return;
    std::error_code unseen;
    const bool stood = std::filesystem::exists(options.dataFolder, unseen);
    if (!DataFolderLock::HoldAgain(options.dataFolder) && stood) return;
    MakePrivateFolder(options.dataFolder);
    log::Warn("The data folder was removed while the game ran, and is back at {}", options.dataFolder.string());
    PutBackBeside();
}

/// A data folder made anew gets back what the game read from it and holds still, as it was read, where nothing has
/// written it again meanwhile; never a file that the game did not read.
void Platform::PutBackBeside() {
    const std::filesystem::path settingsFile = DataFile(kSettingsName);
    std::error_code unseen;
    try {
        if (settings.asRead && !std::filesystem::exists(settingsFile, unseen))
            WriteFileAtomically(settingsFile, *settings.asRead);
    } catch (const std::exception& error) {
        log::Warn("the settings could not be put back: {}", error.what());
    }
    preferences->KeepAgain();
    signIn->KeepAgain();
}

/// Games that share a database must get different users even from the same seed.
std::optional<std::string> Platform::UserIdSeed() const {
    if (!options.userIdSeed) return std::nullopt;
    const bool shared = settings.databaseFile != Settings().databaseFile;
    return std::to_string(*options.userIdSeed) + (shared ? std::filesystem::absolute(options.dataFolder).string() : "");
}

}  // namespace bf::platform
