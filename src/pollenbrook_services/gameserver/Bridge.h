#pragma once

#include "pollenbrook_services/PollenbrookServices.h"
#include "pollenbrook_services/gameserver/Client.h"

namespace pollenbrook::gameserver {

/// Backs off by powers of two, as a client's retry configuration says. One serves one call.
class GameServerRetrySettings : public IRetrySettings {
public:
    explicit GameServerRetrySettings(RetryConfiguration configuration) : configuration(std::move(configuration)) {}
    int AttemptCount() const override { return configuration.MaxAttempts; }
    int GetNextRetryInterval() override;

private:
    Retry CreateNewRetry();

    RetryConfiguration configuration;
    std::vector<Retry> _history;
    std::minstd_rand random{std::random_device{}()};
};

/// Renews a session through the client's own refresh call.
class GameServerSessionRefreshProvider : public ISessionRefreshProvider {
public:
    explicit GameServerSessionRefreshProvider(Client client) : _client(std::move(client)) {}
    Task<> Refresh(SessionPtr session) override;

private:
    Client _client;
};

namespace Util {
void SetGameServerCommonParameters(RequestParameters& request, const Client& client, const CallOptions& options);
}

/// A request on its way, and the ways to make a call's result of its response.
template <class Response>
struct Sent {
    template <class Convert>
    auto Then(Convert convert) const {
        return response.Then([convert](const std::shared_ptr<Response>& arrived) { return convert(*arrived); });
    }

    operator Task<>() const {
        return Then([](const Response&) { return Done{}; });
    }

    /// A view of the result, or the result itself; null when there is none.
    template <class View>
    operator Task<Handle<View>>() const {
        return Then([](const Response& arrived) { return ViewOf<View>(arrived.Result); });
    }

    /// The converted result; null when there is none.
    template <class Target, class Source>
    Task<Handle<Target>> Converted(Target (*convert)(const Source&)) const {
        return Then([convert](const Response& arrived) {
            return arrived.Result ? std::make_shared<const Target>(convert(*arrived.Result)) : nullptr;
        });
    }

    /// A view that has its own answer to an absent result.
    template <class View>
    Task<Handle<View>> Always() const {
        return Then([](const Response& arrived) {
            if constexpr (std::derived_from<Response, IHashable>) {
                return std::make_shared<const View>(arrived.Result, arrived.Hash);
            } else {
                return std::make_shared<const View>(arrived.Result);
            }
        });
    }

    Task<std::shared_ptr<Response>> response;
};

/// Runs a request record, with the client's server and patience.
template <class Request>
Sent<typename Request::Response> Send(const Client& client, const CallOptions& options, Request request) {
    Util::SetGameServerCommonParameters(request, client, options);
    return {PollenbrookServices::Instance().ExecuteRequestAsync(request, options.Cancellation)};
}

}  // namespace pollenbrook::gameserver
