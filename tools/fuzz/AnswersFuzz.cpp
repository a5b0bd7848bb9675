// Hostile answers against the game's side of the game server: several games' `ServerDatabase`s, each over the real
// WebSocket transport, make random calls of every kind to a scripted server that answers each request with a real
// answer of the corpus, whole or changed: nested far too deep, of other types, out-of-range numbers, cut short, bytes
// that are not JSON or not UTF-8, the wrong id, notices flooding ahead of it, or nothing at all, or the connection
// ended. Every call must end within its deadline with JSON text or an error, and each game must read soundly again
// once the server does; a sanitizer's report ends the program.
//
//   brackenfell-fuzz-answers --corpus tools/fuzz/answers --seconds 60 --seed 1

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "platform/Answers.h"
#include "platform/Files.h"
#include "platform/database/ServerDatabase.h"
#include "platform/database/TestServer.h"
#include "platform/database/UncheckedRows.h"
#include "support/log/Log.h"

namespace bf::fuzz {
namespace {

using Tree = nlohmann::json;
using Reply = test::ScriptedGameServer::Reply;
using platform::DatabaseResult;

/// Longer than any call may take: its own ten seconds, with a few more for a connection that does not close, after
/// as long for the work of the game's own that came before it (a refresh of what it watches, say).
constexpr auto kHung = std::chrono::seconds(40);
constexpr int kGames = 16;

/// A real answer of the server, by the request it answers: the part of its file's name before the first dot.
struct Sample {
    std::string op;
    Tree answer;
};

std::vector<Sample> ReadCorpus(const std::filesystem::path& folder) {
    std::vector<Sample> corpus;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        corpus.push_back({name.substr(0, name.find('.')), Tree::parse(*platform::ReadFileIfPresent(entry.path()))});
    }
    if (corpus.empty()) throw std::runtime_error("the corpus " + folder.string() + " is empty");
    std::ranges::sort(corpus, {}, &Sample::op);
    return corpus;
}

/// Stands, followed by "0:" for maps or "1:" for lists and a depth, for a value nested that deep.
constexpr const char* kDeep =
    "\x01"
    "deep";

/// What the server did, by kind, for the figures.
enum Mode { kSound, kChanged, kCut, kGarbled, kFlooded, kSilent, kHungUp, kModes };
constexpr const char* kModeNames[] = {"sound", "changed", "cut short", "garbled", "flooded", "silent", "hung up"};

/// The server's side: a random answer to each request, from a seed of its own.
class HostileAnswers {
public:
    HostileAnswers(std::vector<Sample> samples, uint64_t seed) : corpus(std::move(samples)), random(seed) {}

    Reply Answer(const std::string& text) {
        const Tree request = Tree::parse(text, nullptr, false);
        std::lock_guard lock(mutex);
        const Tree id = request.is_object() && request.contains("id") ? request["id"] : Tree();
        const std::string op = request.is_object() ? request.value("op", "") : "";
        if (!hostile || Chance(0.45)) return Count(kSound, {{Honest(op, id).dump()}});
        const int kind = Below(100);
        if (kind < 1) return Count(kSilent, {{}, Reply::Then::Stall});
        if (kind < 4) return Count(kHungUp, {{}, Reply::Then::Close});
        if (kind < 12) {
            Reply flood = Count(kFlooded, {Notices()});
            flood.messages.push_back(Honest(op, id).dump());
            return flood;
        }
        if (kind < 30) {
            const std::string whole = Text(Changed(Honest(op, id)));
            return Count(kCut, {{whole.substr(0, Below(static_cast<int>(whole.size())))}});
        }
        if (kind < 50) return Count(kGarbled, {{Garbled(Text(Changed(Honest(op, id))))}});
        return Count(kChanged, {{Text(Changed(Honest(op, id)))}});
    }

    /// From now on every answer is a sound one.
    void BeHonest() {
        std::lock_guard lock(mutex);
        hostile = false;
    }
    std::array<int, kModes> Counts() {
        std::lock_guard lock(mutex);
        return counts;
    }

private:
    int Below(int limit) { return limit <= 0 ? 0 : std::uniform_int_distribution(0, limit - 1)(random); }
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(random); }
    Reply Count(Mode mode, Reply reply) {
        ++counts[mode];
        return reply;
    }

    /// A real answer to the request, with the request's id: of its own kind, and while hostile now and then of another.
    Tree Honest(const std::string& op, const Tree& id) {
        const auto [first, last] = std::ranges::equal_range(corpus, op, {}, &Sample::op);
        const bool own = first != last && (!hostile || !Chance(0.1));
        Tree answer = own ? first[Below(static_cast<int>(last - first))].answer
                          : corpus[Below(static_cast<int>(corpus.size()))].answer;
        if (answer.contains("id")) answer["id"] = id;
        return answer;
    }

    /// The text of an answer, with each deep value that stands in it as a mark written out. A parsed value that deep
    /// could not be written here either, as writing it recurses.
    static std::string Text(const Tree& answer) {
        std::string text = answer.dump(-1, ' ', false, Tree::error_handler_t::replace);
        const std::string mark = Tree(kDeep).dump();
        for (size_t at = text.find(mark.substr(0, mark.size() - 1)); at != std::string::npos;
             at = text.find(mark.substr(0, mark.size() - 1), at)) {
            const size_t end = text.find('"', at + 1);
            const std::string kind = text.substr(at + mark.size() - 1, end - at - mark.size() + 1);
            const int depth = std::stoi(kind.substr(2));
            const std::string deep = kind[0] == '0' ? test::NestedMaps(depth) : test::NestedLists(depth);
            text.replace(at, end + 1 - at, deep);
            at += deep.size();
        }
        return text;
    }

    /// The answer with one field, or a part of its value, replaced by something no sound server sends.
    Tree Changed(Tree answer) {
        std::vector<Tree*> places = {&answer};
        for (size_t at = 0; at < places.size() && places.size() < 64; ++at)
            if (places[at]->is_structured())
                for (Tree& child : *places[at]) places.push_back(&child);
        Tree& place = *places[Below(static_cast<int>(places.size()))];
        place = Strange();
        return answer;
    }

    Tree Strange() {
        switch (Below(9)) {
            case 0:
            case 1: return fmt::format("{}{}:{}", kDeep, Below(2), Pick({64, 128, 129, 131, 5'000, 200'000}));
            case 2: return Pick<Tree>({1e308, -1e308, 1e19, -9.3e18, 4294967296.5, 1.5, -0.0, 5e-324});
            case 3: return Pick<Tree>({UINT64_MAX, INT64_MIN, INT64_MAX, -1, 0});
            case 4: return std::string(Pick({0, 129, 100'000}), 'x');
            case 5: return Pick<Tree>({nullptr, true, Tree::array(), Tree::object(), "a/b", "\x01", "é"});
            case 6: {
                // A map of many names, or names that cannot be steps of a path.
                Tree map = Tree::object();
                for (int name = Pick({2, 300, 20'000}); name > 0; --name) map[std::to_string(name * 7)] = name;
                map[Pick<std::string>({"", "a/b", "\n", std::string(200, 'n')})] = 1;
                return map;
            }
            case 7: return Tree::array({Strange(), Strange()});
            default: return {{"changed", Strange()}};
        }
    }

    std::string Garbled(std::string text) {
        for (int change = 1 + Below(4); change > 0 && !text.empty(); --change) {
            const size_t at = Below(static_cast<int>(text.size()));
            switch (Below(5)) {
                case 0: text[at] = static_cast<char>(Below(256)); break;
                case 1: text.insert(at, std::string(Pick({1, 70, 200'000}), Pick({'[', '{', '"', '\\'}))); break;
                case 2: text.erase(at, Below(16)); break;
                case 3:
                    text.insert(at,
                                Pick<std::string>({"\xff", "\xc3", "\xed\xa0\x80", "\\ud800", std::string(1, '\0')}));
                    break;
                default: text += text; break;
            }
        }
        return text;
    }

    std::vector<std::string> Notices() {
        Tree paths = Tree::array();
        for (int path = Pick({1, 50, 3'000}); path > 0; --path)
            paths.push_back("user_data_live/p" + std::to_string(path));
        return std::vector<std::string>(Pick({1, 20, 300}), Tree{{"changed", paths}}.dump());
    }

    template <class T>
    T Pick(std::initializer_list<T> from) {
        return from.begin()[Below(static_cast<int>(from.size()))];
    }

    const std::vector<Sample> corpus;
    std::mutex mutex;
    std::mt19937_64 random;
    bool hostile = true;
    std::array<int, kModes> counts{};
};

struct Figures {
    std::atomic<int> calls = 0, failed = 0, heard = 0;
    std::mutex mutex;
    std::vector<std::string> faults;

    void Fault(std::string text) {
        fprintf(stderr, "fault: %s\n", text.substr(0, 2000).c_str());
        std::lock_guard lock(mutex);
        faults.push_back(std::move(text));
    }
};

/// One game: random calls in turn, each awaited, until the time is up.
class Game {
public:
    Game(const std::string& url, uint64_t seed, Figures& counted)
        : random(seed), figures(counted), database(url, platform::MakeWebSocketTransport(""), [] {
              return platform::ServerCaller{"u_6c1f09a2b7d4", "4f1d0c9be27a48a6b3e5d2c1f0a9b8c7"};
          }) {}

    void Play(std::chrono::steady_clock::time_point until) {
        while (std::chrono::steady_clock::now() < until) Step();
    }

    /// With the server sound again, a read goes through.
    void Recover() {
        const DatabaseResult read = Await("the read after the server became sound",
                                          [&](auto done) { database.Read("user_data_live/u_6c1f09a2b7d4", done); });
        if (read.error) figures.Fault("the game did not read again once the server was sound: " + *read.error);
    }

private:
    void Step() {
        const std::string path = std::uniform_int_distribution(0, 1)(random) ? "user_data_live/u_6c1f09a2b7d4"
                                                                             : "ranking/ranking_live/w_5/c_1";
        switch (std::uniform_int_distribution(0, 7)(random)) {
            case 0:
            case 1: Await("a read", [&](auto done) { database.Read(path, done); }); break;
            case 2:
                Await("an update", [&](auto done) {
                    database.Update(path, {{"coin", "112"}, {"heroes", R"([{"level":3}])"}}, done);
                });
                break;
            case 3:
                Await("a transaction", [&](auto done) {
                    database.Transact(
                        path,
                        [this](const std::string& current) {
                            if (Tree::parse(current, nullptr, false).is_discarded())
                                figures.Fault("a transaction was given what is not JSON: " + current.substr(0, 200));
                            return std::string(R"({"0":{"user":1}})");
                        },
                        done);
                });
                break;
            case 4: Watch(path); break;
            case 5: {
                const Tree request = std::uniform_int_distribution(0, 1)(random) ? Tree{{"op", "create_user"}}
                                                                                 : Tree{{"op", "sign_in_with"},
                                                                                        {"provider", "apple.com"},
                                                                                        {"account", "ada"},
                                                                                        {"secret", "correct horse"}};
                Await("a call", [&](auto done) {
                    database.Call(request, [done](std::optional<std::string> error, const Tree& answer) {
                        done(DatabaseResult{std::move(error),
                                            answer.dump(-1, ' ', false, Tree::error_handler_t::replace)});
                    });
                });
                break;
            }
            case 6:
                Await("a join", [&](auto done) {
                    database.JoinChannel("ranking/ranking_live/w_5/channel_state",
                                         std::uniform_int_distribution(0, 3)(random), 50, done);
                });
                break;
            default:
                if (!watching.empty()) {
                    database.Unsubscribe(watching.back());
                    watching.pop_back();
                }
        }
    }

    void Watch(const std::string& path) {
        if (watching.size() >= 3) return;
        watching.push_back(database.Subscribe(path, [this](const DatabaseResult& result) {
            ++figures.heard;
            if (!result.error && Tree::parse(result.json, nullptr, false).is_discarded())
                figures.Fault("a subscription heard what is not JSON: " + result.json.substr(0, 200));
        }));
    }

    DatabaseResult Await(const char* what, const std::function<void(platform::Database::Callback)>& call) {
        ++figures.calls;
        test::Answers<DatabaseResult> answers;
        call(answers.Callback());
        DatabaseResult result;
        try {
            result = answers.Next(kHung);
        } catch (const std::runtime_error&) {
            figures.Fault(fmt::format("{} did not end within {} s", what, kHung.count()));
            throw;
        }
        if (result.error)
            ++figures.failed;
        else if (Tree::parse(result.json, nullptr, false).is_discarded())
            figures.Fault(fmt::format("{} answered what is not JSON: {}", what, result.json.substr(0, 200)));
        return result;
    }

    std::mt19937_64 random;
    Figures& figures;
    platform::ServerDatabase database;
    std::vector<platform::Database::SubscriptionId> watching;
};

}  // namespace
}  // namespace bf::fuzz

int main(int argc, char** argv) {
    CLI::App app{"Hostile answers of a game server against the game's side of it"};
    std::string corpus;
    double seconds = 60;
    uint64_t seed = std::random_device()();
    app.add_option("--corpus", corpus, "The folder of real answers, one a file named by the request it answers")
        ->required();
    app.add_option("--seconds", seconds, "How long the games call");
    app.add_option("--seed", seed, "Seed of the answers and of the calls");
    CLI11_PARSE(app, argc, argv);
    // Each refused answer is logged as a warning; the figures below count what matters.
    bf::log::SetLevel(bf::log::Level::Error);

    using namespace bf::fuzz;
    const auto started = std::chrono::steady_clock::now();
    Figures figures;
    HostileAnswers answers(ReadCorpus(corpus), seed);
    bf::test::ScriptedGameServer server([&](const std::string& request) { return answers.Answer(request); });
    {
        std::vector<std::unique_ptr<Game>> games;
        for (int game = 0; game < kGames; ++game)
            games.push_back(std::make_unique<Game>(server.Url(), seed + 1 + game, figures));
        const auto until = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(seconds));
        // Each game on a thread of its own, until the time is up; then, the server sound again, all of them at once.
        const auto each = [&](auto step) {
            std::vector<std::thread> threads;
            for (auto& game : games)
                threads.emplace_back([&game, &step] {
                    try {
                        step(*game);
                    } catch (const std::runtime_error&) {
                    }
                });
            for (std::thread& thread : threads) thread.join();
        };
        each([until](Game& game) { game.Play(until); });
        answers.BeHonest();
        each([](Game& game) { game.Recover(); });
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto counts = answers.Counts();
    std::string modes;
    for (int mode = 0; mode < kModes; ++mode)
        modes += fmt::format("{}{} {}", mode ? ", " : "", counts[mode], kModeNames[mode]);
    printf("%d calls of %d games in %.0f s (seed %llu), %d failed, %d values heard; %d connections; answers: %s\n",
           figures.calls.load(), kGames, took, static_cast<unsigned long long>(seed), figures.failed.load(),
           figures.heard.load(), server.Connections(), modes.c_str());
    printf("%zu faults\n", figures.faults.size());
    return figures.faults.empty() ? 0 : 1;
}
