#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ScratchFolder.h"

namespace bf::test {

/// A PostgreSQL cluster for the tests and benchmarks that need a server: the one whose administrator's address the
/// environment variable BRACKENFELL_TEST_SERVER gives (`./check` starts it), or else one of this process's own,
/// started at first use and stopped when the process ends. Each test gets a copy of the cluster's database, which
/// must therefore hold no game data.
class TestServer {
public:
    /// The shared cluster of the run.
    static TestServer& Shared();
    /// A cluster of the caller's own, which it may stop and start.
    static std::unique_ptr<TestServer> Own();
    ~TestServer();

    /// A fresh database with the game's schema, roles and rules.
    struct Database {
        std::string name;
        /// The game server's own role.
        std::string serverAddress;
        std::string operatorAddress;
        std::string serverRole;
    };
    Database NewDatabase();
    /// Sets one of the database's own game server role's settings (`lock_timeout = '10s'`), which the game server's
    /// connections take as they are made.
    void SetForGameServer(const Database& database, const std::string& setting) const;

    /// Runs the set-up on the database again and answers the game server's database address that it prints.
    std::string SetUpAgain(const std::string& database) const;

    std::string AdminAddress(const std::string& database) const;
    /// Runs SQL as the administrator and answers the first column of the first row, or "".
    std::string AdminQuery(const std::string& database, const std::string& sql) const;
    /// Waits, for 30 s at most, until the administrator's count (`SELECT count(*) ...`) in the database is above
    /// zero; false if it never was.
    bool AwaitAny(const Database& database, const std::string& count) const;
    /// How many sessions of the database wait for a lock. Those of the cluster's other databases are not counted:
    /// another test's game server, say, waiting to begin its feed.
    int LockWaits(const Database& database) const;
    /// Waits, for 30 s at most, until a session of the database waits for a lock; false if none did.
    bool AwaitALockWait(const Database& database) const;

    /// What a cluster of the caller's own has logged so far.
    std::string Log() const;

    void Stop();
    /// Ends the server at once, as a crash or a power cut would: its next start recovers from its log.
    void Crash();
    /// Kills the server's every process outright, its postmaster and each of its children, as a power cut would.
    void Kill();
    void Start();
    /// Stops the server and all its processes where they are, as a machine that hangs would, until `Resume`; each has
    /// stopped by the return.
    void Pause();
    void Resume();

private:
    explicit TestServer(std::string adminAddress);
    TestServer();

    std::unique_ptr<platform::ScratchFolder> folder;
    std::string adminAddress;
    std::string operatorPassword;
};

/// Runs tools/server with the arguments, with the game server of this build, and answers the last line it printed.
/// Throws, with what it printed, when it fails.
std::string ServerTool(const std::string& arguments);

/// Should this process die before its destructors run, a watcher stops the world of tools/server local all the same,
/// and removes the folder.
void StopWhenThisProcessEnds(const std::filesystem::path& world, const std::filesystem::path& folder);
/// The same once the process of that id has ended.
void StopWhenProcessEnds(int process, const std::filesystem::path& world, const std::filesystem::path& folder);

/// The processes of the PostgreSQL cluster whose data folder is given, its main process first; none when it is not
/// running.
std::vector<int> ClusterProcesses(const std::filesystem::path& data);
/// Whether the process runs, stopped or not: one that has ended, and waits only to be reaped, does not.
bool Runs(int process);

/// Sends the signal to the PostgreSQL cluster whose data folder is given: its main process and each process it started.
/// A SIGSTOP is waited for, until each of them has stopped.
void SignalCluster(const std::filesystem::path& data, int signal);

/// A certificate of its own for 127.0.0.1 and its key, as PEM files, for a game server that speaks TLS itself.
struct TestCertificate {
    TestCertificate();
    /// The settings that give a game server the certificate.
    std::string Settings() const;

    platform::ScratchFolder folder;
    std::filesystem::path certificate = folder / "certificate.pem";
    std::filesystem::path key = folder / "key.pem";
};

/// A game server of the test's own on one database, on 127.0.0.1 and a free port, stopped at the end.
class TestGameServer {
public:
    /// `settings` is a JSON object of settings in place of the defaults.
    explicit TestGameServer(TestServer::Database database, const std::string& settings = "{}");
    /// A game server on a fresh database of the shared cluster.
    TestGameServer();
    ~TestGameServer();
    TestGameServer(const TestGameServer&) = delete;
    TestGameServer& operator=(const TestGameServer&) = delete;

    /// The `server_url` of the games.
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port); }
    int Port() const { return port; }
    /// Its process, for what the system says of it: its memory, descriptors and threads.
    int Pid() const { return pid; }
    const TestServer::Database& Db() const { return database; }
    /// The settings file it starts with, its owner's alone.
    std::filesystem::path SettingsFile() const { return folder / "settings.json"; }

    /// What it has logged so far. Its log goes to the test's own at the end.
    std::string Log() const;

    /// Starts it again, on the same port.
    void Start();
    /// Stops it with the given signal and waits for its end.
    void Stop(int signal = 15);
    /// Stops it where it is, as a machine that hangs would, until `Resume`: its port still takes connections, and
    /// nothing that reaches it is read. Every thread of it has stopped by the return.
    void Pause();
    void Resume();
    /// How many connections it holds open now, counted by the system rather than asked of it, so that a paused one
    /// answers too.
    int Connections() const;

private:
    TestServer::Database database;
    platform::ScratchFolder folder;
    int port = 0;
    int pid = 0;
    /// A second stop would never be told of: the server is stopped already.
    bool paused = false;
};

/// Debian's nginx as one address in front of several game servers, as docs/server.md sets it up, on 127.0.0.1 and a
/// free port. A game server that refuses connections is passed over.
class TestProxy {
public:
    explicit TestProxy(const std::vector<const TestGameServer*>& servers);
    ~TestProxy();
    TestProxy(const TestProxy&) = delete;
    TestProxy& operator=(const TestProxy&) = delete;

    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port); }

private:
    /// Starts nginx on `port`; leaves `pid` 0 where another process took the port first.
    void Start(const std::vector<const TestGameServer*>& servers);

    platform::ScratchFolder folder;
    int port = 0;
    int pid = 0;
};

/// A bad network between games and a game server: a relay on 127.0.0.1 and a free port that passes every byte both
/// ways, except that, once told what to cut at (a request that holds a text, an answer that holds one, or whatever
/// follows such a request), it cuts the connection there, as a connection that fails just as the request goes out or
/// the server's answer comes back. Only that once: the game's next connection goes through whole. It can also hold
/// each byte back for a while each way and bound its bandwidth, as a slow line does.
class CuttingRelay {
public:
    /// What the relay does with the connection at the cut.
    enum class Cut {
        /// Ends it in place of passing those bytes on.
        Closes,
        /// Passes the first half of those bytes on and then ends it, as an answer broken off on its way.
        Halfway,
        /// Passes nothing more either way and reads nothing more, holding both ends open as a tunnel does, each until
        /// it hangs up, of which the other hears nothing.
        Silent,
        /// Passes the first `PassBytes` of those bytes on and then ends it.
        Partway,
        /// Ends it with a reset, both ways, in place of passing those bytes on.
        Resets,
        /// Passes those bytes on `HoldFor` late, and the connection on as it was: an answer held until the game has
        /// given up on it, which it hears only if it is still there.
        Late,
        /// Passes those bytes on twice, and the connection on as it was: a request that the network repeats.
        Twice,
    };

    explicit CuttingRelay(int serverPort);
    ~CuttingRelay();
    CuttingRelay(const CuttingRelay&) = delete;
    CuttingRelay& operator=(const CuttingRelay&) = delete;

    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port); }
    /// The address for a game server that speaks TLS itself: the relay passes the bytes as they are.
    std::string SecureUrl() const { return "wss://127.0.0.1:" + std::to_string(port); }
    /// For a request's text: whatever message the game sends next, which a save, sent compressed, shows no text of.
    /// A JSON text holds no NUL.
    static inline const std::string kNextRequest{'\0'};

    /// Cuts at the next answer that holds the text.
    void CutAt(std::string text, Cut how = Cut::Closes);
    /// Cuts at whatever the server sends next once the game has sent a request that holds the text, which goes on to
    /// the server. When `thenRefuses`, every later connection is closed as soon as it comes, as by a network gone.
    void CutAfterRequest(std::string text, bool thenRefuses = false, Cut how = Cut::Closes);
    /// Cuts at the game's next request that holds the text, which never reaches the server whole.
    void CutBeforeRequest(std::string text, Cut how = Cut::Closes);
    /// The connections that it has cut so far.
    int Cuts() const;
    /// How many bytes a `Cut::Partway` passes on, and how late a `Cut::Late` passes them.
    void PassBytes(size_t count);
    void HoldFor(std::chrono::milliseconds late);
    /// When deaf, the connections that games open from now on are taken and held, and never reach the server nor
    /// hear anything, as from a machine that accepts and then hangs; each is held until the game hangs up.
    void Deafen(bool deaf);
    /// Each byte reaches the other end this long after it was sent, and up to `jitter` later at random, in either
    /// direction, the order kept.
    void Delay(std::chrono::milliseconds each, std::chrono::milliseconds jitter = {});
    /// Each way carries this many bytes a second at most, as a line of that bandwidth; 0 for no bound.
    void Throttle(int bytesPerSecond);
    /// The connections that games have opened through it so far.
    int Connections() const;
    /// Waits, for a minute at most, until a game has sent this many pings through it; false if none did.
    bool AwaitPings(int count);

private:
    void Accept();
    /// A deaf relay reaches no server and holds the game's end, unread, until it hangs up.
    void Relay(int game, bool deaf);
    /// How the bytes from the server are to be cut, if they are; if so, no longer cuts.
    std::optional<Cut> CutsAt(const std::string& bytes);
    /// Notes a request of the game, of the messages in the bytes that it sent, and tells how they are to be cut, if
    /// they are.
    std::optional<Cut> Requested(const std::string& bytes);

    const int serverPort;
    int listener = -1;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable ended;
    bool stopping = false;
    std::string cutAt;
    std::string cutAfter;
    std::string cutBefore;
    Cut cutting = Cut::Closes;
    bool cutNext = false;
    bool refusesAfterCut = false;
    size_t partwayBytes = 0;
    std::chrono::milliseconds lateBy{0};
    bool deafened = false;
    int cuts = 0;
    int relaying = 0;
    int connections = 0;
    int pings = 0;
    std::condition_variable pinged;
    std::chrono::milliseconds delay{0};
    std::chrono::milliseconds jitter{0};
    int bytesPerSecond = 0;
    std::thread accepting;
};

/// A line to a PostgreSQL cluster of this machine across a network of its own, as to a database on a host of its own,
/// which the test can make silent: every packet on it is then lost, both ways, and nothing is refused or reset, as when
/// the host's machine dies or the network before it fails. It is a network namespace, joined to this machine's by a
/// pair of virtual links, and a relay that listens inside it and passes every byte on to the cluster. Only root may
/// make one, and only where the system allows namespaces: `Refused` says why none was made. It leaves nothing behind,
/// and removes what a run that died before its end left.
class SilentLink {
public:
    /// The line to the cluster that the address names (`postgresql://user:password@127.0.0.1:port/database`).
    explicit SilentLink(const std::string& databaseAddress);
    ~SilentLink();
    SilentLink(const SilentLink&) = delete;
    SilentLink& operator=(const SilentLink&) = delete;

    /// Why no line could be made here, or "".
    const std::string& Refused() const { return refused; }
    /// The database address through the line.
    const std::string& Address() const { return address; }
    /// Loses every packet on the line from now on, until `Restore`.
    void Silence() const;
    void Restore() const;

private:
    /// Makes the namespace and its links, and listens inside it; "" or why it could not.
    std::string Make(const std::string& databaseAddress);
    void Accept();
    void Relay(int server, int database);

    std::string name, hostEnd, farEnd;
    std::string refused, address;
    int databasePort = 0;
    int listener = -1;
    std::mutex mutex;
    std::condition_variable ended;
    bool stopping = false;
    /// The relays' sockets, each closed by its relay as it ends.
    std::set<int> sockets;
    int relaying = 0;
    std::thread accepting;
};

/// A game server that says whatever its script has it say, on 127.0.0.1 and a free port: the game's side against a
/// faulty or hostile server. Each connection is served on a thread of its own, which hands every message the game
/// sends to the script and sends back what the script answers, in order.
class ScriptedGameServer {
public:
    struct Reply {
        /// Sent as text messages, which need not be JSON, nor UTF-8.
        std::vector<std::string> messages;
        /// After the messages, the connection is ended, or else left open and no longer read, so that the game's
        /// pings and requests are never answered.
        enum class Then { Listen, Close, Stall } then = Then::Listen;
    };
    using Script = std::function<Reply(const std::string& request)>;

    explicit ScriptedGameServer(Script script);
    ~ScriptedGameServer();
    ScriptedGameServer(const ScriptedGameServer&) = delete;
    ScriptedGameServer& operator=(const ScriptedGameServer&) = delete;

    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port); }
    /// The connections that games have opened so far.
    int Connections() const;

private:
    void Accept();
    void Serve(int connection);

    const Script script;
    int listener = -1;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable ended;
    bool stopping = false;
    int opened = 0;
    /// The connections being served, each closed by its thread as it ends.
    std::set<int> sockets;
    std::thread accepting;
};

}  // namespace bf::test
