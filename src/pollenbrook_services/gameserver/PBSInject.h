#pragma once

#include "pollenbrook_services/gameserver/Views.h"

namespace pollenbrook::gameserver {

#define PBS_UNWRAP(...) __VA_ARGS__

class Client;

/// The application's identity, as the client may ask for it.
class IPollenbrookServices {
public:
    virtual ~IPollenbrookServices() = default;
    virtual std::string AppKey() const = 0;
    virtual std::string AppVersion() const = 0;
    virtual std::string DeviceId() const = 0;
    virtual std::string Idfa() const = 0;
    virtual std::string SDKVersion() const = 0;
    virtual int GetPlayingTime() const = 0;
    virtual int GetLevel() const = 0;
};

class IGameServerSocketDiagnostics {
public:
    virtual ~IGameServerSocketDiagnostics() = default;
    virtual void RegisterSocketRequest(const std::string& uri) = 0;
    virtual void RegisterSocketResponse(const std::string& uri) = 0;
    virtual void RegisterSocketError(const std::string& uri, std::exception_ptr error) = 0;
};

/// Carries out the client's calls.
class IPBSMethodExecutor {
public:
    virtual ~IPBSMethodExecutor() = default;

#define CALL(Result, ClientName, Name, parameters, arguments) \
    virtual Task<Result> Name(const Client& client, PBS_UNWRAP parameters, const CallOptions& options) = 0;
#include "pollenbrook_services/gameserver/ClientCalls.inc"

    /// The client has no call for this one.
    virtual Task<Handle<ApiLeaderboardRecordList>> ListLeaderboardRecordsAsync(
        const Client& client, ISession session, std::string leaderboardId, List<std::string> ownerIds,
        std::optional<int64_t> expiry, int limit, Text cursor, const CallOptions& options) = 0;
};

/// Where the services library plugs into the client. Filled once, by `PollenbrookServices::Initialize`.
struct PBSInject {
    static inline IPollenbrookServices* Services = nullptr;
    static inline IPBSMethodExecutor* MethodExecutor = nullptr;
    static inline IGameServerSocketDiagnostics* SocketsDiagnostics = nullptr;
};

}  // namespace pollenbrook::gameserver
