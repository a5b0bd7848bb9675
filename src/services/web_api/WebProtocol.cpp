/*
 * Serializes a request record, sends it over HTTP and hands the reply's text to the handler.
 * SendRequest uses ToHttp before the exchange and ReplyText after it; a failed exchange becomes
 * the JSON of a Response, so handlers have one format to decode. A record that cannot be
 * serialized is only logged: nothing is sent and the handler does not run.
 */
#include "services/web_api/WebProtocol.h"

#include "data/cloud/MainThreadDispatcher.h"
#include "platform/Platform.h"
#include "platform/http/Http.h"
#include "support/log/Log.h"
#include "support/text/Strings.h"

namespace bf::QUENTARO::WebProtocol {
namespace {

using platform::HttpRequest;
using platform::HttpResponse;

constexpr std::chrono::seconds kTimeout{30};

HttpRequest ToHttp(const std::string& host, const Request& request, const std::string& json, Headers headers) {
    // Serialize gives "{}" for a record without fields, so a GET for Health still carries a
    // request parameter in its address, while a POST carries it in the form body.
    const std::string field = json.empty() ? "" : "request=" + PercentEncode(json);
    HttpRequest http{.url = host + request.GetURI(), .timeout = kTimeout};
    if (request.GetMethod() == REQUEST_METHOD::POST) {
        http.formBody = field;
    } else if (!field.empty()) {
        http.url += "?" + field;
    }
    // insert keeps what is there, so a header of the request wins over one of the same name in
    // Cookie::Store.
    headers.insert(Cookie::Store.begin(), Cookie::Store.end());
    http.headers.assign(headers.begin(), headers.end());
    return http;
}

std::string ReplyText(const HttpResponse& response) {
    log::Info("[[ReceivedResponse]] {}", response.body);
    if (response.Succeeded()) return response.body;
    const bool connected = response.result == HttpResponse::Result::ProtocolError;
    log::Warn("[[AsyncProtocol]] ERROR {} | {}", response.error, connected ? "ProtocolError" : "ConnectionError");
    return ToJsonText(Response{Response::kNoReply, response.error});
}

}  // namespace

void WebProtocolManager::SendRequest(const std::string& host, const Request& request, ReplyHandler callback,
                                     const Headers& headers) {
    std::string json;
    try {
        json = request.Serialize();
    } catch (const std::exception& error) {
        return log::Error("[[SendRequest]] json serialize error : {}", error.what());
    }
    log::Info("[[SendRequest]] ( {} ) send! : {}", request.GetURI(), json);
    // Holds its own copy of the callback, because the reply may arrive after SendRequest has
    // returned.
    const auto deliver = [callback](const HttpResponse& response) {
        Owner::Process().Run(callback, ReplyText(response));
    };
    platform::Platform::Current().http->Send(ToHttp(host, request, json, headers),
                                             MainThreadDispatcher::Relay<HttpResponse>(Owner::Process(), deliver));
}

}  // namespace bf::QUENTARO::WebProtocol
