/*
 * Sends requests through CurlHttp to a server on this machine and checks which Result comes back
 * for each kind of failure. Send builds a new Worker and CurlHttp for each request, so within a
 * test the loopback server is what lasts from one call to the next.
 */
#include <gtest/gtest.h>

#include "platform/Answers.h"
#include "platform/ScratchFolder.h"
#include "platform/Worker.h"
#include "platform/http/CurlHttp.h"
#include "platform/http/LoopbackServer.h"

namespace bf::platform {
namespace {

using Result = HttpResponse::Result;

HttpResponse Send(HttpRequest request, const std::string& certificateFile = "") {
    Worker worker(1);
    CurlHttp http(worker, certificateFile);
    return test::Await<HttpResponse>(http, &Http::Send, request);
}

TEST(Http, AnUntrustedServerIsNeverSentTheRequest) {
    platform::ScratchFolder folder;
    test::LoopbackServer server(folder / "server.pem");
    server.Reply(200, "hello", "X-Answer: 42\r\n");
    // This client is not given server.pem, so the TLS handshake fails and the server has no
    // request to record.
    EXPECT_EQ(Send({server.Url()}).result, Result::ConnectionError);
    EXPECT_TRUE(server.Requests().empty());

    // The same server is reachable once its certificate file is handed to the client.
    const HttpResponse trusted = Send({server.Url()}, folder / "server.pem");
    EXPECT_EQ(trusted.body, "hello") << trusted.error;
    EXPECT_EQ(trusted.headers.at("x-answer"), "42");
}

TEST(Http, FailuresAreReported) {
    test::LoopbackServer server;
    EXPECT_EQ(Send({"file:///etc/passwd"}).result, Result::ConnectionError);
    // The line break in the value would start a second header line, X-Injected, if it were sent.
    EXPECT_EQ(Send({server.Url(), {{"Cookie", "a\r\nX-Injected: 1"}}}).result, Result::ConnectionError);
    server.Reply(503, "");
    EXPECT_EQ(Send({server.Url()}).result, Result::ProtocolError);
    server.Hang();
    // The server reads this request but writes nothing back, so the 100 ms timeout is what ends
    // the call.
    EXPECT_EQ(Send({.url = server.Url(), .timeout = std::chrono::milliseconds(100)}).result, Result::ConnectionError);
}

}  // namespace
}  // namespace bf::platform
