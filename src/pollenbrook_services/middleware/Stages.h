#pragma once

#include "pollenbrook_services/http/PBSHttpClient.h"
#include "pollenbrook_services/middleware/EngineStaticCacheProvider.h"
#include "pollenbrook_services/middleware/MiddlewarePipeline.h"

namespace pollenbrook {

/// Logs every error and passes it on.
struct ErrorHandlingMiddleware : BaseMiddleware {
    Task<ResponsePtr> InvokeAsync(CallPtr call) override;
};

/// The same, but a refused status becomes the game-server client's own error.
struct GameServerErrorHandlingMiddleware : ErrorHandlingMiddleware {
    Task<ResponsePtr> InvokeAsync(CallPtr call) override;
};

/// Checks the record before it is sent and the response afterwards.
struct ValidationMiddleware : BaseMiddleware {
    Task<ResponsePtr> InvokeAsync(CallPtr call) override;
};

/// Repeats the rest of the chain after any failure, the caller's cancellation among them, as the retry settings say.
struct RetryMiddleware : BaseMiddleware {
    Task<ResponsePtr> InvokeAsync(CallPtr call) override;
};

/// Sends the entity tag of the last reply to a cached record, and answers a 304 from the cache.
class StaticCachingMiddleware : public BaseMiddleware {
public:
    explicit StaticCachingMiddleware(std::shared_ptr<IStaticCacheProvider> provider)
        : _cacheProvider(std::move(provider)) {}
    Task<ResponsePtr> InvokeAsync(CallPtr call) override;

private:
    std::shared_ptr<IStaticCacheProvider> _cacheProvider;
};

/// Lets a response take its fingerprint.
struct HashMiddleware : BaseMiddleware {
    Task<ResponsePtr> InvokeAsync(CallPtr call) override;
};

/// Parses the content and checks the status. A refused status outranks content that does not parse.
struct ResponseParseMiddleware : BaseMiddleware {
    Task<ResponsePtr> InvokeAsync(CallPtr call) override;
};

/// The last stage: encodes and sends.
class WebApiSendMiddleware : public BaseMiddleware {
public:
    explicit WebApiSendMiddleware(std::shared_ptr<IHttpClient> client) : _httpClient(std::move(client)) {}
    Task<ResponsePtr> InvokeAsync(CallPtr call) override;

private:
    std::shared_ptr<IHttpClient> _httpClient;
};

/// Renews a session that is about to expire. It is for a host's own pipeline: the standard one leaves that to the
/// caller.
struct SessionRefreshMiddleware : BaseMiddleware {
    Task<ResponsePtr> InvokeAsync(CallPtr call) override;
    static bool IsSessionRefreshRequired(const SessionPtr& session);
};

}  // namespace pollenbrook
