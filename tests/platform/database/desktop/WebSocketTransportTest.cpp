#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <future>
#include <thread>

#include "platform/database/ServerTransport.h"

namespace bf::platform {
namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using Clock = ServerTransport::Clock;

std::optional<std::string> ReceiveBy(ServerTransport& transport, Clock::time_point deadline) {
    std::optional<std::string> message;
    transport.Receive(deadline, [&](std::exception_ptr failure, std::optional<std::string> got) {
        if (failure) std::rethrow_exception(failure);
        message = std::move(got);
    });
    return message;
}

void SendNow(ServerTransport& transport, const std::string& text) {
    transport.Send(text, Clock::now() + std::chrono::seconds(5), [](std::exception_ptr failure) {
        if (failure) std::rethrow_exception(failure);
    });
}

/// A wait for a message that ends before it comes leaves its read under way; the messages that then arrive while the
/// transport sends a large one are each received alone, in order, as when the server pushes a notice and then answers.
TEST(WebSocketTransport, MessagesThatArriveWhileItSendsAreEachReceivedAlone) {
    asio::io_context context;
    tcp::acceptor acceptor(context, {asio::ip::make_address("127.0.0.1"), 0});
    std::promise<void> finished;
    std::thread server([&] {
        websocket::stream<tcp::socket> ws(acceptor.accept());
        ws.accept();
        boost::beast::flat_buffer buffer;
        ws.read(buffer);
        ws.text(true);
        ws.write(asio::buffer(std::string(R"({"changed": ["a"]})")));
        ws.write(asio::buffer(std::string(R"({"id": 1})")));
        ws.read(buffer);
        finished.get_future().wait();
    });

    const auto transport = MakeWebSocketTransport("");
    transport->Open("ws://127.0.0.1:" + std::to_string(acceptor.local_endpoint().port()),
                    Clock::now() + std::chrono::seconds(5), false, [](std::exception_ptr failure) {
                        if (failure) std::rethrow_exception(failure);
                    });
    EXPECT_EQ(ReceiveBy(*transport, Clock::now()), std::nullopt);
    SendNow(*transport, "ready");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Large, as a whole record is, so that sending it takes the transport through many turns of its events.
    SendNow(*transport, std::string(2 << 20, 'x'));
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    EXPECT_EQ(ReceiveBy(*transport, deadline), R"({"changed": ["a"]})");
    EXPECT_EQ(ReceiveBy(*transport, deadline), R"({"id": 1})");
    finished.set_value();
    transport->Close();
    server.join();
}

}  // namespace
}  // namespace bf::platform
