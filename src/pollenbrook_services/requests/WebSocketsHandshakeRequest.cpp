/*
 * Builds the upgrade request and checks that the answer's accept header matches the key that was
 * sent.
 */
#include "pollenbrook_services/requests/WebSocketsHandshakeRequest.h"

namespace pollenbrook {

Route WebSocketsHandshakeRequest::Declare() const {
    // The expected value is computed now and captured by copy, so the check does not depend on the
    // request still existing.
    auto checkAccept = [expected = PBSUtil::EncodeBase64(PBSUtil::Sha1(SecWebSocketKey + WEBSOCKET_GUID))](
                           const HttpResponseBase<>& response) {
        const Text& actual = dynamic_cast<const WebSocketsHandshakeResponse&>(response).SecWebSocketAccept;
        // A missing header compares unequal and so throws, too.
        if (actual == expected) return;
        throw PBSException("Invalid Sec-WebSocket-Accept header. Expected: " + expected +
                           ", Actual: " + actual.value_or(""));
    };
    return HttpGet("ws")
        .Query("lang", LangTag)
        .Query("status", AppearOnline)
        .Query("token", Token)
        .Header("Upgrade", "websocket")
        .Header("Connection", "Upgrade")
        .Header("Sec-WebSocket-Key", SecWebSocketKey)
        .Header("Sec-WebSocket-Version", "13")
        .Expect(101, checkAccept);
}

}  // namespace pollenbrook
