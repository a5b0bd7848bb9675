#pragma once

#include "pollenbrook_services/http/HttpRequest.h"
#include "pollenbrook_services/logging/Logger.h"

namespace pollenbrook {

using CallPtr = std::shared_ptr<HttpCall>;
using ResponsePtr = std::shared_ptr<HttpResponseBase<>>;

/// One stage of the pipeline. It holds nothing of any one call, so that calls pass through it side by side.
class BaseMiddleware {
public:
    virtual ~BaseMiddleware() = default;
    virtual Task<ResponsePtr> InvokeAsync(CallPtr call) = 0;

    /// Sets the stage that follows, and returns it.
    BaseMiddleware& AddMiddleware(std::unique_ptr<BaseMiddleware> next) { return *(NextMiddleware = std::move(next)); }

protected:
    Task<ResponsePtr> InvokeNextAsync(CallPtr call) { return NextMiddleware->InvokeAsync(std::move(call)); }
    ServiceLogger Logger() const { return LoggerFactory::GetServiceLogger(typeid(*this)); }

private:
    std::unique_ptr<BaseMiddleware> NextMiddleware;
};

/// The chain of stages that every HTTP call goes down, and its response comes back up.
class MiddlewarePipeline {
public:
    BaseMiddleware& AddMiddleWare(std::unique_ptr<BaseMiddleware> stage) {
        _lastMiddleware = _lastMiddleware ? &_lastMiddleware->AddMiddleware(std::move(stage))
                                          : (_firstMiddleware = std::move(stage)).get();
        return *_lastMiddleware;
    }

    Task<ResponsePtr> Run(CallPtr call) const { return _firstMiddleware->InvokeAsync(std::move(call)); }

private:
    std::unique_ptr<BaseMiddleware> _firstMiddleware;
    BaseMiddleware* _lastMiddleware = nullptr;
};

}  // namespace pollenbrook
