#include "platform/database/TestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <csignal>
#include <nlohmann/json.hpp>
#include <thread>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/database/PgConnection.h"

namespace bf::test {
namespace {

/// Runs a command of the shell and answers the last line it printed. Throws when it fails.
std::string LastLine(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string output;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command + "\n" + output);
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return output.substr(output.rfind('\n') + 1);
}

/// The address with another database in place of the one it names.
std::string WithDatabase(const std::string& address, const std::string& database) {
    return address.substr(0, address.rfind('/') + 1) + database;
}

std::string WithUser(const std::string& address, const std::string& user, const std::string& password) {
    const size_t start = address.find("://") + 3;
    return address.substr(0, start) + user + ":" + password + address.substr(address.find('@'));
}

std::string RandomName() {
    const std::vector<uint8_t> bytes = platform::SecureRandomBytes(16);
    return platform::Sha256Hex(std::string(bytes.begin(), bytes.end())).substr(0, 12);
}

/// In a child forked to run a server, before it runs it: closes whatever else the tests' process held open. A relay's
/// or a game's socket inherited by the child keeps its connection open for as long as the child runs, however the test
/// closes its own end: the peer is never told that the connection ended.
void CloseInheritedFiles() { close_range(STDERR_FILENO + 1, ~0U, 0); }

/// A socket that listens on a free port of 127.0.0.1, which it answers in `port`.
int ListenOnFreePort(int& port) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 64) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(listener);
        throw std::runtime_error("no free port");
    }
    port = ntohs(address.sin_port);
    return listener;
}

/// Takes each connection that comes to the listener and hands it to `taken` under the lock, until `stopping` is set
/// under the same lock; a connection that came meanwhile is closed.
void AcceptUntilStopped(int listener, std::mutex& mutex, const bool& stopping, const std::function<void(int)>& taken) {
    while (true) {
        const int connection = accept(listener, nullptr, nullptr);
        std::lock_guard lock(mutex);
        if (stopping) {
            if (connection >= 0) close(connection);
            return;
        }
        if (connection >= 0) taken(connection);
    }
}

}  // namespace

TestServer& TestServer::Shared() {
    static const std::unique_ptr<TestServer> shared = [] {
        const char* given = getenv("BRACKENFELL_TEST_SERVER");
        return std::unique_ptr<TestServer>(given && *given ? new TestServer(given) : new TestServer());
    }();
    return *shared;
}

std::unique_ptr<TestServer> TestServer::Own() { return std::unique_ptr<TestServer>(new TestServer()); }

TestServer::TestServer(std::string address) : adminAddress(std::move(address)) {}

TestServer::TestServer() : folder(std::make_unique<platform::ScratchFolder>()) {
    // The server runs as an unprivileged user, who must be able to reach the folder.
    std::filesystem::permissions(folder->path, std::filesystem::perms::all);
    // What the tool says goes with its failure: the folder with the cluster's logs goes with the failed test.
    LastLine(fmt::format("{} local {}/cluster --database-only 2>&1", BF_SERVER_TOOL, folder->path.string()));
    adminAddress = *platform::ReadFileIfPresent(folder->path / "cluster" / "admin_url");
    while (adminAddress.back() == '\n') adminAddress.pop_back();
    StopWhenThisProcessEnds(folder->path / "cluster", folder->path);
}

void StopWhenThisProcessEnds(const std::filesystem::path& world, const std::filesystem::path& folder) {
    StopWhenProcessEnds(getpid(), world, folder);
}

void StopWhenProcessEnds(int process, const std::filesystem::path& world, const std::filesystem::path& folder) {
    LastLine(
        fmt::format("setsid sh -c 'while kill -0 {} 2>/dev/null; do sleep 1; done; {} stop {}; rm -rf {}' "
                    ">/dev/null 2>&1 < /dev/null &",
                    process, BF_SERVER_TOOL, world.string(), folder.string()));
}

TestServer::~TestServer() {
    if (!folder) return;
    try {
        Stop();
    } catch (const std::exception& error) {
        fprintf(stderr, "%s\n", error.what());
    }
}

void TestServer::Stop() { LastLine(fmt::format("{} stop {}/cluster", BF_SERVER_TOOL, folder->path.string())); }

namespace {

/// The command of the server's own tools, run as the cluster's owner.
std::string AsOwner(const std::string& tool) {
    return (getuid() == 0 ? "runuser -u postgres -- /usr/lib/postgresql/15/bin/" : "/usr/lib/postgresql/15/bin/") +
           tool;
}

}  // namespace

void TestServer::Crash() {
    LastLine(
        fmt::format("{} -D {}/cluster/data -m immediate -w stop >/dev/null", AsOwner("pg_ctl"), folder->path.string()));
}

namespace {

/// A process's state and parent from /proc, "pid (command) state ppid ...", where the command may hold anything.
std::optional<std::pair<char, pid_t>> StateOf(const std::filesystem::path& process) {
    std::optional<std::string> stat;
    // A process that ends while its file is read fails the read; it has no state any more.
    try {
        stat = platform::ReadFileIfPresent(process / "stat");
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!stat || stat->rfind(')') == std::string::npos) return std::nullopt;
    char state = 0;
    int parent = 0;
    if (sscanf(stat->c_str() + stat->rfind(')') + 1, " %c %d", &state, &parent) != 2) return std::nullopt;
    return std::pair(state, parent);
}

/// Waits until the process has stopped, or ended. A stop is only asked for when `kill` returns: the process goes on
/// until it takes the signal, which on a busy machine may be long enough for it to answer a request or start another
/// process.
void AwaitStopped(pid_t process) {
    while (const auto state = StateOf("/proc/" + std::to_string(process))) {
        if (state->first == 'T' || state->first == 't' || state->first == 'Z') return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

/// The processes whose parent is the one given.
std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // A process that ends meanwhile, even as its file is read, has no state and is none of its parent's.
        if (const auto state = StateOf(entry.path()); state && state->second == parent)
            children.push_back(std::stoi(name));
    }
    return children;
}

}  // namespace

void TestServer::Kill() {
    const auto lock = platform::ReadFileIfPresent(folder->path / "cluster" / "data" / "postmaster.pid");
    if (!lock) throw std::runtime_error("the cluster is not running");
    const pid_t postmaster = std::stoi(*lock);
    // Held still first, so that it forks no backend after its children are listed: one that outlived the kill would
    // keep its shared memory and the next postmaster from starting. Then the children, since once their parent is
    // gone they no longer name it.
    kill(postmaster, SIGSTOP);
    AwaitStopped(postmaster);
    std::vector<pid_t> processes = ChildrenOf(postmaster);
    processes.push_back(postmaster);
    for (const pid_t process : processes) kill(process, SIGKILL);
    // Gone, or dead and waiting for whoever reaps it.
    for (const pid_t process : processes)
        while (const auto state = StateOf("/proc/" + std::to_string(process)))
            if (state->first == 'Z')
                break;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A dead postmaster that nobody has reaped yet still answers for its process id, so that its lock files would keep
    // the next one from starting; after a power cut, no process would answer for them.
    if (!StateOf("/proc/" + std::to_string(postmaster))) return;
    std::filesystem::remove(folder->path / "cluster" / "data" / "postmaster.pid");
    for (const auto& entry : std::filesystem::directory_iterator(folder->path / "cluster"))
        if (const std::string name = entry.path().filename(); name.starts_with(".s.PGSQL.") && name.ends_with(".lock"))
            std::filesystem::remove(entry.path());
}

std::string TestServer::Log() const {
    return platform::ReadFileIfPresent(folder->path / "cluster" / "server.log").value_or("");
}

void TestServer::Start() {
    const std::string data = (folder->path / "cluster" / "data").string();
    try {
        LastLine(fmt::format("{} -D {} -l {}/cluster/server.log -w start >/dev/null", AsOwner("pg_ctl"), data,
                             folder->path.string()));
    } catch (const std::runtime_error& error) {
        const auto log = platform::ReadFileIfPresent(folder->path / "cluster" / "server.log").value_or("");
        throw std::runtime_error(fmt::format("{}the cluster's log ends:\n{}", error.what(),
                                             log.substr(log.size() > 4000 ? log.size() - 4000 : 0)));
    }
}

std::string ServerTool(const std::string& arguments) {
    return LastLine(fmt::format("BRACKENFELL_SERVER_PROGRAM={} {} {} 2>&1", BF_GAME_SERVER, BF_SERVER_TOOL, arguments));
}

void TestServer::Pause() { SignalCluster(folder->path / "cluster" / "data", SIGSTOP); }

void TestServer::Resume() { SignalCluster(folder->path / "cluster" / "data", SIGCONT); }

void SignalCluster(const std::filesystem::path& data, int signal) {
    const auto written = platform::ReadFileIfPresent(data / "postmaster.pid");
    if (!written) throw std::runtime_error("the cluster is not running");
    const int postmaster = std::stoi(*written);
    kill(postmaster, signal);
    // Stopped first, so that it starts no backend after its children are listed, and each of them then, so that
    // none answers a query after the cluster is said to hang.
    if (signal == SIGSTOP) AwaitStopped(postmaster);
    const std::vector<pid_t> children = ChildrenOf(postmaster);
    for (const pid_t child : children) kill(child, signal);
    if (signal == SIGSTOP)
        for (const pid_t child : children) AwaitStopped(child);
}

std::vector<int> ClusterProcesses(const std::filesystem::path& data) {
    const auto written = platform::ReadFileIfPresent(data / "postmaster.pid");
    if (!written) return {};
    const pid_t postmaster = std::stoi(*written);
    std::vector<int> processes = ChildrenOf(postmaster);
    processes.insert(processes.begin(), postmaster);
    return processes;
}

bool Runs(int process) {
    const auto state = StateOf("/proc/" + std::to_string(process));
    return state && state->first != 'Z';
}

std::string TestServer::SetUpAgain(const std::string& database) const {
    // The set-ups of one cluster's databases take turns, in whichever test process: each grants and takes back the
    // rights of the roles, which the cluster's databases share, and PostgreSQL refuses two such changes at once
    // ("tuple concurrently updated").
    const std::string turns = (std::filesystem::temp_directory_path() /
                               fmt::format("brackenfell-set-up-{:x}.lock", std::hash<std::string>{}(adminAddress)))
                                  .string();
    const int lock = open(turns.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) throw std::runtime_error("cannot take the set-up's turn: " + turns);
    try {
        std::string address = LastLine(fmt::format("{} init '{}' 2>/dev/null", BF_SERVER_TOOL, AdminAddress(database)));
        close(lock);
        return address;
    } catch (...) {
        close(lock);
        throw;
    }
}

std::string TestServer::AdminAddress(const std::string& database) const { return WithDatabase(adminAddress, database); }

std::string TestServer::AdminQuery(const std::string& database, const std::string& sql) const {
    platform::PgConnection connection(AdminAddress(database));
    const auto rows = connection.Run(sql);
    return rows.empty() || rows[0].empty() ? "" : rows[0][0].value_or("");
}

bool TestServer::AwaitAny(const Database& database, const std::string& count) const {
    for (int tries = 0; tries < 3000; ++tries) {
        if (AdminQuery(database.name, count) != "0") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

const std::string kLockWaits =
    "SELECT count(*) FROM pg_locks WHERE NOT granted AND database = (SELECT oid FROM pg_database WHERE datname = "
    "current_database())";

int TestServer::LockWaits(const Database& database) const { return std::stoi(AdminQuery(database.name, kLockWaits)); }

bool TestServer::AwaitALockWait(const Database& database) const { return AwaitAny(database, kLockWaits); }

/// A copy of the database that the cluster was set up with, with an operator of its own, so that no password of the
/// cluster's is needed. A copy leaves out who may connect, which is given again as the set-up gives it.
TestServer::Database TestServer::NewDatabase() {
    static std::atomic<int> made = 0;
    const std::string name = fmt::format("test_{}_{}_{}", getpid(), made++, RandomName());
    const std::string template_ = adminAddress.substr(adminAddress.rfind('/') + 1);
    AdminQuery("postgres", fmt::format("CREATE DATABASE {} TEMPLATE {}", name, template_));
    const std::string operatorName = "op_" + name;
    const std::string serverName = "srv_" + name;
    const std::string password = RandomName();
    AdminQuery(name,
               fmt::format("CREATE ROLE {} LOGIN PASSWORD '{}' IN ROLE brackenfell_operator", operatorName, password));
    AdminQuery(name,
               fmt::format("CREATE ROLE {} LOGIN PASSWORD '{}' IN ROLE brackenfell_server", serverName, password));
    Database database{name};
    database.serverAddress = WithUser(AdminAddress(name), serverName, password);
    database.operatorAddress = WithUser(AdminAddress(name), operatorName, password);
    database.serverRole = serverName;
    // Settings of a role are not inherited: the game server's own are given again.
    for (const char* setting :
         {"statement_timeout = '15s'", "idle_in_transaction_session_timeout = '5s'", "temp_file_limit = '64MB'",
          "lock_timeout = '10s'", "log_parameter_max_length = 0", "log_parameter_max_length_on_error = 0"})
        SetForGameServer(database, setting);
    AdminQuery(name, fmt::format("REVOKE ALL ON DATABASE {} FROM PUBLIC", name));
    AdminQuery(name, fmt::format("GRANT CONNECT ON DATABASE {} TO brackenfell_server, brackenfell_operator, {}, {}",
                                 name, operatorName, serverName));
    AdminQuery(name, fmt::format("GRANT CREATE ON DATABASE {} TO brackenfell_owner", name));
    return database;
}

void TestServer::SetForGameServer(const Database& database, const std::string& setting) const {
    AdminQuery(database.name, fmt::format("ALTER ROLE {} SET {}", database.serverRole, setting));
}

TestCertificate::TestCertificate() {
    LastLine(
        fmt::format("openssl req -x509 -newkey rsa:2048 -nodes -keyout '{}' -out '{}' -days 1 -subj /CN=127.0.0.1 "
                    "-addext subjectAltName=IP:127.0.0.1 2>&1",
                    key.string(), certificate.string()));
}

std::string TestCertificate::Settings() const {
    return nlohmann::json{{"certificate_file", certificate.string()}, {"key_file", key.string()}}.dump();
}

TestGameServer::TestGameServer() : TestGameServer(TestServer::Shared().NewDatabase()) {}

TestGameServer::TestGameServer(TestServer::Database given, const std::string& extra) : database(std::move(given)) {
    nlohmann::json settings = {
        {"listen", "127.0.0.1"}, {"port", 0}, {"database_url", database.serverAddress}, {"database_connections", 3}};
    settings.update(nlohmann::json::parse(extra));
    platform::WriteFileAtomically(SettingsFile(), settings.dump());
    Start();
    settings["port"] = port;
    platform::WriteFileAtomically(SettingsFile(), settings.dump());
}

TestGameServer::~TestGameServer() {
    Resume();
    Stop();
    fputs(Log().c_str(), stderr);
}

std::string TestGameServer::Log() const { return platform::ReadFileIfPresent(folder / "server.log").value_or(""); }

void TestGameServer::Start() {
    const std::filesystem::path portFile = folder / "port";
    std::filesystem::remove(portFile);
    const std::string settings = SettingsFile().string(), portPath = portFile.string(),
                      logPath = (folder / "server.log").string();
    pid = fork();
    if (pid == 0) {
        // A process group of its own, tied to the session through this process for as long as it runs. Should the
        // tests' group lose its last tie (the shell that started them in the background ends), the system hangs up on
        // the group's stopped processes, and a game server that a test holds paused would not outlive it.
        setpgid(0, 0);
        // Should the test's process die before its destructors run, its game server ends with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (log >= 0) dup2(log, STDERR_FILENO);
        CloseInheritedFiles();
        execl(BF_GAME_SERVER, BF_GAME_SERVER, "--settings", settings.c_str(), "--port-file", portPath.c_str(), nullptr);
        _exit(127);
    }
    for (int waited = 0; waited < 200; ++waited) {
        if (const auto written = platform::ReadFileIfPresent(portFile); written && !written->empty()) {
            port = std::stoi(*written);
            return;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("the game server did not start");
}

void TestGameServer::Stop(int signal) {
    if (pid <= 0) return;
    kill(pid, signal);
    waitpid(pid, nullptr, 0);
    pid = 0;
    paused = false;
}

void TestGameServer::Pause() {
    if (pid <= 0 || std::exchange(paused, true)) return;
    kill(pid, SIGSTOP);
    // Only asked for when `kill` returns: the server's threads go on until one of them takes the signal, on a busy
    // machine long enough to answer a save. Its parent hears once every thread has stopped.
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(pid, &status, WUNTRACED)) < 0 && errno == EINTR) {
    }
    if (waited == pid && !WIFSTOPPED(status)) {
        pid = 0;
        paused = false;
        throw std::runtime_error("the game server ended before it could be paused");
    }
}

void TestGameServer::Resume() {
    paused = false;
    if (pid > 0) kill(pid, SIGCONT);
}

int TestGameServer::Connections() const {
    // Each line after the heading: a number, the local address and port, the remote one, the state in hex (01 is an
    // established connection), and further on the socket's inode. The system makes the table anew as it is read, from
    // connections that come and go meanwhile: a read may pass one over or give it twice. So each is counted once, by
    // its inode, and the table is read until two reads in a row agree.
    const auto read = [this] {
        std::ifstream table("/proc/net/tcp");
        std::string line;
        std::getline(table, line);
        std::set<unsigned long> connections;
        while (std::getline(table, line)) {
            char local[64] = {}, remote[64] = {}, state[8] = {};
            unsigned long inode = 0;
            if (std::sscanf(line.c_str(), " %*s %63s %63s %7s %*s %*s %*s %*s %*s %lu", local, remote, state, &inode) !=
                4)
                continue;
            const char* colon = std::strchr(local, ':');
            if (colon && std::strtol(colon + 1, nullptr, 16) == port && std::string_view(state) == "01")
                connections.insert(inode);
        }
        return connections;
    };
    std::set<unsigned long> last = read(), now = read();
    for (int reads = 2; now != last && reads < 20; ++reads) last = std::exchange(now, read());
    return static_cast<int>(now.size());
}

namespace {

int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("no free port");
    close(probe);
    return ntohs(address.sin_port);
}

}  // namespace

TestProxy::TestProxy(const std::vector<const TestGameServer*>& servers) {
    // The free port may be taken by another process before nginx binds it, which only nginx's own start tells.
    for (int tries = 0; !pid; ++tries) {
        port = FreePort();
        Start(servers);
        if (!pid && tries == 4) throw std::runtime_error("nginx found no free port: " + folder.path.string());
    }
}

void TestProxy::Start(const std::vector<const TestGameServer*>& servers) {
    std::filesystem::remove(folder / "error.log");
    std::string upstream;
    for (const TestGameServer* server : servers)
        upstream += fmt::format("        server 127.0.0.1:{} max_fails=3 fail_timeout=2s;\n", server->Port());
    const std::string root = folder.path.string();
    const std::string config = fmt::format(R"(daemon off;
pid {0}/nginx.pid;
error_log {0}/error.log warn;
worker_processes 1;
worker_rlimit_nofile 16384;
events {{ worker_connections 8192; }}
http {{
    access_log off;
    client_body_temp_path {0}/body;
    proxy_temp_path {0}/proxy;
    fastcgi_temp_path {0}/fastcgi;
    uwsgi_temp_path {0}/uwsgi;
    scgi_temp_path {0}/scgi;
    upstream game {{
{1}    }}
    server {{
        listen 127.0.0.1:{2};
        location / {{
            proxy_pass http://game;
            proxy_http_version 1.1;
            proxy_set_header Upgrade $http_upgrade;
            proxy_set_header Connection "upgrade";
            proxy_set_header Host $host;
            proxy_set_header X-Forwarded-For $proxy_add_x_forwarded_for;
            proxy_connect_timeout 2s;
            proxy_next_upstream error timeout http_502 http_503;
            proxy_next_upstream_tries 2;
            proxy_next_upstream_timeout 4s;
            proxy_read_timeout 120s;
            proxy_send_timeout 120s;
        }}
    }}
}}
)",
                                           root, upstream, port);
    platform::WriteFileAtomically(folder / "nginx.conf", config);
    const std::string file = (folder / "nginx.conf").string();
    pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        CloseInheritedFiles();
        execl("/usr/sbin/nginx", "nginx", "-q", "-p", root.c_str(), "-c", file.c_str(), nullptr);
        _exit(127);
    }
    // nginx writes its pid file once it listens: a port that takes connections before may be another process's.
    const std::filesystem::path pidFile = folder / "nginx.pid";
    for (int waited = 0; !std::filesystem::exists(pidFile); ++waited) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = 0;
            const std::string log = platform::ReadFileIfPresent(folder / "error.log").value_or("");
            if (log.find("Address already in use") != std::string::npos) return;
            throw std::runtime_error("nginx did not start: " + log);
        }
        // Only against a hang: nginx that neither listens nor ends within a minute.
        if (waited == 2400) throw std::runtime_error("nginx did not start within a minute: " + root);
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

TestProxy::~TestProxy() {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

CuttingRelay::CuttingRelay(int server) : serverPort(server) {
    listener = ListenOnFreePort(port);
    accepting = std::thread([this] { Accept(); });
}

CuttingRelay::~CuttingRelay() {
    std::unique_lock lock(mutex);
    stopping = true;
    shutdown(listener, SHUT_RDWR);
    // Each relay looks whether to stop at least every 50 ms.
    ended.wait(lock, [&] { return relaying == 0; });
    lock.unlock();
    accepting.join();
    close(listener);
}

void CuttingRelay::CutAt(std::string text, Cut how) {
    std::lock_guard lock(mutex);
    cutAt = std::move(text);
    cutting = how;
}

int CuttingRelay::Cuts() const {
    std::lock_guard lock(mutex);
    return cuts;
}

void CuttingRelay::CutAfterRequest(std::string text, bool thenRefuses, Cut how) {
    std::lock_guard lock(mutex);
    cutAfter = std::move(text);
    refusesAfterCut = thenRefuses;
    cutting = how;
}

void CuttingRelay::CutBeforeRequest(std::string text, Cut how) {
    std::lock_guard lock(mutex);
    cutBefore = std::move(text);
    cutting = how;
}

std::optional<CuttingRelay::Cut> CuttingRelay::CutsAt(const std::string& bytes) {
    std::lock_guard lock(mutex);
    if (!cutNext && (cutAt.empty() || bytes.find(cutAt) == std::string::npos)) return std::nullopt;
    cutAt.clear();
    cutNext = false;
    ++cuts;
    return cutting;
}

std::optional<CuttingRelay::Cut> CuttingRelay::Requested(const std::string& bytes) {
    std::lock_guard lock(mutex);
    if (cutAfter.empty() && cutBefore.empty()) return std::nullopt;
    // A game masks each frame that it sends; a request is small enough to come whole within one read.
    std::string payloads;
    bool message = false;
    for (size_t at = 0; at + 2 <= bytes.size();) {
        const auto byte = [&](size_t index) { return static_cast<uint8_t>(bytes[index]); };
        // A text frame, or a continuation of one, compressed or not; not a ping.
        message = message || (byte(at) & 0x0f) <= 1;
        uint64_t length = byte(at + 1) & 0x7f;
        size_t header = 2;
        if (length >= 126) {
            const size_t digits = length == 126 ? 2 : 8;
            if (at + 2 + digits > bytes.size()) break;
            length = 0;
            for (size_t digit = 0; digit < digits; ++digit) length = length << 8 | byte(at + 2 + digit);
            header += digits;
        }
        const bool masked = byte(at + 1) & 0x80;
        const size_t start = at + header + (masked ? 4 : 0);
        if (start > bytes.size()) break;
        for (size_t index = start; index < bytes.size() && index - start < length; ++index)
            payloads += static_cast<char>(masked ? byte(index) ^ byte(at + header + (index - start) % 4) : byte(index));
        at = start + length;
    }
    const auto holds = [&](const std::string& text) {
        return text == kNextRequest ? message : payloads.find(text) != std::string::npos;
    };
    if (!cutBefore.empty() && holds(cutBefore)) {
        cutBefore.clear();
        ++cuts;
        return cutting;
    }
    if (!cutAfter.empty() && holds(cutAfter)) {
        cutAfter.clear();
        cutNext = true;
    }
    return std::nullopt;
}

void CuttingRelay::Accept() {
    AcceptUntilStopped(listener, mutex, stopping, [this](int game) {
        if (refusesAfterCut && cuts > 0) {
            close(game);
            return;
        }
        ++relaying;
        ++connections;
        std::thread([this, game, deaf = deafened] { Relay(game, deaf); }).detach();
    });
}

void CuttingRelay::Delay(std::chrono::milliseconds each, std::chrono::milliseconds spread) {
    std::lock_guard lock(mutex);
    delay = each;
    jitter = spread;
}

void CuttingRelay::PassBytes(size_t count) {
    std::lock_guard lock(mutex);
    partwayBytes = count;
}

void CuttingRelay::HoldFor(std::chrono::milliseconds late) {
    std::lock_guard lock(mutex);
    lateBy = late;
}

void CuttingRelay::Deafen(bool deaf) {
    std::lock_guard lock(mutex);
    deafened = deaf;
}

void CuttingRelay::Throttle(int bytes) {
    std::lock_guard lock(mutex);
    bytesPerSecond = bytes;
}

int CuttingRelay::Connections() const {
    std::lock_guard lock(mutex);
    return connections;
}

bool CuttingRelay::AwaitPings(int count) {
    std::unique_lock lock(mutex);
    return pinged.wait_for(lock, std::chrono::minutes(1), [&] { return pings >= count; });
}

void CuttingRelay::Relay(int game, bool deaf) {
    using Clock = std::chrono::steady_clock;
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(serverPort));
    bool open = !deaf && connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const int ends[2] = {game, server};
    // What each side sent, by when it is to reach the other.
    std::deque<std::pair<Clock::time_point, std::string>> underway[2];
    // When each way's line has carried what it was given so far.
    Clock::time_point carried[2] = {Clock::now(), Clock::now()};
    std::minstd_rand random(game);
    char buffer[65536];
    // Once cut halfway, the relay reads nothing more and ends the connection when what it holds has gone.
    bool ending = false;
    bool silent = deaf;
    while (open && !silent && !(ending && underway[0].empty() && underway[1].empty())) {
        std::chrono::milliseconds held;
        int rate;
        size_t partway;
        std::chrono::milliseconds late;
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            held = delay + std::chrono::milliseconds(std::uniform_int_distribution<int64_t>(0, jitter.count())(random));
            rate = bytesPerSecond;
            partway = partwayBytes;
            late = lateBy;
        }
        auto wait = std::chrono::milliseconds(50);
        for (const auto& queue : underway)
            if (!queue.empty())
                wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(
                                          std::max(queue.front().first - Clock::now(), Clock::duration::zero())));
        pollfd polled[2] = {{game, static_cast<short>(ending ? 0 : POLLIN), 0},
                            {server, static_cast<short>(ending ? 0 : POLLIN), 0}};
        poll(polled, 2, static_cast<int>(wait.count()));
        for (int side = 0; side < 2 && open && !ending; ++side) {
            if (!(polled[side].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            // A narrow line hands its bytes on a tenth of a second's worth at a time.
            const size_t most = rate ? std::clamp<size_t>(rate / 10, 1, sizeof buffer) : sizeof buffer;
            ssize_t read = recv(ends[side], buffer, most, 0);
            if (read <= 0) {
                open = false;
                break;
            }
            auto lateness = std::chrono::milliseconds::zero();
            int copies = 1;
            if (const auto cut = side == 1 ? CutsAt(std::string(buffer, read)) : Requested(std::string(buffer, read))) {
                switch (*cut) {
                    case Cut::Resets:
                        // A close that lingers for no time sends a reset in place of the end of the stream.
                        for (const int end : ends) {
                            const linger abort{1, 0};
                            setsockopt(end, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
                        }
                        [[fallthrough]];
                    case Cut::Closes: open = false; break;
                    case Cut::Silent: silent = true; break;
                    case Cut::Halfway: read /= 2; break;
                    case Cut::Partway: read = std::min<ssize_t>(read, static_cast<ssize_t>(partway)); break;
                    case Cut::Late: lateness = late; break;
                    case Cut::Twice: copies = 2; break;
                }
                if (!open || silent) break;
                ending = *cut == Cut::Halfway || *cut == Cut::Partway;
            }
            // A ping, alone on a quiet connection, begins its bytes.
            if (side == 0 && static_cast<uint8_t>(buffer[0]) == 0x89) {
                std::lock_guard lock(mutex);
                ++pings;
                pinged.notify_all();
            }
            carried[side] = std::max(carried[side], Clock::now());
            if (rate)
                carried[side] += std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(static_cast<double>(read) / rate));
            const auto due = std::max(carried[side] + held + lateness,
                                      underway[side].empty() ? Clock::time_point() : underway[side].back().first);
            for (int copy = 0; copy < copies; ++copy) underway[side].emplace_back(due, std::string(buffer, read));
        }
        for (int side = 0; side < 2 && open && !silent; ++side) {
            auto& queue = underway[side];
            while (open && !queue.empty() && queue.front().first <= Clock::now()) {
                const std::string& bytes = queue.front().second;
                for (size_t sent = 0; open && sent < bytes.size();) {
                    const ssize_t wrote = send(ends[1 - side], bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                    open = wrote > 0;
                    sent += std::max<ssize_t>(wrote, 0);
                }
                queue.pop_front();
            }
        }
    }
    if (silent) {
        // Holds each end, unread, until it hangs up, or the relay stops: neither hears of the other's hanging up.
        pollfd hangUps[2] = {{game, POLLRDHUP, 0}, {server, POLLRDHUP, 0}};
        while (hangUps[0].fd >= 0 || hangUps[1].fd >= 0) {
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
            }
            poll(hangUps, 2, 50);
            for (pollfd& end : hangUps)
                if (end.fd >= 0 && (end.revents & (POLLRDHUP | POLLHUP | POLLERR))) end.fd = -1;
        }
    }
    if (server >= 0) close(server);
    close(game);
    std::lock_guard lock(mutex);
    --relaying;
    ended.notify_all();
}

namespace {

/// The namespaces of silent links are named for the process that made them, which removes them at its end.
constexpr std::string_view kSilentLinks = "bf-silent-";
const std::filesystem::path kNamespaces = "/run/netns";

/// The names of the virtual links of a silent line's namespace: this machine's end and the namespace's.
std::string HostEndOf(int pid) { return "bfs" + std::to_string(pid) + "h"; }
std::string FarEndOf(int pid) { return "bfs" + std::to_string(pid) + "f"; }

/// Removes the namespace and its links, if they are there; the links go with either end.
void RemoveSilentLink(int pid) {
    std::system(fmt::format("ip link delete {} >/dev/null 2>&1; ip netns delete {}{} >/dev/null 2>&1", HostEndOf(pid),
                            kSilentLinks, pid)
                    .c_str());
}

/// Removes the silent lines of processes that ended before they could.
void RemoveSilentLinksLeft() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kNamespaces, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kSilentLinks)) continue;
        const int pid = std::atoi(name.c_str() + kSilentLinks.size());
        if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) RemoveSilentLink(pid);
    }
}

/// A socket that listens on a free port of the address inside the namespace, which it answers in `port`, or -1. The
/// socket stays the namespace's wherever it is used; only the thread that makes it enters the namespace.
int ListenInside(const std::filesystem::path& space, const std::string& host, int& port) {
    int listener = -1;
    std::thread([&] {
        const int entered = open(space.c_str(), O_RDONLY | O_CLOEXEC);
        if (entered < 0) return;
        if (setns(entered, CLONE_NEWNET) == 0) {
            listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            inet_pton(AF_INET, host.c_str(), &address.sin_addr);
            socklen_t size = sizeof address;
            if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 64) != 0 ||
                getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
                close(listener);
                listener = -1;
            }
            port = ntohs(address.sin_port);
        }
        close(entered);
    }).join();
    return listener;
}

}  // namespace

SilentLink::SilentLink(const std::string& databaseAddress) {
    RemoveSilentLinksLeft();
    if (geteuid() != 0) {
        refused = "a network namespace for a silent line needs root";
        return;
    }
    refused = Make(databaseAddress);
    if (refused.empty()) accepting = std::thread([this] { Accept(); });
}

std::string SilentLink::Make(const std::string& databaseAddress) {
    const size_t at = databaseAddress.rfind('@');
    const size_t path = databaseAddress.find('/', at);
    const std::string hostAndPort = databaseAddress.substr(at + 1, path - at - 1);
    if (at == std::string::npos || path == std::string::npos || !hostAndPort.starts_with("127.0.0.1:"))
        return "the database address names no port of 127.0.0.1";
    databasePort = std::atoi(hostAndPort.c_str() + 10);
    const int pid = getpid();
    name = std::string(kSilentLinks) + std::to_string(pid);
    hostEnd = HostEndOf(pid);
    farEnd = FarEndOf(pid);
    // A /30 of its own in the block kept for tests of networks (198.18.0.0/15), which no real network uses.
    const uint32_t block = (198u << 24 | 18u << 16) + (static_cast<uint32_t>(pid) % 32768) * 4;
    const auto dotted = [](uint32_t host) {
        return fmt::format("{}.{}.{}.{}", host >> 24, host >> 16 & 255, host >> 8 & 255, host & 255);
    };
    const std::string near = dotted(block + 1), far = dotted(block + 2);
    RemoveSilentLink(pid);
    try {
        LastLine(
            fmt::format("ip netns add {0} 2>&1 && ip link add {1} type veth peer name {2} netns {0} 2>&1 && "
                        "ip addr add {3}/30 dev {1} 2>&1 && ip link set {1} up 2>&1 && "
                        "ip -n {0} addr add {4}/30 dev {2} 2>&1 && ip -n {0} link set {2} up 2>&1",
                        name, hostEnd, farEnd, near, far));
    } catch (const std::exception& failure) {
        RemoveSilentLink(pid);
        return std::string("the system refuses a network namespace for a silent line: ") + failure.what();
    }
    int port = 0;
    listener = ListenInside(kNamespaces / name, far, port);
    if (listener < 0) {
        RemoveSilentLink(pid);
        return "no relay could listen inside the silent line's namespace";
    }
    address = databaseAddress.substr(0, at + 1) + far + ":" + std::to_string(port) + databaseAddress.substr(path);
    return "";
}

SilentLink::~SilentLink() {
    if (!refused.empty()) return;
    {
        std::unique_lock lock(mutex);
        stopping = true;
        // Shutting a socket down ends the wait of the thread blocked on it.
        shutdown(listener, SHUT_RDWR);
        for (const int connection : sockets) shutdown(connection, SHUT_RDWR);
        ended.wait(lock, [&] { return relaying == 0; });
    }
    accepting.join();
    close(listener);
    // The namespace lives on as long as a socket of it is open: each is closed by now.
    RemoveSilentLink(getpid());
}

void SilentLink::Silence() const { LastLine(fmt::format("ip -n {} link set {} down 2>&1", name, farEnd)); }

void SilentLink::Restore() const { LastLine(fmt::format("ip -n {} link set {} up 2>&1", name, farEnd)); }

void SilentLink::Accept() {
    AcceptUntilStopped(listener, mutex, stopping, [this](int server) {
        const int database = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(static_cast<uint16_t>(databasePort));
        // The cluster is on this machine and answers at once.
        if (connect(database, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            close(database);
            close(server);
            return;
        }
        sockets.insert(server);
        sockets.insert(database);
        ++relaying;
        std::thread([this, server, database] { Relay(server, database); }).detach();
    });
}

void SilentLink::Relay(int server, int database) {
    pollfd ends[2] = {{server, POLLIN, 0}, {database, POLLIN, 0}};
    char buffer[16384];
    for (bool open = true; open && poll(ends, 2, -1) > 0;)
        for (int from = 0; from < 2 && open; ++from) {
            if (!ends[from].revents) continue;
            const ssize_t got = read(ends[from].fd, buffer, sizeof buffer);
            open = got > 0 && send(ends[1 - from].fd, buffer, got, MSG_NOSIGNAL) == got;
        }
    std::lock_guard lock(mutex);
    for (const int end : {server, database}) {
        sockets.erase(end);
        close(end);
    }
    --relaying;
    ended.notify_all();
}

ScriptedGameServer::ScriptedGameServer(Script given) : script(std::move(given)) {
    listener = ListenOnFreePort(port);
    accepting = std::thread([this] { Accept(); });
}

ScriptedGameServer::~ScriptedGameServer() {
    std::unique_lock lock(mutex);
    stopping = true;
    // Shutting a socket down ends the wait of the thread blocked on it.
    shutdown(listener, SHUT_RDWR);
    for (const int connection : sockets) shutdown(connection, SHUT_RDWR);
    ended.wait(lock, [&] { return sockets.empty(); });
    lock.unlock();
    accepting.join();
    close(listener);
}

int ScriptedGameServer::Connections() const {
    std::lock_guard lock(mutex);
    return opened;
}

void ScriptedGameServer::Accept() {
    AcceptUntilStopped(listener, mutex, stopping, [this](int connection) {
        ++opened;
        sockets.insert(connection);
        std::thread([this, connection] { Serve(connection); }).detach();
    });
}

void ScriptedGameServer::Serve(int connection) {
    namespace asio = boost::asio;
    namespace beast = boost::beast;
    {
        asio::io_context context;
        beast::websocket::stream<asio::ip::tcp::socket> ws(context);
        beast::error_code error;
        // The descriptor stays this server's, closed below under the lock, so that shutting it down from the
        // destructor always reaches a live one.
        ws.next_layer().assign(asio::ip::tcp::v4(), dup(connection), error);
        ws.read_message_max(64 << 20);
        ws.accept(error);
        while (!error) {
            beast::flat_buffer buffer;
            ws.read(buffer, error);
            if (error) break;
            const Reply reply = script(beast::buffers_to_string(buffer.data()));
            for (const std::string& message : reply.messages) {
                ws.text(true);
                ws.write(asio::buffer(message), error);
                if (error) break;
            }
            if (reply.then == Reply::Then::Close) break;
            if (reply.then == Reply::Then::Stall) {
                // Reads nothing more, so that the game's pings go unanswered too, until the game hangs up.
                pollfd hangUp{connection, POLLRDHUP, 0};
                while (poll(&hangUp, 1, 50) == 0 || !(hangUp.revents & (POLLRDHUP | POLLHUP | POLLERR)))
                    ;
                break;
            }
        }
        ws.next_layer().close(error);
    }
    std::lock_guard lock(mutex);
    sockets.erase(connection);
    close(connection);
    ended.notify_all();
}

}  // namespace bf::test
