/*
 * Checks the web client against an HTTP server on the loopback interface, comparing requests as
 * the text the server received and feeding replies in as raw bodies. The fixture gives the shared
 * manager a key and the server's address before each test. A request is then sent, frames are run
 * so that its callback can fire, and what the callback stored is compared.
 */
#include "harness/GameTest.h"
#include "platform/http/LoopbackServer.h"
#include "services/web_api/RadareManager.h"
#include "support/log/Log.h"

namespace bf::QUENTARO {
namespace {

using namespace WebProtocol;
using RADARE::RadareManager;
using testing::AllOf;
using testing::HasSubstr;

struct Rename : Request {
    std::string name = "a&b c";
    BF_FIELDS(name)
    std::string GetURI() const override { return "/rename"; }
    std::string Serialize() const override { return ToJsonText(*this); }
};

struct Renamed : Response {
    // The reply carries this inside its data object while code stands outside it; GenerateResponse
    // reads both into the one record.
    int left = 0;
    BF_FIELDS(code, message, left)
};

class WebApi : public GameTest {
protected:
    WebApi() {
        api->Init("0123456789abcdef", RadareManager::ENVIROMENT::QA);
        api->ConnectUrl = server.Url();
    }

    std::optional<Response> Health() {
        // Stays empty if the callback has not run, which tells an unanswered request from one
        // answered with an error code.
        std::optional<Response> reply;
        api->Health(caller, {}, [&](const ToClient::Health& health) { reply = health; });
        Frames(2);
        return reply;
    }

    test::LoopbackServer server;
    Ref<RadareManager> api = RadareManager::Instance();
    Object caller;
};

TEST_F(WebApi, ARequestTravelsAsAQueryOrAFormWithTheKeyAndCookies) {
    Cookie::Store["Cookie"] = "session=1";
    server.Reply(200, R"({"code": 0, "data": {"left": 2}})");
    EXPECT_EQ(Health().value().code, 0);
    Renamed renamed;
    api->Send(caller, Rename(),
              [&](const std::string& text) { renamed = RadareManager::GenerateResponse<Renamed>(text); });
    Frames(2);
    EXPECT_EQ(renamed.left, 2);
    EXPECT_THAT(
        server.Requests(),
        testing::ElementsAre(
            AllOf(HasSubstr("GET /health?request=%7B%7D "), HasSubstr("X-RADARE-GAME-KEY: 0123456789abcdef"),
                  HasSubstr("Cookie: session=1")),
            AllOf(HasSubstr("POST /rename "), testing::EndsWith("\r\nrequest=%7B%22name%22%3A%22a%26b%20c%22%7D"))));
}

TEST_F(WebApi, NoFailureReadsAsSuccess) {
    // A status of 500 outweighs a body that says 0, and a body without a code has to give -1, not
    // a default that reads as success.
    const std::tuple<int, const char*, int> cases[] = {{200, R"({"code": 3, "message": "busy", "data": {}})", 3},
                                                       {500, R"({"code": 0})", -1},
                                                       {200, "<html>", -1},
                                                       {200, "{}", -1}};
    for (const auto& [status, body, code] : cases) {
        server.Reply(status, body);
        const Response reply = Health().value();
        EXPECT_EQ(reply.code, code) << body;
        EXPECT_NE(reply.message, "");
    }
    api->ConnectUrl = "http://127.0.0.1:1";
    EXPECT_EQ(Health().value().code, -1);

    // Without a key the callback is not called at all, whereas the failed connection above still
    // yields a reply with code -1.
    api->GameKey.clear();
    EXPECT_FALSE(Health());
    EXPECT_THAT(log::TakeErrors(), testing::ElementsAre("game key is not init"));
}

}  // namespace
}  // namespace bf::QUENTARO
