#pragma once

#include <atomic>

#include "pollenbrook_services/async/Signal.h"
#include "pollenbrook_services/http/HttpRequestParser.h"

namespace pollenbrook {

struct DiagHttpResponseMessage {
    int Code = 0;
    std::string Content;
};

/// Counts the traffic and reports it to a host's debugging screen, once switched on. Events come on the thread of the
/// traffic, with a request's id or a socket's address first; an exception in a subscriber is dropped.
class PBSDiagnostics {
public:
    static PBSDiagnostics& Instance();

    static void RegisterHttpRequest(const std::string& requestId, const PBSHttpRequestMessage& message);
    static void RegisterHttpResponse(const std::string& requestId, const HttpResponseBase<>& response);
    static void RegisterHttpError(const std::string& requestId, std::exception_ptr error);
    static void RegisterSocketRequest(const std::string& uri);
    static void RegisterSocketResponse(const std::string& uri);
    static void RegisterSocketError(const std::string& uri, std::exception_ptr error);

    std::atomic<bool> Enabled = false;
    std::atomic<int> HttpRequestsCount = 0, HttpResponsesCount = 0, HttpErrorsCount = 0;
    std::atomic<int> SocketRequestsCount = 0, SocketResponsesCount = 0, SocketErrorsCount = 0;

    Signal<std::string, PBSHttpRequestMessage> HttpRequestSent;
    Signal<std::string, DiagHttpResponseMessage> HttpResponseReceived;
    Signal<std::string, std::exception_ptr> HttpErrorReceived;
    Signal<std::string> SocketRequestSent;
    Signal<std::string> SocketResponseReceived;
    Signal<std::string, std::exception_ptr> SocketErrorReceived;
};

}  // namespace pollenbrook
