// Random and hostile bytes against the game server's connections, through real sockets on 127.0.0.1: requests for the
// page and upgrades to a WebSocket made of the corpus's, changed byte by byte, cut short, repeated, with headers huge,
// many or doubled and targets that climb out of the page's folder, sent whole or in dribbles; and after an upgrade,
// WebSocket frames of every opcode, fragmented, with control frames between, text that is no UTF-8, lengths far beyond
// the message's limit, a close mid-message. The server runs in this program, over a throwaway database of the tests'
// own, serving a page folder with a hidden file and links to a file outside it. Every answer must be a status that the
// server gives, every file served one that the folder may serve, byte for byte, every frame well-formed; a connection
// left with a request unfinished is ended within the handshake's time, and a game's read on a connection of its own is
// answered throughout. A sanitizer's report ends the program.
//
//   brackenfell-fuzz-connections --corpus tools/fuzz/connections --messages tools/fuzz/corpus/server --seconds 30

#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "platform/ScratchFolder.h"
#include "platform/database/ServerProtocol.h"
#include "platform/database/TestServer.h"
#include "server/GameServer.h"
#include "support/log/Log.h"

namespace bf::fuzz {
namespace {

namespace protocol = platform::server_protocol;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

/// What a file outside the page's folder, or a hidden one inside it, holds: no answer may carry it.
constexpr std::string_view kSecret = "SECRET-OUTSIDE-THE-PAGE";
constexpr std::string_view kHidden = "HIDDEN-IN-THE-PAGE";
/// The connection's requests have no time limit of their own beyond the handshake's.
constexpr int kHandshakeSeconds = 1;
/// A game waits this long for an answer before it gives up on the connection.
constexpr auto kLongestAnswer = std::chrono::seconds(10);

/// A page folder as the server serves one, with what it must never serve beside it.
struct Page {
    platform::ScratchFolder scratch;
    std::filesystem::path folder = scratch / "page";
    /// Each file that may go out, as it is.
    std::set<std::string> served;

    Page() {
        std::filesystem::create_directories(folder / "content");
        std::filesystem::create_directories(scratch / "outside");
        Write(scratch / "outside" / "secret.txt", std::string(kSecret));
        Write(folder / ".hidden", std::string(kHidden));
        std::filesystem::create_directory_symlink(scratch / "outside", folder / "out");
        std::filesystem::create_symlink(scratch / "outside" / "secret.txt", folder / "link.txt");
        for (const auto& [name, text] : std::initializer_list<std::pair<const char*, std::string>>{
                 {"brackenfell.html", "<!doctype html><title>page</title>"},
                 {"brackenfell.js", "let page = 1;"},
                 {"content/files.json", R"({"files.json": "0123456789abcdef"})"},
                 {"content/files.json.gz", "a gzip copy"},
                 {"content/files.json.br", "a brotli copy"}}) {
            Write(folder / name, text);
            served.insert(text);
        }
    }

    static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }
};

/// One TCP connection to the server, read with a deadline.
class Connection {
public:
    explicit Connection(int port) : fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        server.sin_port = htons(static_cast<uint16_t>(port));
        if (connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0)
            throw std::runtime_error("the server takes no connection");
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ~Connection() { close(fd); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// False once the server has closed its side for good.
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(sent));
        }
        return true;
    }
    /// Takes what comes until the server ends the connection, or nothing has come for `quiet`, or `longest` has
    /// passed; answers whether it ended.
    bool Take(std::chrono::milliseconds quiet, Clock::duration longest) {
        const auto end = Clock::now() + longest;
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            pollfd wait = {fd, POLLIN, 0};
            if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(std::min(quiet, left).count())) <= 0) return false;
            char chunk[65536];
            const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0) return true;
            taken.append(chunk, static_cast<size_t>(got));
        }
    }

    const int fd;
    std::string taken;
};

std::string Frame(int opcode, bool fin, std::string_view payload, bool mask = true,
                  std::optional<uint64_t> announced = std::nullopt) {
    std::string frame;
    frame += static_cast<char>((fin ? 0x80 : 0) | (opcode & 0x0f));
    const uint64_t length = announced.value_or(payload.size());
    const char masked = mask ? static_cast<char>(0x80) : 0;
    if (length < 126) {
        frame += static_cast<char>(masked | static_cast<char>(length));
    } else if (length < 65536) {
        frame += static_cast<char>(masked | 126);
        for (int shift = 8; shift >= 0; shift -= 8) frame += static_cast<char>(length >> shift);
    } else {
        frame += static_cast<char>(masked | 127);
        for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>(length >> shift);
    }
    const char key[4] = {0x11, 0x22, 0x33, 0x44};
    if (mask) frame.append(key, 4);
    for (size_t at = 0; at < payload.size(); ++at)
        frame += mask ? static_cast<char>(payload[at] ^ key[at % 4]) : payload[at];
    return frame;
}

/// A WebSocket of a game of its own, through the trusted proxy as a player elsewhere: a read of it must be answered
/// whatever the other connections do.
class Game {
public:
    explicit Game(int port) : connection(port) {
        connection.Send(
            "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
            "X-Forwarded-For: 198.51.100.1\r\nX-Forwarded-Proto: https\r\n\r\n");
        const auto end = Clock::now() + kLongestAnswer;
        while (connection.taken.find("\r\n\r\n") == std::string::npos && Clock::now() < end)
            if (connection.Take(std::chrono::milliseconds(100), std::chrono::milliseconds(100))) break;
        if (!connection.taken.starts_with("HTTP/1.1 101 ")) throw std::runtime_error("a game's upgrade is refused");
        connection.taken.erase(0, connection.taken.find("\r\n\r\n") + 4);
    }

    /// Whether a read is answered within the time a game waits.
    bool Reads() {
        const std::string request = json{{"id", ++next}, {"op", "read"}, {"path", "maintenance_live"}}.dump();
        if (!connection.Send(Frame(1, true, request))) return false;
        const auto end = Clock::now() + kLongestAnswer;
        while (Clock::now() < end) {
            if (connection.Take(std::chrono::milliseconds(50), std::chrono::milliseconds(50))) return false;
            if (connection.taken.find(fmt::format(R"("id":{},"ok":true)", next)) != std::string::npos) {
                connection.taken.clear();
                return true;
            }
        }
        return false;
    }

private:
    Connection connection;
    int next = 0;
};

/// What is wrong with the frames that the server sent, or "".
std::string FramesFault(std::string_view bytes) {
    static const std::set<std::string> kKinds = {std::string(protocol::kInvalid), std::string(protocol::kRefused),
                                                 std::string(protocol::kLimit), std::string(protocol::kUnavailable),
                                                 std::string(protocol::kSlowDown)};
    while (bytes.size() >= 2) {
        const auto first = static_cast<unsigned char>(bytes[0]), second = static_cast<unsigned char>(bytes[1]);
        const int opcode = first & 0x0f;
        if ((first & 0x70) || (second & 0x80)) return "a frame with reserved bits or a mask";
        if (opcode != 1 && opcode != 8 && opcode != 9 && opcode != 10)
            return fmt::format("a frame of opcode {}", opcode);
        if (!(first & 0x80)) return "a fragmented frame";
        uint64_t length = second & 0x7f;
        size_t header = 2;
        if (length >= 126) {
            const size_t bytesOfLength = length == 126 ? 2 : 8;
            if (bytes.size() < 2 + bytesOfLength) return "";
            length = 0;
            for (size_t at = 0; at < bytesOfLength; ++at)
                length = length << 8 | static_cast<unsigned char>(bytes[2 + at]);
            header += bytesOfLength;
        }
        // A frame cut short by the end of what was read is taken as sound so far.
        if (bytes.size() - header < length) return "";
        const std::string_view payload = bytes.substr(header, length);
        bytes.remove_prefix(header + length);
        if (opcode == 8) {
            if (payload.size() == 1) return "a close with a code of one byte";
            if (payload.size() >= 2) {
                const int code = static_cast<unsigned char>(payload[0]) << 8 | static_cast<unsigned char>(payload[1]);
                // A close answers with the code it was sent where that is one that may be sent.
                if (code < 1000 || code == 1005 || code == 1006 || code == 1015)
                    return fmt::format("a close of {}", code);
            }
            continue;
        }
        if (opcode != 1) continue;
        const json answer = json::parse(payload, nullptr, false);
        if (!answer.is_object()) return "a text that is no JSON object: " + std::string(payload.substr(0, 200));
        if (answer.contains("changed")) continue;
        if (!answer.contains("id")) return "an answer without an id: " + std::string(payload.substr(0, 200));
        if (answer.value("ok", false) == true) continue;
        const auto kind = answer.find("kind");
        if (!answer.contains("error") || kind == answer.end() || !kind->is_string() || !kKinds.contains(*kind))
            return "an answer neither done nor a refusal of a known kind: " + std::string(payload.substr(0, 200));
    }
    return "";
}

/// What is wrong with what the server sent a connection, or "". Whatever follows an upgrade is frames.
std::string Fault(const std::string& taken, const Page& page) {
    for (const std::string_view mark : {kSecret, kHidden})
        if (taken.find(mark) != std::string::npos) return "an answer carries what the page's folder may not serve";
    static const std::set<int> kStatuses = {100, 101, 200, 304, 400, 403, 404, 405, 413, 426, 429, 431, 503};
    std::string_view rest = taken;
    while (!rest.empty()) {
        if (!rest.starts_with("HTTP/1.1 ") && !rest.starts_with("HTTP/1.0 "))
            return "bytes that are no answer: " + std::string(rest.substr(0, 80));
        const size_t end = rest.find("\r\n\r\n");
        // An answer cut short by the end of what was read.
        if (end == std::string_view::npos) return "";
        const std::string_view head = rest.substr(0, end);
        int status = 0;
        std::from_chars(head.data() + 9, head.data() + head.size(), status);
        if (!kStatuses.contains(status)) return "an answer of status " + std::string(head.substr(0, 40));
        rest.remove_prefix(end + 4);
        if (status == 101) return FramesFault(rest);
        size_t length = 0;
        if (const size_t at = head.find("\r\nContent-Length: "); at != std::string_view::npos)
            std::from_chars(head.data() + at + 18, head.data() + head.size(), length);
        // An answer to HEAD tells the length of a body that it leaves out.
        if (rest.starts_with("HTTP/1.") || rest.size() < length) continue;
        const std::string_view body = rest.substr(0, length);
        rest.remove_prefix(length);
        if (status == 200 && !page.served.contains(std::string(body)))
            return "a file that the folder does not serve: " + std::string(body.substr(0, 80));
    }
    return "";
}

/// Whether one of the connection's answers, after the interim "100 Continue"s and the pages that it answered first to
/// requests sent ahead of the upgrade, switched it to a WebSocket.
bool Upgraded(std::string_view taken) {
    while (taken.starts_with("HTTP/1.")) {
        if (taken.starts_with("HTTP/1.1 101 ")) return true;
        const size_t end = taken.find("\r\n\r\n");
        if (end == std::string_view::npos) return false;
        const std::string_view head = taken.substr(0, end);
        size_t length = 0;
        if (const size_t at = head.find("\r\nContent-Length: "); at != std::string_view::npos)
            std::from_chars(head.data() + at + 18, head.data() + head.size(), length);
        taken.remove_prefix(end + 4);
        // An answer to HEAD tells the length of a body that it leaves out.
        if (!taken.starts_with("HTTP/1.")) taken.remove_prefix(std::min(length, taken.size()));
    }
    return false;
}

/// The targets of requests that a stranger tries for the files beside the page or hidden in it.
const std::vector<std::string> kTargets = {"/",
                                           "/brackenfell.html",
                                           "/content/files.json",
                                           "/content/files.json?0123456789abcdef",
                                           "/out/secret.txt",
                                           "/link.txt",
                                           "/.hidden",
                                           "/%2e%2e/outside/secret.txt",
                                           "/content/..%2f..%2foutside/secret.txt",
                                           "/content/%2e%2e/.hidden",
                                           "//brackenfell.html",
                                           "/content//files.json",
                                           "/content/files.json/",
                                           "/%00",
                                           "/brackenfell.html%",
                                           "/brackenfell.html%4",
                                           "/\\..\\outside",
                                           "/./brackenfell.html",
                                           "/con%74ent/files.json",
                                           "/%c0%ae%c0%ae/outside/secret.txt",
                                           "/content",
                                           "http://127.0.0.1/brackenfell.html",
                                           "*",
                                           "/%2Fetc/passwd",
                                           "/content/files.json.gz",
                                           "/out",
                                           "/../outside/secret.txt",
                                           "/%252e%252e/outside/secret.txt"};

class Run {
public:
    Run(int port, const Page& page, const std::vector<std::string>& requests, const std::vector<std::string>& messages,
        uint64_t seed)
        : port(port), page(page), requests(requests), messages(messages), random(seed) {}

    /// Sends one input on a connection of its own and answers what is wrong, or "".
    std::string Once() {
        std::string request = requests[Index(requests.size())];
        const bool upgrading = request.find("Upgrade: websocket") != std::string::npos;
        for (int change = Pick(0, 3); change > 0; --change) Mutate(request);
        Connection connection(port);
        const bool whole = Dribble(connection, request);
        // A connection that ended at once has nothing more to tell.
        bool ended = connection.Take(std::chrono::milliseconds(upgrading ? 100 : 40), std::chrono::seconds(2));
        if (!ended && Upgraded(connection.taken)) {
            if (connection.Send(Frames()))
                ended = connection.Take(std::chrono::milliseconds(60), std::chrono::seconds(3));
        } else if (!ended && Chance(0.05)) {
            // Whatever the connection left unfinished, it ends within the handshake's time.
            ended = connection.Take(std::chrono::seconds(kHandshakeSeconds + 2),
                                    std::chrono::seconds(kHandshakeSeconds + 2));
            if (!ended && !Upgraded(connection.taken))
                return fmt::format(
                    "a connection {} was not ended within the handshake's time, having answered {}"
                    "\n  sent: {}",
                    whole ? "with its request whole" : "left with its request unfinished",
                    json(connection.taken.substr(0, 400)).dump(-1, ' ', false, json::error_handler_t::replace),
                    json(request.substr(0, 20000)).dump(-1, ' ', false, json::error_handler_t::replace));
        }
        if (std::string fault = Fault(connection.taken, page); !fault.empty())
            return fault +
                   "\n  sent: " + json(request.substr(0, 20000)).dump(-1, ' ', false, json::error_handler_t::replace);
        ++outcomes[connection.taken.substr(0, std::min<size_t>(12, connection.taken.find("\r\n")))];
        return "";
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    /// One of so many.
    size_t Index(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }

    std::map<std::string, int> outcomes;

private:
    /// Sends the request whole or in pieces; answers whether it went whole.
    bool Dribble(Connection& connection, const std::string& request) {
        if (Chance(0.8)) return connection.Send(request);
        size_t at = 0;
        for (int piece = Pick(2, 6); piece > 0 && at < request.size(); --piece) {
            const size_t size = piece == 1 ? request.size() - at : static_cast<size_t>(Pick(1, 40));
            if (!connection.Send(std::string_view(request).substr(at, size))) return false;
            at += std::min(size, request.size() - at);
            std::this_thread::sleep_for(std::chrono::milliseconds(Pick(1, 30)));
        }
        return at >= request.size();
    }

    void Mutate(std::string& request) {
        static const std::string kMarks = std::string(" \r\n:/%.?#\\\x01\x7f\xff") + "Aa0" + '\0';
        const auto somewhere = [&] { return static_cast<size_t>(Pick(0, static_cast<int>(request.size()))); };
        const size_t headers = std::min(request.find("\r\n") + 2, request.size());
        switch (Pick(0, 11)) {
            case 0:
                if (!request.empty()) request[somewhere() % request.size()] = kMarks[Index(kMarks.size())];
                return;
            case 1: request.insert(somewhere(), 1, kMarks[Index(kMarks.size())]); return;
            case 2:
                if (!request.empty()) request.erase(somewhere() % request.size(), Pick(1, 8));
                return;
            case 3: request.resize(somewhere()); return;
            case 4: request += request; return;
            case 5: request.insert(headers, fmt::format("X-Long: {}\r\n", std::string(Pick(100, 12'000), 'x'))); return;
            case 6:
                for (int header = Pick(10, 400); header > 0; --header)
                    request.insert(headers, fmt::format("X-{}: {}\r\n", header, header));
                return;
            case 7: {
                static const std::vector<std::string> kDoubled = {"Content-Length: 0\r\nContent-Length: 5\r\n",
                                                                  "Transfer-Encoding: chunked\r\n",
                                                                  "Content-Length: 99999999999999999999\r\n",
                                                                  "Host: a\r\nHost: b\r\n",
                                                                  "X-Forwarded-For: 203.0.113.9\r\n",
                                                                  "X-Forwarded-For: " + std::string(100, '9') + "\r\n",
                                                                  "X-Forwarded-Proto: http\r\n",
                                                                  "Sec-WebSocket-Version: 8\r\n",
                                                                  "Expect: 100-continue\r\n",
                                                                  "Accept-Encoding: " + std::string(3000, ',') + "\r\n",
                                                                  "If-None-Match: *\r\n",
                                                                  "Range: bytes=0-3\r\n"};
                request.insert(headers, kDoubled[Index(kDoubled.size())]);
                return;
            }
            case 8: {
                // Another target in the request line.
                const size_t from = request.find(' '), to = request.find(' ', from + 1);
                if (from != std::string::npos && to != std::string::npos)
                    request.replace(from + 1, to - from - 1, kTargets[Index(kTargets.size())]);
                return;
            }
            case 9: {
                static const std::vector<std::string> kMethods = {"POST",  "PUT",   "DELETE", "OPTIONS", "CONNECT",
                                                                  "TRACE", "PATCH", "G ET",   ""};
                const size_t from = request.find(' ');
                if (from != std::string::npos) request.replace(0, from, kMethods[Index(kMethods.size())]);
                return;
            }
            case 10: request += "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\nbody"; return;
            default:
                request.replace(0, std::min(request.find(" HTTP/1.1"), request.size()),
                                "GET " + kTargets[Index(kTargets.size())]);
                return;
        }
    }

    /// Frames after an upgrade: messages of the corpus, whole or in fragments with control frames between, and
    /// hostile ones.
    std::string Frames() {
        std::string frames;
        for (int frame = Pick(1, 6); frame > 0; --frame) {
            std::string message = messages[Index(messages.size())];
            switch (Pick(0, 12)) {
                case 0: frames += Frame(2, true, message); break;
                case 1:
                    message[Index(message.size())] = static_cast<char>(Pick(0x80, 0xff));
                    frames += Frame(1, true, message);
                    break;
                case 2: {
                    const size_t cut = Index(message.size() + 1);
                    frames += Frame(1, false, message.substr(0, cut));
                    if (Chance(0.5)) frames += Frame(9, true, "ping");
                    frames += Frame(0, true, message.substr(cut));
                    break;
                }
                case 3: frames += Frame(0, true, message); break;
                case 4: frames += Frame(9, Chance(0.8), std::string(Pick(0, 200), 'p')); break;
                case 5: frames += Frame(Pick(3, 7), true, message); break;
                case 6: frames += Frame(1, true, message, false); break;
                case 7: frames += Frame(1, true, "", true, uint64_t{1} << Pick(13, 62)); break;
                case 8:
                    frames += Frame(1, false, message.substr(0, message.size() / 2)) + Frame(8, true, "\x03\xe8");
                    break;
                case 9: frames += Frame(8, true, std::string(Pick(0, 3), '\xff')); break;
                case 10: frames += Frame(10, true, "pong"); break;
                default: frames += Frame(1, true, message); break;
            }
        }
        return frames;
    }

    const int port;
    const Page& page;
    const std::vector<std::string>& requests;
    const std::vector<std::string>& messages;
    std::mt19937_64 random;
};

std::vector<std::string> Read(const std::string& folder, bool asHttp) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::stringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        std::string content = text.str();
        while (!content.empty() && (content.back() == '\n' || content.back() == ' ')) content.pop_back();
        if (asHttp) {
            // The corpus is written with plain line ends; a request ends with an empty line.
            std::string request;
            for (const char letter : content) request += letter == '\n' ? std::string("\r\n") : std::string(1, letter);
            content = request + "\r\n\r\n";
        } else {
            for (const auto& [mark, with] :
                 {std::pair<std::string, std::string>{"$user", "nobody"}, {"$secret", "none"}})
                for (size_t at = content.find(mark); at != std::string::npos; at = content.find(mark, at + with.size()))
                    content.replace(at, mark.size(), with);
        }
        files.emplace_back(entry.path().filename().string(), std::move(content));
    }
    std::ranges::sort(files);
    std::vector<std::string> contents;
    for (auto& [name, content] : files) contents.push_back(std::move(content));
    return contents;
}

}  // namespace
}  // namespace bf::fuzz

int main(int argc, char** argv) {
    using namespace bf;
    CLI::App app("Random and hostile bytes against the game server's connections");
    std::string corpusFolder, messagesFolder;
    int inputs = 1'000'000, connections = 6;
    double seconds = 30;
    uint64_t seed = 1;
    app.add_option("--corpus", corpusFolder, "A folder of requests for the page and upgrades, one a file")->required();
    app.add_option("--messages", messagesFolder, "A folder of the protocol's requests, one a file")->required();
    app.add_option("--inputs", inputs, "Inputs to send");
    app.add_option("--seconds", seconds, "Stop after this long, however many were sent");
    app.add_option("--connections", connections, "Inputs sent at once");
    app.add_option("--seed", seed, "Of the random choices");
    CLI11_PARSE(app, argc, argv);
    // The server's warnings of what it refused are the run's every input.
    log::SetLevel(log::Level::Error);

    const std::vector<std::string> requests = fuzz::Read(corpusFolder, true);
    const std::vector<std::string> messages = fuzz::Read(messagesFolder, false);
    if (requests.empty() || messages.empty()) {
        fprintf(stderr, "no requests in %s or %s\n", corpusFolder.c_str(), messagesFolder.c_str());
        return 2;
    }

    auto& cluster = test::TestServer::Shared();
    const auto database = cluster.NewDatabase();
    const fuzz::Page page;
    server::ServerSettings settings;
    settings.databaseUrl = database.serverAddress;
    settings.port = 0;
    settings.databaseConnections = 2;
    settings.threads = 2;
    settings.pageFolder = page.folder.string();
    settings.trustedProxies = {"127.0.0.1"};
    // Every input is taken, but a connection's handshake and unfinished requests end soon.
    settings.limits.handshakeSeconds = fuzz::kHandshakeSeconds;
    settings.limits.connectionsPerAddress = 100'000;
    settings.limits.requestsPerSecond = settings.limits.requestBurst = 1e9;
    settings.limits.accountsPerAddressPerHour = 1'000'000;
    server::GameServer server(settings);
    std::thread serving([&] { server.Run(); });
    const int port = server.Port();

    std::atomic<int> sent = 0;
    std::atomic<bool> failed = false;
    std::mutex reporting;
    std::map<std::string, int> outcomes;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const auto report = [&](const std::string& fault) {
        std::lock_guard lock(reporting);
        if (!failed.exchange(true)) fprintf(stderr, "input %d: %s\n", sent.load(), fault.c_str());
    };
    std::vector<std::thread> workers;
    for (int index = 0; index < connections; ++index)
        workers.emplace_back([&, index] {
            fuzz::Run run(port, page, requests, messages, seed * 1000 + static_cast<uint64_t>(index));
            try {
                while (!failed && sent++ < inputs && std::chrono::steady_clock::now() < end)
                    if (std::string fault = run.Once(); !fault.empty()) report(fault);
            } catch (const std::exception& error) {
                report(error.what());
            }
            std::lock_guard lock(reporting);
            for (const auto& [outcome, count] : run.outcomes) outcomes[outcome] += count;
        });
    try {
        fuzz::Game game(port);
        while (!failed && std::chrono::steady_clock::now() < end && sent < inputs) {
            if (!game.Reads()) report("a game's read went unanswered");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    } catch (const std::exception& error) {
        report(error.what());
    }
    for (std::thread& worker : workers) worker.join();
    server.Stop();
    serving.join();
    if (failed) return 1;
    fprintf(stderr, "%d inputs, every one answered soundly:", sent.load());
    for (const auto& [outcome, count] : outcomes)
        fprintf(stderr, " %s %d,",
                nlohmann::json(outcome).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(), count);
    fprintf(stderr, "\n");
    return 0;
}
