#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

#include "platform/Files.h"
#include "platform/ScratchFolder.h"
#include "platform/database/ServerProtocol.h"
#include "platform/database/TestServer.h"
#include "support/time/DateTime.h"

namespace bf::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

/// What came back: the status, the headers asked about, the body; a status of 0 when the server answered nothing.
struct Reply {
    int status = 0;
    std::map<std::string, std::string> headers;
    std::string body;
};

/// A browser of the attacker's own on one connection, which writes each request byte for byte as given.
class Browser {
public:
    explicit Browser(int port) : stream(context) {
        stream.connect({asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(port)});
    }

    Reply Ask(const std::string& request, bool head = false) {
        beast::error_code error;
        asio::write(stream, asio::buffer(request), error);
        http::response_parser<http::string_body> parser;
        parser.body_limit(64 << 20);
        parser.skip(head);
        http::read(stream, buffer, parser, error);
        Reply reply;
        if (error) return reply;
        const auto& response = parser.get();
        reply.status = response.result_int();
        for (const auto& field : response) reply.headers[std::string(field.name_string())] = field.value();
        reply.body = response.body();
        return reply;
    }
    Reply Get(const std::string& target, const std::string& extra = "") {
        return Ask("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n");
    }

private:
    asio::io_context context;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
};

/// The wall clock's instant as Unix seconds.
double Seconds(std::chrono::system_clock::time_point at) {
    return std::chrono::duration<double>(at.time_since_epoch()).count();
}

/// The browser build's folder in small: its first page, a program with its brotli and gzip copies, a folder with a font
/// and only its gzip copy, a hidden file, and a link that leads out of it to a secret beside it.
struct PageFolder {
    PageFolder() {
        std::filesystem::create_directories(page / "fonts");
        platform::WriteFileAtomically(page / "brackenfell.html", "<!doctype html><title>Brackenfell</title>");
        platform::WriteFileAtomically(page / "brackenfell.wasm", std::string("\0asm-program", 12));
        platform::WriteFileAtomically(page / "brackenfell.wasm.gz", "gzip-of-the-program");
        platform::WriteFileAtomically(page / "brackenfell.wasm.br", "brotli-of-the-program");
        platform::WriteFileAtomically(page / "fonts" / "dosis.ttf", "font");
        platform::WriteFileAtomically(page / "fonts" / "dosis.ttf.gz", "gzip-of-the-font");
        platform::WriteFileAtomically(page / ".settings", "hidden");
        platform::WriteFileAtomically(scratch / "secret.txt", "the operator's secret");
        std::filesystem::create_symlink(scratch / "secret.txt", page / "linked.txt");
        std::filesystem::create_directory_symlink(scratch.path, page / "linked");
    }
    std::string Settings(const std::string& limits) const {
        return nlohmann::json{{"page_folder", page.string()}, {"limits", nlohmann::json::parse(limits)}}.dump();
    }

    platform::ScratchFolder scratch;
    std::filesystem::path page = scratch / "page";
};

TEST(PageServing, APhoneOpensThePageAtTheGameServersAddressWithTheHeadersItNeeds) {
    PageFolder folder;
    test::TestGameServer server(test::TestServer::Shared().NewDatabase(), folder.Settings("{}"));
    Browser phone(server.Port());

    Reply first = phone.Get("/");
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, "<!doctype html><title>Brackenfell</title>");
    EXPECT_EQ(first.headers["Content-Type"], "text/html; charset=utf-8");
    EXPECT_EQ(first.headers["Cross-Origin-Opener-Policy"], "same-origin");
    EXPECT_EQ(first.headers["Cross-Origin-Embedder-Policy"], "require-corp");
    EXPECT_EQ(first.headers["X-Content-Type-Options"], "nosniff");
    EXPECT_EQ(first.headers["Referrer-Policy"], "no-referrer");
    // The page's scripts and WebAssembly are its own, and it connects to its own address only.
    const std::string policy = first.headers["Content-Security-Policy"];
    EXPECT_NE(policy.find("script-src 'self' 'wasm-unsafe-eval';"), std::string::npos) << policy;
    EXPECT_NE(policy.find("connect-src 'self';"), std::string::npos) << policy;
    EXPECT_NE(policy.find("frame-ancestors 'none'"), std::string::npos) << policy;

    // On the same connection: a file goes out as the best compressed copy beside it that the browser takes, and plain
    // to one that takes none; a file in a folder, and a query, are served too.
    const struct {
        std::string target, accepted, body, coding;
    } codings[] = {
        {"/brackenfell.wasm", "gzip, deflate, br", "brotli-of-the-program", "br"},
        {"/brackenfell.wasm", "br;q=1.0, gzip;q=0.8", "brotli-of-the-program", "br"},
        {"/brackenfell.wasm", "gzip, deflate", "gzip-of-the-program", "gzip"},
        {"/brackenfell.wasm", "gzip, br;q=0", "gzip-of-the-program", "gzip"},
        {"/brackenfell.wasm", "gzip;q=0.000, br;q=0", std::string("\0asm-program", 12), ""},
        {"/brackenfell.wasm?v=2", "", std::string("\0asm-program", 12), ""},
        {"/brackenfell.wasm", "identity, brotli", std::string("\0asm-program", 12), ""},
        {"/fonts/dosis.ttf", "gzip, deflate, br", "gzip-of-the-font", "gzip"},
    };
    for (const auto& [target, accepted, body, coding] : codings) {
        Reply packed = phone.Get(target, accepted.empty() ? "" : "Accept-Encoding: " + accepted + "\r\n");
        EXPECT_EQ(packed.status, 200) << accepted;
        EXPECT_EQ(packed.body, body) << accepted;
        EXPECT_EQ(packed.headers.count("Content-Encoding") ? packed.headers["Content-Encoding"] : "", coding)
            << accepted;
        EXPECT_EQ(packed.headers["Vary"], "Accept-Encoding") << accepted;
    }
    EXPECT_EQ(phone.Get("/brackenfell.wasm", "Accept-Encoding: br\r\n").headers["Content-Type"], "application/wasm");
    EXPECT_EQ(phone.Get("/fonts/dosis.ttf").body, "font");
    Reply head = phone.Ask("HEAD /brackenfell.html HTTP/1.1\r\nHost: x\r\n\r\n", true);
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.headers["Content-Length"], "41");

    // The page learns that a game server served it, and plays in its world over a WebSocket at the same address.
    EXPECT_EQ(head.headers["Brackenfell-Game-Server"], std::to_string(platform::server_protocol::kVersion));
    asio::io_context context;
    websocket::stream<beast::tcp_stream> game(context);
    beast::get_lowest_layer(game).connect({asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(server.Port())});
    game.handshake("127.0.0.1", "/");
    game.write(asio::buffer(std::string(R"({"id": 1, "op": "create_user"})")));
    beast::flat_buffer answer;
    game.read(answer);
    EXPECT_TRUE(nlohmann::json::parse(beast::buffers_to_string(answer.data())).value("ok", false));
}

TEST(PageServing, ARevisitIsToldThatEachFileItHasIsNotModifiedWithoutItsBytes) {
    PageFolder folder;
    std::filesystem::create_directories(folder.page / "content");
    platform::WriteFileAtomically(folder.page / "content" / "art.pack", "art");
    test::TestGameServer server(test::TestServer::Shared().NewDatabase(), folder.Settings("{}"));
    Browser phone(server.Port());
    // The plain file and its compressed copies are tagged each on its own, and a tag is the file's until it is written
    // again.
    std::set<std::string> tags;
    for (const std::string coding : {"", "Accept-Encoding: gzip\r\n", "Accept-Encoding: gzip, br\r\n"}) {
        Reply first = phone.Get("/brackenfell.wasm", coding);
        const std::string tag = first.headers["ETag"];
        ASSERT_FALSE(tag.empty()) << coding;
        EXPECT_TRUE(tags.insert(tag).second) << coding;
        EXPECT_EQ(first.headers["Cache-Control"], "no-cache");
        Reply again = phone.Get("/brackenfell.wasm", coding + "If-None-Match: W/\"other\", " + tag + "\r\n");
        EXPECT_EQ(again.status, 304) << coding;
        EXPECT_EQ(again.body, "");
        EXPECT_EQ(again.headers["ETag"], tag);
        EXPECT_EQ(again.headers["Cross-Origin-Embedder-Policy"], "require-corp");
        EXPECT_EQ(phone.Get("/brackenfell.wasm", coding + "If-None-Match: \"other\"\r\n").status, 200) << coding;
    }
    // A content file at the address that carries its hash (the first sixteen digits of its SHA-256) is kept for good;
    // at any other, it is asked about again.
    EXPECT_EQ(phone.Get("/content/art.pack?d3cec99112255db9").headers["Cache-Control"],
              "public, max-age=31536000, immutable");
    for (const std::string target : {"/content/art.pack?0123456789abcdef", "/content/art.pack",
                                     "/content/art.pack?d3cec99112255db9&more", "/brackenfell.html?d3cec99112255db9"})
        EXPECT_EQ(phone.Get(target).headers["Cache-Control"], "no-cache") << target;

    const std::string before = phone.Get("/brackenfell.html").headers["ETag"];
    std::filesystem::last_write_time(
        folder.page / "brackenfell.html",
        std::filesystem::last_write_time(folder.page / "brackenfell.html") + std::chrono::seconds(1));
    Reply changed = phone.Get("/", "If-None-Match: " + before + "\r\n");
    EXPECT_EQ(changed.status, 200);
    EXPECT_NE(changed.headers["ETag"], before);
}

TEST(PageServing, NoRequestReachesAFileOutsideThePageOrAnythingButAReadOfIt) {
    PageFolder folder;
    test::TestGameServer server(test::TestServer::Shared().NewDatabase(), folder.Settings("{}"));
    const std::string large(10 * 1024, 'a');
    const struct {
        std::string request;
        int status;
    } kCases[] = {
        {"GET /../secret.txt HTTP/1.1\r\n\r\n", 404},
        {"GET /%2e%2e/secret.txt HTTP/1.1\r\n\r\n", 404},
        {"GET /fonts/%2E%2E/%2e%2E/secret.txt HTTP/1.1\r\n\r\n", 404},
        {"GET /..%2fsecret.txt HTTP/1.1\r\n\r\n", 404},
        {"GET /fonts%2f..%2f..%2fsecret.txt HTTP/1.1\r\n\r\n", 404},
        {"GET /..%5csecret.txt HTTP/1.1\r\n\r\n", 404},
        {"GET /..\\secret.txt HTTP/1.1\r\n\r\n", 404},
        {"GET /brackenfell.html%00.png HTTP/1.1\r\n\r\n", 404},
        {"GET /%25%32%65%25%32%65/secret.txt HTTP/1.1\r\n\r\n", 404},
        {"GET /%zz HTTP/1.1\r\n\r\n", 404},
        {"GET /% HTTP/1.1\r\n\r\n", 404},
        {"GET //etc/passwd HTTP/1.1\r\n\r\n", 404},
        {"GET /linked.txt HTTP/1.1\r\n\r\n", 404},
        {"GET /linked/secret.txt HTTP/1.1\r\n\r\n", 404},
        {"GET /.settings HTTP/1.1\r\n\r\n", 404},
        {"GET /fonts HTTP/1.1\r\n\r\n", 404},
        {"GET /fonts/ HTTP/1.1\r\n\r\n", 404},
        {"GET http://127.0.0.1/../secret.txt HTTP/1.1\r\n\r\n", 404},
        {"GET * HTTP/1.1\r\n\r\n", 404},
        {"POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 405},
        {"DELETE /brackenfell.html HTTP/1.1\r\n\r\n", 405},
        {"PUT /new.html HTTP/1.1\r\n\r\n", 405},
        {"GET / HTTP/1.1\r\nContent-Length: 10\r\n\r\n0123456789", 413},
        {"GET / HTTP/1.1\r\nX-Padding: " + large + "\r\n\r\n", 431},
        {"GET /" + large + " HTTP/1.1\r\n\r\n", 431},
        {"NOT HTTP AT ALL\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nBroken header\r\n\r\n", 400},
    };
    for (const auto& [request, status] : kCases) {
        Browser attacker(server.Port());
        Reply reply = attacker.Ask(request);
        EXPECT_EQ(reply.status, status) << request.substr(0, 80);
        EXPECT_EQ(reply.body.find("secret"), std::string::npos) << request.substr(0, 80);
        EXPECT_EQ(reply.headers["Allow"], status == 405 ? "GET, HEAD" : "") << request.substr(0, 80);
    }
    // Nothing above took the server down.
    EXPECT_EQ(Browser(server.Port()).Get("/").status, 200);
}

TEST(PageServing, OneAddressAsksForThePageOnlyAsOftenAndOverAsManyConnectionsAsAGame) {
    PageFolder folder;
    test::TestGameServer server(
        test::TestServer::Shared().NewDatabase(),
        folder.Settings(R"({"requests_per_second": 1, "request_burst": 5, "connections_per_address": 3})"));

    Browser greedy(server.Port()), second(server.Port()), third(server.Port()), fourth(server.Port());
    for (int request = 0; request < 5; ++request) EXPECT_EQ(greedy.Get("/").status, 200) << request;
    EXPECT_EQ(second.Get("/").status, 200);
    EXPECT_EQ(third.Get("/").status, 200);
    EXPECT_EQ(fourth.Get("/").status, 503);

    Reply slowed = greedy.Get("/");
    EXPECT_EQ(slowed.status, 429);
    EXPECT_EQ(slowed.headers["Retry-After"], "1");
}

/// A browser that connects again for each burst of requests gets no fresh share of them: the address's connections
/// together ask as many at once and a second as its most connections may each, however often they connect again.
TEST(PageServing, ConnectingAgainBringsNoFreshShareOfPageRequests) {
    PageFolder folder;
    constexpr int kAtOnce = 5, kPerSecond = 1, kConnections = 3;
    test::TestGameServer server(test::TestServer::Shared().NewDatabase(),
                                folder.Settings(R"({"requests_per_second": 1, "request_burst": 5,
                                                    "connections_per_address": 3})"));
    const auto start = std::chrono::steady_clock::now();
    int answered = 0;
    for (int again = 0; again < 20; ++again) {
        Browser greedy(server.Port());
        for (int request = 0; request < kAtOnce; ++request) answered += greedy.Get("/").status == 200;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LE(answered, kConnections * (kAtOnce + kPerSecond * seconds) + kAtOnce) << "in " << seconds << " s";
}

TEST(PageServing, AGameServerWithoutAPageServesNoFileAndDatesEachRefusalByItsClock) {
    PageFolder folder;
    test::TestGameServer server;
    // Games name its address, with or without a path, as their time page.
    for (const std::string target : {"/", "/brackenfell.html", "/clock", "/../secret.txt"}) {
        const DateTime before = DateTime::FromUnixSeconds(std::floor(Seconds(std::chrono::system_clock::now())));
        Reply refused = Browser(server.Port()).Get(target);
        EXPECT_EQ(refused.status, 404) << target;
        const std::optional<DateTime> dated = DateTime::TryParse(refused.headers["Date"]);
        ASSERT_TRUE(dated) << target << ": " << refused.headers["Date"];
        EXPECT_GE(*dated, before) << target;
        EXPECT_LE(*dated, DateTime::FromUnixSeconds(Seconds(std::chrono::system_clock::now()) + 1)) << target;
    }
}

}  // namespace
}  // namespace bf::server
