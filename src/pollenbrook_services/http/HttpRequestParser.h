#pragma once

#include "pollenbrook_services/http/HttpRequest.h"

namespace pollenbrook {

/// The wire form of one attempt. The body is the plain text; it is compressed as it is sent.
struct PBSHttpRequestMessage {
    std::string RequestUri;
    std::string Method;
    Text Body;
    HeaderList Headers;
};

/// The one encoder of all request records.
namespace HttpRequestParser {

/// Without slashes at its ends.
std::string GetAppRelativePath(const HttpCall& call);
/// From the first slash on.
std::string GetPathAndQuery(const HttpCall& call);
std::string GetRequestUri(const HttpCall& call);
/// Throws on a method or header that could change the meaning of the message.
PBSHttpRequestMessage ParseRequest(const HttpCall& call);

/// The three headers by which every request and the socket name the application; one without a value is left out.
HeaderList IdentityHeaders(const ServerCredentials& server);

}  // namespace HttpRequestParser
}  // namespace pollenbrook
