/*
 * Turns a call into the method, URI, headers and body that go on the wire. ParseRequest asks the
 * other functions for each part, and the URI grows in steps: relative path, path with query, then
 * server address in front. Nothing is kept between calls; the result depends on the call and on
 * the app info read at that moment. A part that cannot be built is reported by a throw.
 */
#include "pollenbrook_services/http/HttpRequestParser.h"

#include <fmt/core.h>
#include <utility>

#include "pollenbrook_services/PollenbrookAppInfo.h"
#include "support/text/Strings.h"

namespace pollenbrook::HttpRequestParser {
namespace {

const ServerCredentials& ServerOf(const HttpCall& call) {
    if (!call.ServerInfo) throw ArgumentMissingException("ServerInfo");
    return *call.ServerInfo;
}

std::string GetMethod(const HttpCall& call) {
    // A custom method that is present but empty still displaces the route's, and is then refused
    // below.
    std::string method = call.CustomMethod.value_or(call.route.method);
    if (method.empty()) throw ArgumentMissingException("HttpMethod", "Http Method is not specified in the request");
    PBSUtil::CheckHeader(method, {});
    return method;
}

HeaderList GetQueryValues(const HttpCall& call) {
    // Works on a copy, so the call stays as it was. Route::Query drops absent and empty custom
    // values just as it does the route's own.
    Route route = call.route;
    for (const auto& [name, value] : call.CustomQuery) route.Query(name, value);
    return route.query;
}

HeaderList GetCustomHeaders(const HttpCall& call) {
    HeaderList headers = IdentityHeaders(ServerOf(call));
    if (call.IsSessionRequest)
        headers.emplace_back("Authorization", "Bearer " + (call.Session ? call.Session->AuthToken : ""));
    // Lists are appended, not merged: a name set by both the route and the call appears twice, the
    // call's last.
    headers.insert(headers.end(), call.route.headers.begin(), call.route.headers.end());
    headers.insert(headers.end(), call.CustomHeaders.begin(), call.CustomHeaders.end());
    if (call.route.devOnly) {
        for (auto name : {"Request-Type", "Request-Type2", "Request-Type3"}) headers.emplace_back(name, "customDev");
    }
    // Runs last, so that it covers the headers from all the sources above.
    for (const auto& [name, value] : headers) PBSUtil::CheckHeader(name, value);
    return headers;
}

}  // namespace

std::string GetAppRelativePath(const HttpCall& call) {
    std::string path = call.route.RelativePath();
    // "//a/b/" becomes "//a/b" here and "a/b" below. For "///" nothing is found, npos + 1 wraps to
    // 0, and the path is emptied.
    path.erase(path.find_last_not_of('/') + 1);
    return path.erase(0, path.find_first_not_of('/'));
}

std::string GetPathAndQuery(const HttpCall& call) {
    std::string target = "/" + GetAppRelativePath(call);
    char separator = '?';
    for (const auto& [name, value] : GetQueryValues(call)) {
        // The exchange yields '?' once and '&' from then on: a=1 and b=2 give "?a=1&b=2", and no
        // pairs give no '?'.
        target +=
            fmt::format("{}{}={}", std::exchange(separator, '&'), bf::PercentEncode(name), bf::PercentEncode(value));
    }
    return target;
}

std::string GetRequestUri(const HttpCall& call) {
    const auto& server = ServerOf(call);
    return fmt::format("{}://{}:{}{}", server.Scheme, server.Host, server.Port, GetPathAndQuery(call));
}

PBSHttpRequestMessage ParseRequest(const HttpCall& call) {
    return {GetRequestUri(call), GetMethod(call), call.route.body, GetCustomHeaders(call)};
}

HeaderList IdentityHeaders(const ServerCredentials& server) {
    HeaderList headers{{"X-Serverkey", server.ServerKey},
                       {"X-Appkey", PollenbrookAppInfo::Instance().AppKey},
                       {"X-SDK-Version", PollenbrookAppInfo::SDKVersion}};
    std::erase_if(headers, [](const auto& header) { return header.second.empty(); });
    return headers;
}

}  // namespace pollenbrook::HttpRequestParser
