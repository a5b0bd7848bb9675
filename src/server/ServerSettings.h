#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bf::server {

/// How much one client may ask of the server; docs/server.md gives the reasons for each default.
struct Limits {
    double requestsPerSecond = 20;
    /// Requests that may come at once after a quiet spell.
    double requestBurst = 60;
    int connectionsPerAddress = 32;
    int connectionsPerDevice = 3;
    int accountsPerAddressPerHour = 20;
    /// Requests that check a provider account's secret, each a slow hash in the database: an account's from every
    /// address together, as many at once as in a minute; an address's, as many times `connectionsPerAddress`.
    double signInsPerMinute = 6;
    int subscriptionsPerConnection = 64;
    /// Connections of one address that hold or wait for the turn to change one node.
    int turnsPerAddress = 4;
    /// The database's connections that the requests of one address, and of one player, hold at once; fewer than all.
    int databaseConnectionsPerClient = 8;
    /// The stored JSON text of one change of a record, of a board entry, of a mail that the operator sends.
    size_t changeBytes = 512 * 1024;
    size_t boardEntryBytes = 4 * 1024;
    size_t mailBytes = 16 * 1024;
    size_t channelStateBytes = 64 * 1024;
    size_t nameBytes = 128;
    /// Of a path; a value below it nests at most as deep as the tree's stored form allows.
    int depth = 32;
    /// A connection that answers no ping within this time is closed.
    int idleSeconds = 60;
    /// A connection's TLS and WebSocket handshakes, or its next request for the page, come within this time.
    int handshakeSeconds = 5;
    /// The largest message of a connection that has not signed in; one signed in may send the protocol's largest.
    size_t bytesBeforeSignIn = 4 * 1024;
    /// The messages of a connection and of all of an address's, in bytes a second; two seconds' worth may come at
    /// once. A message beyond its share waits, unread, and its connection reads nothing else meanwhile.
    size_t bytesPerSecond = 1024 * 1024;
    size_t addressBytesPerSecond = 4 * 1024 * 1024;
    /// The answers to a connection and to all of an address's, in bytes a second, two seconds' worth at once: what the
    /// server pays for a request grows with its answer (a week's board of 2,000 players is 4 MB). Beyond, the next
    /// message waits unread, as for the messages' own bytes.
    size_t answerBytesPerSecond = 4 * 1024 * 1024;
    size_t addressAnswerBytesPerSecond = 16 * 1024 * 1024;
    /// What a connection may leave unread before it is cut off; one answer is taken whatever its size.
    size_t outboxBytes = 4 * 1024 * 1024;
    /// The memory of all the requests in hand together, from every connection and address: each is counted from its
    /// size before it is parsed, as its parsed form would be at most, and one beyond what is left waits, unread.
    size_t requestMemoryBytes = 256 * 1024 * 1024;
};

/// The game server's settings file, a JSON object; docs/server.md describes each entry.
struct ServerSettings {
    std::string listen = "127.0.0.1";
    int port = 8790;
    /// The address of the server's own database role: a secret, never logged.
    std::string databaseUrl;
    /// Each commit holds its connection until the log is flushed, and only the commits in flight share a flush: 8 let
    /// two game servers' 2,000 games wait seconds for a connection on a busy disk, where 32 kept them within 2 s.
    int databaseConnections = 32;
    /// The most saves that one connection of the pool takes into one transaction when several wait: they share its
    /// commit and its wait for the disk. 1 stores each save alone.
    int savesPerCommit = 16;
    /// The threads that carry the games' connections, each request's checks and its answer; every save passes them
    /// twice. Beside other work, two kept the saves waiting for a core; eight and fifteen took no more than six.
    int threads = 6;
    /// With both, the server speaks TLS itself.
    std::string certificateFile;
    std::string keyFile;
    /// The proxies whose X-Forwarded-For names the player's address.
    std::vector<std::string> trustedProxies;
    /// Whether a player elsewhere than this machine may speak plain `ws://`, which carries the device's secret in
    /// the clear. Without it, such a player needs TLS: the server's own, or a trusted proxy's that says so.
    bool allowPlainFromNetwork = false;
    /// The browser build's page, served at the server's own address; none when empty.
    std::string pageFolder;
    Limits limits;

    /// Throws, naming the entry, when the file is missing or malformed.
    static ServerSettings Load(const std::filesystem::path& file);
};

}  // namespace bf::server
