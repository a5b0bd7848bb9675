// Random and hostile messages through the game server's request handling, the very code that its connections run,
// without a socket, on a throwaway database of the tests' own. Each message is a request of the corpus (one of every
// kind), its fields swapped for values of every other type, removed, added or nested, and its text cut, flipped or
// wrapped; three connections take them in turn, two signed in as players of their own. Every message must get exactly
// one answer, within the time a game waits, that says it is done or names one of the protocol's kinds of refusal; a
// sanitizer's report ends the program.
//
//   brackenfell-fuzz-server --corpus tools/fuzz/corpus/server --inputs 20000 --seconds 45 --seed 1

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <boost/asio.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "Mutations.h"
#include "platform/database/ServerProtocol.h"
#include "platform/database/TestServer.h"
#include "server/Exchange.h"
#include "server/Hub.h"
#include "server/PageFiles.h"
#include "server/Pool.h"
#include "server/Requests.h"
#include "server/Turns.h"
#include "support/log/Log.h"

namespace bf::fuzz {
namespace {

namespace asio = boost::asio;
namespace protocol = platform::server_protocol;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

/// A game waits this long for an answer before it gives up on the connection.
constexpr auto kLongestAnswer = std::chrono::seconds(10);

/// One connection's requests, taken without a socket: what the connection would send is kept here.
class Probe final : public server::Exchange {
public:
    Probe(const server::Shared& shared, asio::any_io_executor strand, const std::string& from)
        : Exchange(shared, strand) {
        Enter(from);
    }
    void Send(std::string text) override { sent.push_back(std::move(text)); }
    void Next() override { ready = true; }
    /// A connection that ends takes the next message as a new one would.
    void Close() override { ready = true; }

    std::vector<std::string> sent;
    bool ready = true;
    std::string user = "nobody";
    std::string secret = "none";
};

class Run {
public:
    Run(const server::Shared& shared, asio::io_context& context, uint64_t seed) : context(context), random(seed) {
        for (const char* from : {"10.0.0.1", "10.0.0.2", "10.0.0.3"})
            probes.push_back(std::make_shared<Probe>(shared, asio::make_strand(context), from));
    }

    /// Makes the second and third connections players of their own, signed in.
    void SignIn() {
        for (size_t index = 1; index < probes.size(); ++index) {
            Probe& probe = *probes[index];
            const json made = json::parse(Feed(probe, json{{"id", 1}, {"op", "create_user"}}.dump()).at(0));
            if (!made.contains("user")) continue;
            probe.user = made["user"];
            probe.secret = made["secret"];
            Feed(probe, json{{"id", 2},
                             {"op", "hello"},
                             {"version", protocol::kVersion},
                             {"user", probe.user},
                             {"secret", probe.secret}}
                            .dump());
        }
    }

    /// Feeds one message and answers what the connection sent meanwhile; a message that stalls ends the run.
    std::vector<std::string> Feed(Probe& probe, std::string text) {
        probe.sent.clear();
        probe.ready = false;
        // One thread runs the context, so the connection's strand is this thread.
        asio::post(context, [&probe, text = std::move(text)]() mutable { probe.Handle(std::move(text)); });
        const auto deadline = Clock::now() + kLongestAnswer;
        while (!probe.ready) {
            context.run_one_for(std::chrono::milliseconds(100));
            if (Clock::now() > deadline) throw std::runtime_error("no answer within the time a game waits");
        }
        return std::move(probe.sent);
    }

    /// A message made of a request of the corpus.
    std::string Message(const std::string& seed, const Probe& probe) {
        std::string text = seed;
        for (const auto& [mark, with] :
             {std::pair<std::string, std::string>{"$user", probe.user}, {"$secret", probe.secret}})
            for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size()))
                text.replace(at, mark.size(), with);
        json request = json::parse(text, nullptr, false);
        if (!request.is_discarded() && Chance(0.8)) {
            for (int change = Pick(1, 2); change > 0; --change) Mutate(request);
            text = request.dump(-1, ' ', false, json::error_handler_t::replace);
        }
        if (Chance(0.25)) MutateText(text);
        return text;
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }

    std::vector<std::shared_ptr<Probe>> probes;

private:
    json Hostile() {
        switch (Pick(0, 17)) {
            case 0: return nullptr;
            case 1: return 7;
            case 2: return -1;
            case 3: return 1e10;
            case 4: return 1e308;
            case 5: return -0.0;
            case 6: return std::numeric_limits<uint64_t>::max();
            case 7: return "";
            case 8: return "1";
            case 9: return std::string(Pick(100, 5000), 'x');
            case 10: return json::array();
            case 11: return json::object();
            case 12: return json::array({"read"});
            case 13: return true;
            case 14: {
                json deep = 1;
                for (int level = Pick(30, 90); level > 0; --level)
                    deep = Chance(0.5) ? json::array({deep}) : json{{"d", deep}};
                return deep;
            }
            case 15: return "a/\u0001//b";
            case 16: return {{"0", {{"user", Pick(0, 3000)}}}, {"1", {{"user", Pick(0, 3000)}}}};
            default: return std::string("user_data_live/") + probes[Pick(0, 2)]->user;
        }
    }

    void Mutate(json& value) {
        static const std::vector<std::string> kFields = {"id",       "op",       "path",    "changes",
                                                         "expected", "value",    "version", "user",
                                                         "secret",   "provider", "account", "channel"};
        if (!value.is_structured() || value.empty() || Chance(0.15)) {
            value = Hostile();
            return;
        }
        if (value.is_object()) {
            auto item = std::next(value.begin(), Pick(0, static_cast<int>(value.size()) - 1));
            switch (Pick(0, 3)) {
                case 0: value.erase(item); return;
                case 1: value[kFields[Pick(0, static_cast<int>(kFields.size()) - 1)]] = Hostile(); return;
                default: Mutate(*item); return;
            }
        }
        Mutate(value[Pick(0, static_cast<int>(value.size()) - 1)]);
    }

    void MutateText(std::string& text) {
        static const std::string kMarks = "[]{}\",:\\0123456789e.-ntf \x01\xff";
        fuzz::MutateText(text, random, kMarks, 200'000);
    }

    asio::io_context& context;
    std::mt19937_64 random;
};

/// What is wrong with the answers to one message, or "".
std::string Fault(const std::vector<std::string>& sent) {
    int answers = 0;
    for (const std::string& text : sent) {
        const json answer = json::parse(text, nullptr, false);
        if (!answer.is_object()) return "an answer that is no JSON object: " + text.substr(0, 200);
        if (answer.contains("changed")) continue;
        ++answers;
        if (!answer.contains("id")) return "an answer without an id: " + text.substr(0, 200);
        if (answer.value("ok", false) == true) continue;
        static const std::set<std::string> kKinds = {std::string(protocol::kInvalid), std::string(protocol::kRefused),
                                                     std::string(protocol::kLimit), std::string(protocol::kUnavailable),
                                                     std::string(protocol::kSlowDown)};
        const auto kind = answer.find("kind");
        if (!answer.contains("error") || kind == answer.end() || !kind->is_string() || !kKinds.contains(*kind))
            return "an answer neither done nor a refusal of a known kind: " + text.substr(0, 200);
    }
    return answers == 1 ? "" : fmt::format("{} answers to one message", answers);
}

}  // namespace
}  // namespace bf::fuzz

int main(int argc, char** argv) {
    using namespace bf;
    CLI::App app("Random and hostile messages through the game server's request handling");
    std::string corpusFolder;
    int inputs = 20'000;
    double seconds = 60;
    uint64_t seed = 1;
    app.add_option("--corpus", corpusFolder, "A folder of requests, one a file")->required();
    app.add_option("--inputs", inputs, "Messages to send");
    app.add_option("--seconds", seconds, "Stop after this long, however many were sent");
    app.add_option("--seed", seed, "Of the random choices");
    CLI11_PARSE(app, argc, argv);

    std::vector<std::pair<std::string, std::string>> corpus;
    for (const auto& entry : std::filesystem::directory_iterator(corpusFolder)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string request = text.str();
        while (!request.empty() && (request.back() == '\n' || request.back() == ' ')) request.pop_back();
        corpus.emplace_back(entry.path().filename().string(), std::move(request));
    }
    std::ranges::sort(corpus);
    if (corpus.empty()) {
        fprintf(stderr, "no requests in %s\n", corpusFolder.c_str());
        return 2;
    }

    auto& cluster = test::TestServer::Shared();
    const auto database = cluster.NewDatabase();
    server::ServerSettings settings;
    settings.databaseUrl = database.serverAddress;
    // The limits of requests and accounts are the socket path's concern; here every message is taken.
    settings.limits.requestsPerSecond = settings.limits.requestBurst = 1e9;
    settings.limits.accountsPerAddressPerHour = 1'000'000;
    settings.limits.bytesPerSecond = settings.limits.addressBytesPerSecond = size_t{1} << 40;
    const server::PageFiles page{""};
    server::Hub hub(settings.limits, page.Files());
    server::Turns turns(settings.limits.turnsPerAddress);
    const server::Requests requests(settings.limits);
    // Taken apart in the order of the server's own: the pool's last work holds connections whose timers are the
    // context's.
    boost::asio::io_context context;
    server::Pool pool(settings.databaseUrl, 2, 4096, requests, settings.savesPerCommit,
                      settings.limits.databaseConnectionsPerClient);
    // The pool's answers come from its threads: the context waits for them rather than running out of work.
    const auto keep = boost::asio::make_work_guard(context);
    const server::Shared shared{settings, hub, turns, pool, requests, page};

    fuzz::Run run(shared, context, seed);
    std::map<std::string, int> outcomes;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int sent = 0;
    try {
        run.SignIn();
        for (; sent < inputs && std::chrono::steady_clock::now() < end; ++sent) {
            if (sent % 500 == 499) run.SignIn();
            fuzz::Probe& probe = *run.probes[run.Pick(0, 2)];
            const auto& [name, seedText] = corpus[run.Pick(0, static_cast<int>(corpus.size()) - 1)];
            const std::string message = run.Message(seedText, probe);
            // The socket ends the connection at a frame beyond its limit, unread.
            if (message.size() > probe.MessageLimit()) {
                ++outcomes["beyond the frame's limit"];
                continue;
            }
            const auto answers = run.Feed(probe, message);
            if (const std::string fault = fuzz::Fault(answers); !fault.empty()) {
                fprintf(stderr, "message %d (from %s): %s\n  sent: %s\n", sent, name.c_str(), fault.c_str(),
                        message.substr(0, 400).c_str());
                return 1;
            }
            for (const std::string& text : answers) {
                const auto answer = nlohmann::json::parse(text);
                if (!answer.contains("changed"))
                    ++outcomes[answer.value("ok", false) ? "ok" : answer.value("kind", "?")];
            }
        }
    } catch (const std::exception& error) {
        fprintf(stderr, "message %d: %s\n", sent, error.what());
        return 1;
    }
    fprintf(stderr, "%d messages, every one answered:", sent);
    for (const auto& [outcome, count] : outcomes) fprintf(stderr, " %s %d,", outcome.c_str(), count);
    fprintf(stderr, "\n");
    return 0;
}
