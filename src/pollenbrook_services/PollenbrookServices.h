#pragma once

#include "pollenbrook_services/PBSDiagnostics.h"
#include "pollenbrook_services/gameserver/PBSInject.h"
#include "pollenbrook_services/middleware/MiddlewarePipeline.h"

namespace pollenbrook {

struct PollenbrookServicesConfig {
    /// Required.
    std::string AppKey;
    /// Empty: the application's own.
    std::string AppVersion;
    /// Empty: one derived from this machine's id.
    std::string DeviceId;
    /// The advertising identifier; empty or all zeros for none.
    std::string Idfa;
    std::function<int()> GetLevel;
    std::function<int()> GetPlayingTime;
    std::shared_ptr<ILogger> Logger;
    /// Where the application keeps its data, and the library its cache. Empty: the default data folder.
    std::string DataFolder;
    /// A PEM file to trust in place of the system's authorities, for a private server.
    std::string TrustedCertificates;
};

/// The library's one entry. Initialise it once, on the main thread; from then on any thread may run request records
/// through it, and the game-server client's calls are carried out by it.
class PollenbrookServices : public gameserver::IPollenbrookServices {
public:
    static PollenbrookServices& Instance();

    /// Does nothing after the first success.
    void Initialize(const PollenbrookServicesConfig& config);

    template <class Request>
    Task<std::shared_ptr<typename Request::Response>> ExecuteRequestAsync(const Request& request,
                                                                          CancellationToken cancellation = {}) {
        return Attempt([&] { return Execute(std::make_shared<HttpCall>(request), cancellation); })
            .Then([](const ResponsePtr& response) {
                return std::static_pointer_cast<typename Request::Response>(response);
            });
    }

    /// Changes only the key that this object reports; requests keep the one given at initialisation.
    void ChangeAppKey(std::string key);
    std::string GetRequiredAppKey() const;

    std::string AppKey() const override;
    std::string AppVersion() const override;
    std::string DeviceId() const override;
    std::string Idfa() const override;
    std::string SDKVersion() const override;
    int GetPlayingTime() const override;
    int GetLevel() const override;

    PBSDiagnostics& Diagnostics() const { return PBSDiagnostics::Instance(); }

    /// Raised with the error of each failed call, before its caller gets it.
    Signal<std::exception_ptr> OnRequestException;

private:
    void ConfigurePipeline(const PollenbrookServicesConfig& config);
    Task<ResponsePtr> Execute(CallPtr call, CancellationToken cancellation);

    MiddlewarePipeline _middlewarePipeline;
    std::atomic<bool> _initialized = false;
    mutable std::mutex appKeyMutex;
    std::string appKey;
};

}  // namespace pollenbrook
