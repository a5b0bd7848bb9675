#include "pollenbrook_services/middleware/Stages.h"

#include <fmt/format.h>

#include <boost/beast/http/status.hpp>
#include <regex>

#include "pollenbrook_services/PBSDiagnostics.h"
#include "pollenbrook_services/PollenbrookAppInfo.h"
#include "pollenbrook_services/gameserver/ClientRecords.h"
#include "support/collections/Lists.h"
#include "support/text/Strings.h"

namespace pollenbrook {
namespace {

constexpr const char* kMask = "********";
constexpr int kNotModified = 304;

std::string LoggableUri(const std::string& uri) {
    static const std::regex secretQuery("([?&](token|app_key)=)[^&]*");
    const std::string appKey = bf::PercentEncode(PollenbrookAppInfo::Instance().AppKey);
    return std::regex_replace(bf::ReplaceAll(uri, appKey, kMask), secretQuery, fmt::format("$1{}", kMask));
}

std::string LoggableHeaders(const HeaderList& headers) {
    constexpr std::string_view kSecret[] = {"x-serverkey", "x-appkey", "authorization"};
    Strings pairs;
    for (const auto& [name, value] : headers) {
        pairs.push_back(fmt::format("[{}, {}]", name, bf::Contains(kSecret, bf::ToLower(name)) ? kMask : value));
    }
    return fmt::format("{}", fmt::join(pairs, ", "));
}

/// "OK", "NotModified", or the number of a status without a name.
std::string StatusName(int code) {
    namespace http = boost::beast::http;
    const auto status = http::int_to_status(code);
    return status == http::status::unknown ? std::to_string(code)
                                           : bf::ReplaceAll(http::obsolete_reason(status), " ", "");
}

}  // namespace

Task<ResponsePtr> ErrorHandlingMiddleware::InvokeAsync(CallPtr call) {
    try {
        co_return co_await InvokeNextAsync(call);
    } catch (...) {
        Logger().LogException(std::current_exception());
        throw;
    }
}

Task<ResponsePtr> GameServerErrorHandlingMiddleware::InvokeAsync(CallPtr call) {
    try {
        co_return co_await ErrorHandlingMiddleware::InvokeAsync(call);
    } catch (const ApiResponseException& error) {
        throw gameserver::ApiError(error.StatusCode, error.Contents, -1);
    }
}

Task<ResponsePtr> ValidationMiddleware::InvokeAsync(CallPtr call) {
    if (!call->ServerInfo) throw ArgumentMissingException("ServerInfo", "ServerInfo is not set in request!");
    call->route.ValidateRequest();
    auto response = co_await InvokeNextAsync(call);
    call->route.ValidateResponse(*response);
    co_return response;
}

Task<ResponsePtr> RetryMiddleware::InvokeAsync(CallPtr call) {
    const auto settings = call->RetrySettings;
    std::vector<std::exception_ptr> errors;
    while (true) {
        try {
            co_return co_await InvokeNextAsync(call);
        } catch (...) {
            if (!settings) throw;
            errors.push_back(std::current_exception());
        }
        if (bf::Count(errors) >= settings->AttemptCount()) break;
        // The record's cancellation leaves the wait whole: each attempt after it fails at once, sending nothing.
        co_await Delay(Duration(settings->GetNextRetryInterval()));
    }
    const RetryExceededException exceeded(std::move(errors));
    Logger().LogError(exceeded.ToString());
    throw exceeded;
}

Task<ResponsePtr> StaticCachingMiddleware::InvokeAsync(CallPtr call) {
    if (!call->route.cachePersists) co_return co_await InvokeNextAsync(call);

    // On a copy, so that a retry does not send the tag twice.
    const auto conditional = std::make_shared<HttpCall>(std::as_const(*call));
    if (const auto tag = _cacheProvider->GetETag(*call)) conditional->AddCustomHeader("If-None-Match", *tag);
    auto response = co_await InvokeNextAsync(conditional);

    if (response->Message.StatusCode == kNotModified) {
        if (const auto cached = _cacheProvider->GetCachedValue(*call))
            response->FillFromJSON(*cached, call->JsonSerializerSettings);
    } else if (response->Message.GetETag()) {
        _cacheProvider->SaveToCache(*call, *response, *call->route.cachePersists);
    } else {
        Logger().LogError(bf::ReplaceAll(FullName(typeid(*response)), "pollenbrook::", "") + ": No ETag");
    }
    co_return response;
}

Task<ResponsePtr> HashMiddleware::InvokeAsync(CallPtr call) {
    auto response = co_await InvokeNextAsync(call);
    if (auto* hashable = dynamic_cast<ICalcHashable*>(response.get())) hashable->CalculateHash();
    co_return response;
}

Task<ResponsePtr> ResponseParseMiddleware::InvokeAsync(CallPtr call) {
    auto response = co_await InvokeNextAsync(call);
    std::exception_ptr failure;
    try {
        response->DeconstructMessage(call->JsonSerializerSettings);
    } catch (...) {
        failure = std::current_exception();
    }

    const HttpReply& reply = response->Message;
    Logger().LogDebug(fmt::format("{{{0}}} RECEIVED MESSAGE: ({1}) {2}", call->RequestId, StatusName(reply.StatusCode),
                                  response->HoldsCredentials() ? kMask : response->Content));
    PBSDiagnostics::RegisterHttpResponse(call->RequestId, *response);
    if (!call->route.IsValidHttpResponseCode(reply.StatusCode)) {
        failure = std::make_exception_ptr(ApiResponseException(reply.StatusCode, reply.Reason, response->Content));
        PBSDiagnostics::RegisterHttpError(call->RequestId, failure);
    }
    if (failure) std::rethrow_exception(failure);
    co_return response;
}

Task<ResponsePtr> WebApiSendMiddleware::InvokeAsync(CallPtr call) {
    const auto message = HttpRequestParser::ParseRequest(*call);
    const std::string body = !message.Body ? "No body" : call->route.secret ? kMask : *message.Body;
    Logger().LogDebug(fmt::format("{{{}}} SENDING MESSAGE: {} {}\n{}\nHeaders: {}", call->RequestId, message.Method,
                                  LoggableUri(message.RequestUri), body, LoggableHeaders(message.Headers)));
    PBSDiagnostics::RegisterHttpRequest(call->RequestId, message);

    const auto sending = _httpClient->SendAsync(message, call->Timeout, call->CancellationToken);
    auto response = call->NewResponse();
    response->Message = co_await sending;
    co_return response;
}

Task<ResponsePtr> SessionRefreshMiddleware::InvokeAsync(CallPtr call) {
    if (IsSessionRefreshRequired(call->Session)) co_await call->RefreshSession();
    co_return co_await InvokeNextAsync(call);
}

bool SessionRefreshMiddleware::IsSessionRefreshRequired(const SessionPtr& session) {
    return session && !session->RefreshToken.empty() && session->WillExpire(UtcNow().AddMinutes(5));
}

}  // namespace pollenbrook
