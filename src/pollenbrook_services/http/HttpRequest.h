#pragma once

#include "pollenbrook_services/Session.h"
#include "pollenbrook_services/async/Timers.h"
#include "pollenbrook_services/http/Route.h"

namespace pollenbrook {

struct ServerCredentials {
    std::string Scheme;
    std::string Host;
    int Port = 0;
    std::string ServerKey;
};

class IRetrySettings {
public:
    virtual ~IRetrySettings() = default;
    /// The most attempts in all, the first included.
    virtual int AttemptCount() const = 0;
    /// Milliseconds to wait; each call stands for one more retry.
    virtual int GetNextRetryInterval() = 0;
};

using QueryMap = std::vector<std::pair<std::string, JsonValue>>;

/// What every request carries besides its own values: where it goes, for whom, and how patiently.
class RequestParameters {
public:
    void SetServerInfo(std::string scheme, std::string host, int port, std::string serverKey);
    void AddCustomHeader(std::string name, std::string value) {
        CustomHeaders.emplace_back(std::move(name), std::move(value));
    }
    /// Has the refresh provider renew the session.
    Task<> RefreshSession() const;

    std::optional<ServerCredentials> ServerInfo;
    pollenbrook::CancellationToken CancellationToken;
    /// None: one attempt.
    std::shared_ptr<IRetrySettings> RetrySettings;
    /// Of one attempt; an infinite one sets no limit.
    Duration Timeout = std::chrono::seconds(15);
    std::shared_ptr<ISessionRefreshProvider> SessionRefreshProvider;
    HeaderList CustomHeaders;
    /// Replaces the declared method.
    Text CustomMethod;
    QueryMap CustomQuery;
    /// For reading the response.
    pollenbrook::JsonSerializerSettings JsonSerializerSettings;
    /// Labels the log lines and diagnostics of all attempts.
    std::string RequestId = NewRequestId();
    /// A session record sends a bearer token, even without a session.
    bool IsSessionRequest = false;
    SessionPtr Session;

private:
    static std::string NewRequestId();
};

/// The base of a request record, which is an aggregate of its values with a `Route Declare() const`:
/// `GetCustomGameConfigRequest<>{{}, "lives_config"}`.
template <class T = HttpResponseBase<>>
struct HttpRequestBase : RequestParameters {
    using Response = T;
    HttpRequestBase() {}
};

/// The base of a record sent for a signed-in player, whose session comes first: `JoinGroupRequest{session, "g1"}`.
template <class T = HttpResponseBase<>>
struct HttpSessionRequest : HttpRequestBase<T> {
    HttpSessionRequest(SessionPtr session) {
        this->IsSessionRequest = true;
        this->Session = std::move(session);
    }
};

/// A free-form call, as its caller describes it.
struct CustomHttpRequestModel {
    std::string Method;
    std::string RelativePath;
    HeaderList Headers;
    QueryMap Query;
    JsonValue Body;
};

template <class T = void>
struct CustomHttpSessionRequest : HttpSessionRequest<HttpResponseBase<T>> {
    CustomHttpSessionRequest(SessionPtr session, const CustomHttpRequestModel& model)
        : HttpSessionRequest<HttpResponseBase<T>>(std::move(session)),
          RelativePath(model.RelativePath),
          Body(model.Body) {
        this->CustomMethod = model.Method;
        this->CustomHeaders = model.Headers;
        this->CustomQuery = model.Query;
    }
    Route Declare() const { return Route::Verbatim({}, RelativePath).Body(Body).DevOnly().Secret(); }

    std::string RelativePath;
    JsonValue Body;
};

/// One request on its way through the pipeline, whatever its record type was.
struct HttpCall : RequestParameters {
    template <class Request>
    explicit HttpCall(const Request& request)
        : RequestParameters(request),
          route(request.Declare()),
          NewResponse(
              []() -> std::shared_ptr<HttpResponseBase<>> { return std::make_shared<typename Request::Response>(); }) {}

    Route route;
    std::shared_ptr<HttpResponseBase<>> (*NewResponse)();
};

}  // namespace pollenbrook
