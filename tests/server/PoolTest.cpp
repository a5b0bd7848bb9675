#include "server/Pool.h"

#include <gtest/gtest.h>

#include <future>
#include <new>
#include <stdexcept>

#include "platform/database/ServerProtocol.h"
#include "platform/database/TestServer.h"

namespace bf::server {
namespace {

namespace protocol = platform::server_protocol;

/// What a game hears of a request that the server fails, by what failed: a server short of memory is a fault of the
/// server, to ask again later and to tell the operator of; a request that the server cannot make sense of is the
/// game's.
TEST(Pool, ARequestThatTheServerHasNoMemoryForIsTheServersFaultAndLogged) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::string_view kind;
        bool logged;
    };
    const Case cases[] = {
        {"no memory", [] { throw std::bad_alloc(); }, protocol::kUnavailable, true},
        {"a request's value out of range", [] { throw std::out_of_range("no such field"); }, protocol::kInvalid, false},
        {"a refusal", [] { throw Refusal(protocol::kRefused, "not yours"); }, protocol::kRefused, false},
    };
    const Limits limits;
    const Requests requests(limits);
    Pool pool(test::TestServer::Shared().NewDatabase().serverAddress, 1, 8, requests, 1, 1);
    for (const Case& one : cases) {
        testing::internal::CaptureStderr();
        std::promise<nlohmann::json> answered;
        ASSERT_TRUE(pool.Post(
            nullptr, Holder{"10.0.0.1", ""},
            [&](platform::PgConnection&) -> nlohmann::json {
                one.fail();
                return nlohmann::json::object();
            },
            [&](nlohmann::json answer) { answered.set_value(std::move(answer)); }));
        const nlohmann::json answer = answered.get_future().get();
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer.value("kind", ""), one.kind) << one.what << ": " << answer.dump();
        EXPECT_EQ(logged.find("memory") != std::string::npos, one.logged) << one.what << ": " << logged;
    }
}

}  // namespace
}  // namespace bf::server
