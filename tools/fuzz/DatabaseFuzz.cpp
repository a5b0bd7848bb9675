// Random inputs against one backend of the shared database, two games' clients at once, checked against a model of what
// the tree must hold. Writes, transactions, reads and subscriptions take paths and values of every kind, malformed and
// hostile ones among them, and now and then a value stored past the write side's checks; on the server backends the
// database server is stopped, or ended at once as in a crash, and started again during the run, and so is the game
// server. Anything that does not match the model is reported; a sanitizer's report ends the program.
//
// The backends: `file`, the embedded database; `server`, PostgreSQL reached as the operator, whom its rules let write
// anywhere; `game-server`, a game server on a free port (or the one `--game-server` names) reached as a player signed
// up through it, within whose record every path of the run then lies.
//
//   brackenfell-fuzz-database --backend file        --inputs 100000 --seed 1
//   brackenfell-fuzz-database --backend server      --inputs 100000 --seed 1 --outages 8
//   brackenfell-fuzz-database --backend game-server --inputs 20000 --seed 1 --outages 8

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "platform/Answers.h"
#include "platform/ScratchFolder.h"
#include "platform/Worker.h"
#include "platform/database/PgDatabase.h"
#include "platform/database/ServerDatabase.h"
#include "platform/database/SqliteDatabase.h"
#include "platform/database/TestServer.h"
#include "platform/database/UncheckedRows.h"
#include "support/log/Log.h"

namespace bf::fuzz {
namespace {

using Tree = nlohmann::json;
using Names = std::vector<std::string>;
using platform::Database;
using platform::DatabaseChange;
using platform::DatabaseResult;

// The storage rules, written again from the database's contract, so that the backends are held to it rather than
// to their own code.

/// Less the steps of the player's record on the game server's backend, whose paths all lie within it.
size_t deepestPath = 64;
constexpr int kDeepestValue = 65;  ///< Lists and maps nested in one another, the value itself counted.

bool IsName(const std::string& name) {
    return !name.empty() && std::ranges::none_of(name, [](unsigned char c) { return c == '/' || c < ' '; });
}

std::optional<Names> NamesOf(const std::string& path) {
    Names names;
    if (path.empty()) return names;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (names.size() > deepestPath || !std::ranges::all_of(names, IsName)) return std::nullopt;
    return names;
}

int Nesting(const Tree& value) {
    if (!value.is_structured()) return 0;
    int deepest = 0;
    for (const Tree& child : value) deepest = std::max(deepest, Nesting(child));
    return deepest + 1;
}

bool HoldsNul(const Tree& value) {
    if (value.is_string()) return value.get_ref<const std::string&>().find('\0') != std::string::npos;
    return value.is_structured() && std::ranges::any_of(value, HoldsNul);
}

bool KeysAreNames(const Tree& value) {
    if (value.is_object())
        for (const auto& [key, child] : value.items())
            if (!IsName(key)) return false;
    return std::ranges::all_of(value, [](const Tree& child) { return !child.is_structured() || KeysAreNames(child); });
}

/// The value as it is kept: lists become maps by index, and nulls and empty containers vanish.
Tree Kept(const Tree& value) {
    if (!value.is_structured()) return value;
    Tree kept = Tree::object();
    // A list's items are named by their indices.
    for (const auto& [key, child] : value.items())
        if (Tree keptChild = Kept(child); !keptChild.is_null()) kept[key] = std::move(keptChild);
    return kept.empty() ? Tree() : kept;
}

/// The kept value as it reads back: a map whose names are all small indices is a list with nulls in the gaps.
Tree Shown(const Tree& kept) {
    if (!kept.is_object()) return kept;
    const size_t limit = std::max<size_t>(256, 2 * kept.size());
    bool isList = true;
    for (const auto& [key, child] : kept.items()) {
        uint32_t index = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
        isList = isList && error == std::errc() && end == key.data() + key.size() && std::to_string(index) == key &&
                 index < limit;
    }
    Tree shown = isList ? Tree::array() : Tree::object();
    for (const auto& [key, child] : kept.items()) {
        if (isList)
            shown[std::stoul(key)] = Shown(child);
        else
            shown[key] = Shown(child);
    }
    return shown;
}

/// What the tree must hold, in its kept form.
struct Model {
    Tree root;

    void Replace(const Names& names, Tree kept) { Place(root, names, 0, std::move(kept)); }
    Tree At(const Names& names) const {
        const Tree* place = &root;
        for (const std::string& name : names) {
            if (!place->is_object() || !place->contains(name)) return Tree();
            place = &(*place)[name];
        }
        return *place;
    }

private:
    static void Place(Tree& node, const Names& names, size_t depth, Tree kept) {
        if (depth == names.size()) {
            node = std::move(kept);
            return;
        }
        // A value that is not a map gives way to the map that the write lands in.
        if (!node.is_object()) node = Tree::object();
        Tree& child = node[names[depth]];
        Place(child, names, depth + 1, std::move(kept));
        if (child.is_null()) node.erase(names[depth]);
        if (node.empty()) node = Tree();
    }
};

bool Within(const Names& outer, const Names& inner) {
    return outer.size() <= inner.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

std::string Join(const std::string& base, const std::string& relative) {
    return base.empty() ? relative : relative.empty() ? base : base + "/" + relative;
}

// The random inputs.

class Inputs {
public:
    explicit Inputs(uint64_t seed) : random(seed) {}

    int Below(int limit) { return std::uniform_int_distribution(0, limit - 1)(random); }
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(random); }
    template <class T>
    T Pick(const std::vector<T>& from) {
        return from[Below(static_cast<int>(from.size()))];
    }

    std::string Name() {
        static const std::vector<std::string> names = {"a", "b", "c", "0", "1", "2", "10", "300", "01", "x y", "é"};
        static const std::vector<std::string> bad = {"", "a/b", "\x01", "\n", "/"};
        return Chance(0.01) ? Pick(bad) : Pick(names);
    }

    std::string Path(int deepest) {
        if (Chance(0.005)) return Long(Chance(0.5) ? deepestPath : deepestPath + 1);
        std::string path;
        for (int depth = Below(deepest + 1); depth > 0; --depth) path = Join(path, Name());
        if (Chance(0.003)) path += Pick<std::string>({"/", "//a", "/\x7f/\x1f"});
        return path;
    }

    Tree Value(int depthLeft) {
        switch (Below(depthLeft > 0 ? 10 : 6)) {
            case 0: return nullptr;
            case 1: return Chance(0.5);
            case 2:
                return Pick<Tree>(
                    {0, -1, 7, 255, 256, INT32_MAX, INT64_MIN, INT64_MAX, UINT64_MAX, 9007199254740993ull});
            case 3: return Pick<Tree>({0.5, -0.0, 1e300, -2.5e-308, 5e-324, 0.1, 1.0 / 3});
            case 4:
            case 5:
                return Pick<std::string>({"", "text", "é ✓ 漢字", R"("quoted" \back)", "[[{{", "]}", "\u2028",
                                          "'; DROP TABLE nodes; --", std::string(3000, 'x')});
            case 6:
            case 7: {
                Tree list = Tree::array();
                for (int count = Below(5); count > 0; --count) list.push_back(Value(depthLeft - 1));
                return list;
            }
            default: {
                Tree map = Tree::object();
                for (int count = Below(5); count > 0; --count) map[Name()] = Value(depthLeft - 1);
                return map;
            }
        }
    }

    /// The text of a value: mostly one of the above, now and then malformed or nested about as deep as may be.
    std::string Text() {
        if (Chance(0.03)) {
            return Pick<std::string>({"{", "[1,]", "nan", "", "\"\xff\"", "1e400", "{\"a\": 1} x", "[[[[",
                                      "\"\\u0000\"", "{\"k\": \"\\ud800\"}"});
        }
        if (Chance(0.02)) return Nested(kDeepestValue - 1 + Below(3), Chance(0.5));
        return Value(Below(4)).dump();
    }

    static std::string Nested(int depth, bool lists) {
        return lists ? test::NestedLists(depth) : test::NestedMaps(depth);
    }

private:
    std::string Long(size_t names) {
        std::string path;
        for (size_t count = 0; count < names; ++count) path = Join(path, "n");
        return path;
    }

    std::mt19937_64 random;
};

// The clients and what they heard.

/// A database whose paths all lie below a node of another: a player's record, for a game server lets a player write
/// there alone. A path that cannot be stored stays one that cannot.
class WithinRecord : public Database {
public:
    WithinRecord(std::string base, std::unique_ptr<Database> database)
        : base(std::move(base)), inner(std::move(database)) {}

    void CheckDependencies(Callback done) override { inner->CheckDependencies(std::move(done)); }
    void Read(std::string path, Callback done) override { inner->Read(Join(base, path), std::move(done)); }
    void Update(std::string path, std::vector<DatabaseChange> changes, Callback done) override {
        inner->Update(Join(base, path), std::move(changes), std::move(done));
    }
    void Transact(std::string path, std::function<std::string(const std::string&)> change, Callback done) override {
        inner->Transact(Join(base, path), std::move(change), std::move(done));
    }
    void JoinChannel(std::string path, int channel, int capacity, Callback done) override {
        inner->JoinChannel(Join(base, path), channel, capacity, std::move(done));
    }
    SubscriptionId Subscribe(std::string path, Callback listener) override {
        return inner->Subscribe(Join(base, path), std::move(listener));
    }
    void Unsubscribe(SubscriptionId id) override { inner->Unsubscribe(id); }

private:
    const std::string base;
    const std::unique_ptr<Database> inner;
};

/// One game's connection to the store.
struct Client {
    std::unique_ptr<platform::Worker> worker;
    std::unique_ptr<Database> database;

    /// The file's database needs its worker finished before it goes.
    ~Client() {
        if (worker) worker->Finish();
        database.reset();
    }
};

struct Subscription {
    int client;
    std::string path;
    Names names;
    Database::SubscriptionId id;
    struct Heard {
        std::mutex mutex;
        std::optional<std::string> json;
        int count = 0;
        int lastInput = 0;
        bool unreadable = false;
    };
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

struct Figures {
    int reads = 0, updates = 0, refusedAsExpected = 0, transacts = 0, unchecked = 0, subscribes = 0, heard = 0;
    int failedInOutage = 0, uncertainApplied = 0, uncertainNot = 0, subscriptionChecks = 0, outages = 0;
    int overMalformed = 0;
    std::vector<std::string> faults;
};

/// Generous limits, so that the run meets the rules rather than the server's guards against floods.
constexpr const char* kGameServerSettings =
    R"({"limits": {"requests_per_second": 100000, "request_burst": 100000, "depth": 64,
    "connections_per_device": 16}})";

class Run {
public:
    Run(const std::string& backend, uint64_t seed, int outages, const std::string& gameServerUrl)
        : inputs(seed), outageCount(outages) {
        onServer = backend == "server";
        throughGameServer = backend == "game-server";
        if (!onServer && !throughGameServer && backend != "file")
            throw std::invalid_argument("the backend is \"file\", \"server\" or \"game-server\"");
        if (onServer) {
            server = test::TestServer::Own();
            address = server->NewDatabase().operatorAddress;
        }
        std::string url = gameServerUrl;
        if (throughGameServer) {
            if (url.empty()) {
                // Outages are the run's own only on a server of its own.
                server = test::TestServer::Own();
                const test::TestServer::Database database = server->NewDatabase();
                address = database.operatorAddress;
                gameServer = std::make_unique<test::TestGameServer>(database, kGameServerSettings);
                url = gameServer->Url();
            }
            SignUp(url);
        }
        for (Client& client : clients) {
            if (onServer) {
                client.database = std::make_unique<platform::PgDatabase>(address, nullptr);
            } else if (throughGameServer) {
                const platform::ServerCaller player = this->player;
                client.database = std::make_unique<WithinRecord>(
                    record, std::make_unique<platform::ServerDatabase>(url, platform::MakeWebSocketTransport(""),
                                                                       [player] { return player; }));
            } else {
                client.worker = std::make_unique<platform::Worker>(1);
                client.database = std::make_unique<platform::SqliteDatabase>(folder / "db", *client.worker);
            }
        }
    }

    ~Run() {
        if (outage.joinable()) outage.join();
    }

    Figures Go(int count) {
        const int betweenOutages = std::max(1, count / (outageCount + 1));
        for (int input = 0; input < count && figures.faults.size() < 20; ++input) {
            currentInput = input;
            TendOutage();
            if (HasOutages() && input > 0 && input % betweenOutages == 0 && figures.outages < outageCount)
                StartOutage();
            if (pendingIfApplied) {
                Resolve();
                continue;
            }
            Step(input);
            if (input % 250 == 249) CheckSubscriptions();
        }
        if (outage.joinable()) outage.join();
        TendOutage();
        while (pendingIfApplied && figures.faults.size() < 20) Resolve();
        CheckSubscriptions();
        return figures;
    }

private:
    Database& Db(int client) { return *clients[client].database; }

    /// A new player, as a game makes one, whose record holds every path of the run.
    void SignUp(const std::string& url) {
        platform::ServerDatabase signUp(url, platform::MakeWebSocketTransport(""), nullptr);
        test::Answers<Tree> made;
        signUp.Call({{"op", "create_user"}}, [report = made.Callback()](auto error, Tree answer) {
            report(error ? Tree{{"error", *error}} : std::move(answer));
        });
        const Tree answer = made.Next(std::chrono::seconds(60));
        if (!answer.contains("user")) throw std::runtime_error("no player was made: " + answer.dump());
        player = {answer["user"], answer["secret"]};
        record = "user_data_live/" + player.userId;
        deepestPath -= 2;
    }

    /// Whether this run stops and starts servers.
    bool HasOutages() const { return server != nullptr; }

    DatabaseResult Await(const std::function<void(Database::Callback)>& call) {
        test::Answers<DatabaseResult> answers;
        call(answers.Callback());
        return answers.Next(std::chrono::seconds(60));
    }

    void Fault(std::string text) {
        fprintf(stderr, "fault: %s\n", text.substr(0, 20000).c_str());
        figures.faults.push_back(std::move(text));
    }

    bool InOutage() const { return outageUnderWay.load() || std::chrono::steady_clock::now() < outageSettled.load(); }

    void StartOutage() {
        if (outage.joinable()) outage.join();
        ++figures.outages;
        outageUnderWay = true;
        const int downMilliseconds = 500 + inputs.Below(3000);
        // Every other outage is a crash of the server, which recovers from its log when it starts again; through a game
        // server, every third one ends that at once instead.
        const bool crash = figures.outages % 2 == 0;
        const bool gameServerKilled = gameServer && figures.outages % 3 == 0;
        outage = std::thread([this, downMilliseconds, crash, gameServerKilled] {
            if (gameServerKilled)
                gameServer->Stop(SIGKILL);
            else if (crash)
                server->Crash();
            else
                server->Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(downMilliseconds));
            // A game server ends with the thread that started it, so the run's own starts it again.
            if (gameServerKilled) {
                gameServerDown = true;
                return;
            }
            server->Start();
            EndOutage();
        });
    }

    void EndOutage() {
        outageSettled = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        outageUnderWay = false;
    }

    /// Starts the game server again once its outage has lasted.
    void TendOutage() {
        if (!gameServerDown.exchange(false)) return;
        gameServer->Start();
        EndOutage();
    }

    void Step(int input) {
        const int client = inputs.Below(2);
        const int kind = inputs.Below(100);
        if (kind < 30)
            Read(client, inputs.Path(4));
        else if (kind < 65)
            Update(client);
        else if (kind < 78)
            Transact(client);
        else if (kind < 85)
            Remove(client);
        else if (kind < 92)
            Subscribe(client);
        else if (kind < 97)
            Unsubscribe();
        else
            StoreUnchecked(client, input);
    }

    void Read(int client, const std::string& path) {
        ++figures.reads;
        const DatabaseResult result = Await([&](auto done) { Db(client).Read(path, done); });
        const auto names = NamesOf(path);
        if (!names) {
            if (!result.error) Fault(fmt::format("the read of the bad path \"{}\" was answered", path));
            return;
        }
        if (result.error) {
            if (!InOutage()) Fault(fmt::format("the read of \"{}\" failed: {}", path, *result.error));
            return;
        }
        const Tree read = Tree::parse(result.json, nullptr, false);
        const Tree expected = Shown(model.At(*names));
        if (read != expected)
            Fault(fmt::format("\"{}\" read {} where {} was written", path, result.json.substr(0, 8000),
                              expected.dump().substr(0, 8000)));
    }

    /// Whether the text is a value that may be written, and its kept form.
    static std::optional<Tree> Writable(const std::string& text) {
        Tree value = Tree::parse(text, nullptr, false);
        if (value.is_discarded() || Nesting(value) > kDeepestValue || !KeysAreNames(value) || HoldsNul(value))
            return std::nullopt;
        return Kept(value);
    }

    void Update(int client) {
        ++figures.updates;
        const std::string base = inputs.Path(2);
        std::vector<DatabaseChange> changes;
        std::vector<std::pair<Names, Tree>> expected;
        bool valid = NamesOf(base).has_value();
        for (int count = 1 + inputs.Below(3); count > 0; --count) {
            const std::string relative = inputs.Path(2);
            const std::string text = inputs.Text();
            changes.emplace_back(relative, text);
            const auto names = NamesOf(Join(base, relative));
            const auto kept = Writable(text);
            valid = valid && names && NamesOf(relative) && kept;
            if (valid) expected.emplace_back(*names, *kept);
        }
        const DatabaseResult result = Await([&](auto done) { Db(client).Update(base, changes, done); });
        Model applied = model;
        for (auto& [names, kept] : expected) applied.Replace(names, kept);
        Settle(valid, result, std::move(applied), Written(expected), [&] {
            std::string all;
            for (const DatabaseChange& change : changes) all += fmt::format(" [{} = {}]", change.path, change.json());
            return fmt::format("the update at \"{}\" of{}", base, all);
        });
    }

    void Remove(int client) {
        const std::string path = inputs.Path(3);
        const DatabaseResult result = Await([&](auto done) { Db(client).Remove(path, done); });
        Model applied = model;
        const auto names = NamesOf(path);
        if (names) applied.Replace(*names, Tree());
        Settle(names.has_value(), result, std::move(applied), Written(names),
               [&] { return fmt::format("removing \"{}\"", path); });
    }

    void Transact(int client) {
        ++figures.transacts;
        const std::string path = inputs.Path(3);
        const auto names = NamesOf(path);
        const int choice = inputs.Below(10);
        const std::string text = inputs.Text();
        const Tree expectedCurrent = names ? Shown(model.At(*names)) : Tree();
        auto seen = std::make_shared<std::optional<std::string>>();
        const DatabaseResult result = Await([&](auto done) {
            Db(client).Transact(
                path,
                [choice, text, seen](const std::string& current) -> std::string {
                    *seen = current;
                    if (choice == 0) throw std::runtime_error("the change gives up");
                    return text;
                },
                done);
        });
        const auto kept = Writable(text);
        // A game server lets a player change their record by transaction below its top only.
        const bool valid = names && choice != 0 && kept && !(throughGameServer && names->empty());
        Model applied = model;
        if (valid) applied.Replace(*names, *kept);
        const bool overMalformed = names && std::ranges::any_of(malformed, [&](const Names& row) {
                                       return Within(row, *names) || Within(*names, row);
                                   });
        if (overMalformed) {
            // A server compares the node with what it read, and a malformed row is left out of that reading, so
            // the transaction may fail there; the file's may go through. Either is sound.
            ++figures.overMalformed;
            if (!result.error && valid) {
                model = std::move(applied);
                TouchPaths(Written(names));
            }
        } else {
            Settle(valid, result, std::move(applied), Written(names),
                   [&] { return fmt::format("the transaction at \"{}\"", path); });
            if (*seen && !InOutage() && Tree::parse(**seen, nullptr, false) != expectedCurrent)
                Fault(fmt::format("the transaction at \"{}\" saw {} where {} was written", path, seen->value(),
                                  expectedCurrent.dump()));
        }
    }

    static std::vector<Names> Written(const std::optional<Names>& names) {
        return names ? std::vector<Names>{*names} : std::vector<Names>{};
    }
    static std::vector<Names> Written(const std::vector<std::pair<Names, Tree>>& changes) {
        std::vector<Names> paths;
        for (const auto& [names, kept] : changes) paths.push_back(names);
        return paths;
    }

    /// Compares an outcome with the prediction and takes it into the model. A failure during an outage leaves it
    /// open whether the write went through, which the next read of everything settles.
    void Settle(bool valid, const DatabaseResult& result, Model applied, std::vector<Names> written,
                const std::function<std::string()>& what) {
        if (!valid) {
            if (result.error)
                ++figures.refusedAsExpected;
            else
                Fault(what() + " was acknowledged but should have been refused");
            return;
        }
        if (!result.error) {
            model = std::move(applied);
            TouchPaths(written);
            return;
        }
        if (InOutage()) {
            ++figures.failedInOutage;
            pendingIfApplied = std::move(applied);
            pendingWritten = std::move(written);
            return;
        }
        Fault(what() + " failed: " + *result.error);
    }

    void Resolve() {
        const DatabaseResult result = Await([&](auto done) { Db(0).Read("", done); });
        if (result.error) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (!InOutage()) Fault("the read of everything failed after the outage: " + *result.error);
            return;
        }
        const Tree read = Tree::parse(result.json, nullptr, false);
        if (read == Shown(pendingIfApplied->root)) {
            ++figures.uncertainApplied;
            model = std::move(*pendingIfApplied);
            TouchPaths(pendingWritten);
        } else if (read == Shown(model.root)) {
            ++figures.uncertainNot;
        } else {
            Fault("after a write failed in the outage the tree is neither with it nor without it: " +
                  result.json.substr(0, 8000));
            model.root = Tree();
            malformed.clear();
            Await([&](auto done) { Db(0).Remove("", done); });
        }
        pendingIfApplied.reset();
    }

    /// A write at or above a malformed row replaces it.
    void TouchPaths(const std::vector<Names>& written) {
        for (const Names& names : written)
            std::erase_if(malformed, [&](const Names& row) { return Within(names, row); });
    }

    /// A value nested far deeper than may be written, stored as a writer that goes round the checks could: it
    /// reads as nothing, and a write inside it takes its place.
    void StoreUnchecked(int client, int input) {
        ++figures.unchecked;
        Names names;
        for (int depth = 1 + inputs.Below(3); depth > 0; --depth)
            names.push_back(inputs.Pick<std::string>({"a", "b", "c", "1"}));
        std::string path;
        for (const std::string& name : names) path = Join(path, name);
        const std::string json = Inputs::Nested(5000, input % 2 == 0);
        if (InOutage()) return;
        try {
            if (onServer || throughGameServer) {
                if (address.empty()) return;
                test::StoreUncheckedOnServer(address, Join(record, path), json);
            } else {
                if (Await([&](auto done) { Db(client).Remove(path, done); }).error) return;
                test::StoreUncheckedInFile(folder / "db", path, json);
            }
        } catch (const std::exception& failure) {
            if (!InOutage()) {
                Fault(fmt::format("storing past the checks at \"{}\" failed: {}", path, failure.what()));
                return;
            }
            // It may have been stored before the server went.
            malformed.push_back(names);
            pendingIfApplied = model;
            pendingIfApplied->Replace(names, Tree());
            pendingWritten = {};
            return;
        }
        model.Replace(names, Tree());
        TouchPaths({names});
        malformed.push_back(names);
    }

    void Subscribe(int client) {
        if (subscriptions.size() >= 6) return;
        ++figures.subscribes;
        Subscription subscription{client, inputs.Path(2)};
        const auto names = NamesOf(subscription.path);
        if (!names) return;
        subscription.names = *names;
        subscription.id =
            Db(client).Subscribe(subscription.path, [this, heard = subscription.heard](DatabaseResult result) {
                std::lock_guard lock(heard->mutex);
                ++heard->count;
                heard->lastInput = currentInput;
                if (result.error) return;
                if (Tree::parse(result.json, nullptr, false).is_discarded()) heard->unreadable = true;
                heard->json = result.json;
            });
        subscriptions.push_back(std::move(subscription));
    }

    void Unsubscribe() {
        if (subscriptions.empty()) return;
        const auto chosen = subscriptions.begin() + inputs.Below(static_cast<int>(subscriptions.size()));
        Db(chosen->client).Unsubscribe(chosen->id);
        figures.heard += chosen->heard->count;
        subscriptions.erase(chosen);
    }

    /// Each subscription hears the current value in the end, whichever client wrote it.
    void CheckSubscriptions() {
        if (InOutage() || pendingIfApplied) return;
        for (const Subscription& subscription : subscriptions) {
            ++figures.subscriptionChecks;
            const Tree expected = Shown(model.At(subscription.names));
            bool matched = false;
            for (int wait = 0; wait < 100 && !matched; ++wait) {
                {
                    std::lock_guard lock(subscription.heard->mutex);
                    if (subscription.heard->unreadable) Fault("a subscription heard a value that is not JSON");
                    matched =
                        subscription.heard->json && Tree::parse(*subscription.heard->json, nullptr, false) == expected;
                }
                if (!matched) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!matched && !InOutage()) {
                const DatabaseResult read =
                    Await([&](auto done) { Db(subscription.client).Read(subscription.path, done); });
                std::lock_guard lock(subscription.heard->mutex);
                Fault(fmt::format(
                    "the subscription of \"{}\" on client {} (heard {} values, the last at input {} of "
                    "{}) last heard {} where {} was written, and its client reads {}",
                    subscription.path, subscription.client, subscription.heard->count, subscription.heard->lastInput,
                    currentInput.load(), subscription.heard->json.value_or("nothing").substr(0, 8000),
                    expected.dump().substr(0, 8000), read.error.value_or(read.json).substr(0, 8000)));
            }
        }
    }

    Inputs inputs;
    const int outageCount;
    bool onServer = false;
    bool throughGameServer = false;
    platform::ScratchFolder folder;
    std::unique_ptr<test::TestServer> server;
    /// The operator's, for what is stored past the checks.
    std::string address;
    std::unique_ptr<test::TestGameServer> gameServer;
    platform::ServerCaller player;
    std::string record;
    Client clients[2];

    Model model;
    std::optional<Model> pendingIfApplied;
    std::vector<Names> pendingWritten;
    std::vector<Names> malformed;
    std::vector<Subscription> subscriptions;
    Figures figures;

    std::atomic<int> currentInput = 0;
    std::thread outage;
    std::atomic<bool> outageUnderWay = false;
    std::atomic<bool> gameServerDown = false;
    std::atomic<std::chrono::steady_clock::time_point> outageSettled{};
};

}  // namespace
}  // namespace bf::fuzz

int main(int argc, char** argv) {
    CLI::App app{"Random inputs against a backend of the shared database, checked against a model of it"};
    std::string backend = "file";
    int count = 100'000;
    uint64_t seed = 1;
    int outages = 8;
    std::string gameServerUrl;
    app.add_option("--backend", backend,
                   "file (the embedded database), server (a throwaway PostgreSQL, as the operator) or game-server "
                   "(through a game server, as a player)");
    app.add_option("--game-server", gameServerUrl,
                   "The address of a running game server for the game-server backend, in place of one of its own");
    app.add_option("--inputs", count, "How many random inputs");
    app.add_option("--seed", seed, "Seed of the inputs");
    app.add_option("--outages", outages, "How often the server is stopped and started during the run");
    CLI11_PARSE(app, argc, argv);
    // Every read that meets a malformed row warns of it; the figures below count what matters.
    bf::log::SetLevel(bf::log::Level::Error);

    const auto started = std::chrono::steady_clock::now();
    bf::fuzz::Figures figures;
    try {
        figures = bf::fuzz::Run(backend, seed, outages, gameServerUrl).Go(count);
    } catch (const std::exception& failure) {
        fprintf(stderr, "fault: %s\n", failure.what());
        return 2;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    printf(
        "%s: %d inputs in %.0f s (seed %llu): %d reads, %d updates, %d transactions (%d over a malformed row), "
        "%d refused as they should be, %d values stored past the checks, %d subscriptions that heard %d values "
        "and were checked %d times; %d outages, in which %d writes failed (%d had gone through, %d had not)\n",
        backend.c_str(), count, seconds, static_cast<unsigned long long>(seed), figures.reads, figures.updates,
        figures.transacts, figures.overMalformed, figures.refusedAsExpected, figures.unchecked, figures.subscribes,
        figures.heard, figures.subscriptionChecks, figures.outages, figures.failedInOutage, figures.uncertainApplied,
        figures.uncertainNot);
    printf("%zu faults\n", figures.faults.size());
    return figures.faults.empty() ? 0 : 1;
}
