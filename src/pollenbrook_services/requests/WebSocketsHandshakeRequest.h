#pragma once

#include "pollenbrook_services/http/HttpRequest.h"

namespace pollenbrook {

struct WebSocketsHandshakeResponse : HttpResponseBase<> {
    void DeconstructMessage(const JsonSerializerSettings&) override {
        SecWebSocketAccept = Message.GetCustomHeader("sec-websocket-accept");
    }
    Text SecWebSocketAccept;
};

/// The realtime socket's opening handshake as an ordinary request, by which a host can check that the upgrade works.
struct WebSocketsHandshakeRequest : HttpRequestBase<WebSocketsHandshakeResponse> {
    static constexpr const char* WEBSOCKET_GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

    WebSocketsHandshakeRequest(const pollenbrook::Session& session, std::string langTag, bool appearOnline)
        : LangTag(std::move(langTag)), AppearOnline(appearOnline), Token(session.AuthToken) {}
    Route Declare() const;

    std::string LangTag;
    bool AppearOnline;
    std::string Token;
    std::string SecWebSocketKey = PBSUtil::EncodeBase64(PBSUtil::RandomBytes(16));
};

}  // namespace pollenbrook
