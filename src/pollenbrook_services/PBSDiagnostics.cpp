/*
 * Passes each kind of traffic, with its own counter and signal, to one shared template that counts
 * it and then raises the event. While `Enabled` is off neither happens, so the counters cover only
 * the time it was on.
 */
#include "pollenbrook_services/PBSDiagnostics.h"

namespace pollenbrook {
namespace {

// `Args` is deduced from the signal and from the arguments alike, so the two must match exactly;
// an argument of a merely convertible type does not compile.
template <class... Args>
void Register(std::atomic<int>& counter, const Signal<Args...>& event, const Args&... args) {
    if (!PBSDiagnostics::Instance().Enabled) return;
    // Counted before the event, so a subscriber that reads the counter finds its own event
    // included.
    ++counter;
    try {
        event(args...);
    } catch (...) {
        // Watching a call must never change its outcome.
    }
}

}  // namespace

PBSDiagnostics& PBSDiagnostics::Instance() {
    // Never deleted, so threads with traffic still running at exit can go on using it.
    static auto& instance = *new PBSDiagnostics;
    return instance;
}

void PBSDiagnostics::RegisterHttpRequest(const std::string& requestId, const PBSHttpRequestMessage& message) {
    Register(Instance().HttpRequestsCount, Instance().HttpRequestSent, requestId, message);
}

void PBSDiagnostics::RegisterHttpResponse(const std::string& requestId, const HttpResponseBase<>& response) {
    Register(Instance().HttpResponsesCount, Instance().HttpResponseReceived, requestId,
             DiagHttpResponseMessage{response.Message.StatusCode, response.Content});
}

void PBSDiagnostics::RegisterHttpError(const std::string& requestId, std::exception_ptr error) {
    Register(Instance().HttpErrorsCount, Instance().HttpErrorReceived, requestId, error);
}

void PBSDiagnostics::RegisterSocketRequest(const std::string& uri) {
    Register(Instance().SocketRequestsCount, Instance().SocketRequestSent, uri);
}

void PBSDiagnostics::RegisterSocketResponse(const std::string& uri) {
    Register(Instance().SocketResponsesCount, Instance().SocketResponseReceived, uri);
}

void PBSDiagnostics::RegisterSocketError(const std::string& uri, std::exception_ptr error) {
    Register(Instance().SocketErrorsCount, Instance().SocketErrorReceived, uri, error);
}

}  // namespace pollenbrook
