/*
 * Sets the library up and runs every request through one middleware pipeline. `Initialize` hands
 * this object to the game-server client, stores the host's details, creates the pause handler and
 * builds the pipeline, and only then lets `Execute` through. Errors pass `OnRequestException` on
 * their way to the caller. The reported app key lives here under a mutex, while the other details
 * are read from `PollenbrookAppInfo`.
 */
#include "pollenbrook_services/PollenbrookServices.h"

#include <fstream>

#include "platform/device/DataFolder.h"
#include "platform/device/Device.h"
#include "pollenbrook_services/EngineEventsHandler.h"
#include "pollenbrook_services/PollenbrookAppInfo.h"
#include "pollenbrook_services/gameserver/GameServerMethodExecutor.h"
#include "pollenbrook_services/middleware/Stages.h"

namespace pollenbrook {

namespace {

constexpr std::string_view kNoIdfa = "00000000-0000-0000-0000-000000000000";

// Lets the game-server client report through an interface, by forwarding its virtual calls to the
// static functions of `PBSDiagnostics`.
struct GameServerSocketDiagnostics : gameserver::IGameServerSocketDiagnostics {
    void RegisterSocketRequest(const std::string& uri) override { PBSDiagnostics::RegisterSocketRequest(uri); }
    void RegisterSocketResponse(const std::string& uri) override { PBSDiagnostics::RegisterSocketResponse(uri); }
    void RegisterSocketError(const std::string& uri, std::exception_ptr error) override {
        PBSDiagnostics::RegisterSocketError(uri, error);
    }
};

/// The machine's own id is not for sending, so it is digested with the app's key.
std::string DerivedDeviceId(const std::string& appKey) {
    std::string machineId;
    // `>>` stops at white space, so the line break at the end of the file does not enter the
    // digest.
    std::ifstream("/etc/machine-id") >> machineId;
    return PBSUtil::CalculateHash(appKey + machineId);
}

}  // namespace

PollenbrookServices& PollenbrookServices::Instance() {
    static auto& instance = *new PollenbrookServices;
    return instance;
}

void PollenbrookServices::Initialize(const PollenbrookServicesConfig& config) {
    if (_initialized) return;
    // Thrown before anything is stored, so a call without a key changes nothing and can be
    // repeated with one.
    if (config.AppKey.empty()) throw ArgumentMissingException("AppKey");
    // From here on the logger is never null, neither for the warning below nor in
    // `PollenbrookAppInfo`.
    const auto logger = config.Logger ? config.Logger : std::make_shared<NullLogger>();
    if (config.Idfa.empty()) logger->LogWarning("Idfa not specified.");

    // Static because `PBSInject` holds its address after this call returns.
    static GameServerSocketDiagnostics socketDiagnostics;
    gameserver::PBSInject::Services = this;
    gameserver::PBSInject::MethodExecutor = &gameserver::GameServerMethodExecutor::Instance();
    gameserver::PBSInject::SocketsDiagnostics = &socketDiagnostics;

    ChangeAppKey(config.AppKey);
    PollenbrookAppInfo::Instance().SetAppInfo(
        config.AppKey, config.AppVersion.empty() ? bf::platform::Device::AppVersion() : config.AppVersion,
        config.DeviceId.empty() ? DerivedDeviceId(config.AppKey) : config.DeviceId,
        config.Idfa == kNoIdfa ? "" : config.Idfa, config.GetLevel, config.GetPlayingTime, logger);
    // Must come before `ConfigurePipeline`, which subscribes to the handler's `AppPause`.
    EngineEventsHandler::CreateIfRequired();
    ConfigurePipeline(config);
    // Set last, so a thread that sees it true in `Execute` also finds the details and the pipeline
    // complete.
    _initialized = true;
}

void PollenbrookServices::ConfigurePipeline(const PollenbrookServicesConfig& config) {
    auto cache = std::make_shared<EngineStaticCacheProvider>(
        config.DataFolder.empty() ? bf::platform::DefaultDataFolder().string() : config.DataFolder);
    // The subscription and the caching stage share ownership of one cache, so what is saved at a
    // pause is what the requests have filled.
    EngineEventsHandler::Instance()->AppPause.Add(bf::Owner::Process(), [cache] { cache->SavePersistentCache(); });

    // The order of the stages matters: error handling goes in first and the HTTP sender last, with
    // retrying, caching and hashing between them.
    _middlewarePipeline.AddMiddleWare(std::make_unique<GameServerErrorHandlingMiddleware>())
        .AddMiddleware(std::make_unique<ValidationMiddleware>())
        .AddMiddleware(std::make_unique<RetryMiddleware>())
        .AddMiddleware(std::make_unique<StaticCachingMiddleware>(cache))
        .AddMiddleware(std::make_unique<HashMiddleware>())
        .AddMiddleware(std::make_unique<ResponseParseMiddleware>())
        .AddMiddleware(
            std::make_unique<WebApiSendMiddleware>(std::make_shared<PBSHttpClient>(config.TrustedCertificates)));
}

Task<ResponsePtr> PollenbrookServices::Execute(CallPtr call, CancellationToken cancellation) {
    // Stands outside the `try`, so a call made too early does not raise `OnRequestException`.
    if (!_initialized) throw InvalidOperationException("PollenbrookServices are not initialized!");
    call->CancellationToken = cancellation;
    try {
        // The `co_await` has to be inside the `try`: a task handed on without awaiting it would
        // fail later, past the `catch`.
        co_return co_await _middlewarePipeline.Run(call);
    } catch (...) {
        OnRequestException(std::current_exception());
        // Rethrows the same exception, so the caller can still catch it by its own type.
        throw;
    }
}

void PollenbrookServices::ChangeAppKey(std::string key) {
    std::lock_guard lock(appKeyMutex);
    appKey = std::move(key);
}

std::string PollenbrookServices::AppKey() const {
    std::lock_guard lock(appKeyMutex);
    // The copy is made under the lock. A reference would let the caller read the string while
    // `ChangeAppKey` replaces it.
    return appKey;
}

// `AppKey()` gives a temporary and `Required` a reference to it; returning by value copies the
// text before the temporary ends.
std::string PollenbrookServices::GetRequiredAppKey() const { return PollenbrookAppInfo::Required(AppKey()); }
// No lock is needed here or in the getters below, as these details do not change after
// `Initialize`.
std::string PollenbrookServices::AppVersion() const { return PollenbrookAppInfo::Instance().AppVersion; }
std::string PollenbrookServices::DeviceId() const { return PollenbrookAppInfo::Instance().DeviceId; }
std::string PollenbrookServices::Idfa() const { return PollenbrookAppInfo::Instance().Idfa; }
std::string PollenbrookServices::SDKVersion() const { return PollenbrookAppInfo::SDKVersion; }
int PollenbrookServices::GetPlayingTime() const { return PollenbrookAppInfo::Instance().GetPlayingTime(); }
int PollenbrookServices::GetLevel() const { return PollenbrookAppInfo::Instance().GetLevel(); }

}  // namespace pollenbrook
