#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace bf::platform {

/// A failure of the server or of the way to it. `lost` tells that the connection itself is gone,
/// as opposed to a call that the server refused.
struct PgError : std::runtime_error {
    PgError(const std::string& message, bool lost) : std::runtime_error(message), lost(lost) {}
    bool lost;
    /// The server's SQLSTATE of a refused call, else empty.
    std::string code;
};

/// The text with the password of the address, and the address itself, taken out, for messages
/// that may reach a log or a screen.
std::string RedactPassword(std::string text, const std::string& address);

/// One connection to a PostgreSQL server: calls with texts for parameters that give rows of texts
/// (null as nothing), and the paths that committed changes touched. Every failure throws a `PgError`
/// whose message holds no password.
class PgConnection {
public:
    using Row = std::vector<std::optional<std::string>>;

    /// Connects at once.
    /// A server that does not answer fails the connection within `connectSeconds` (at least 2), unless the address
    /// says otherwise.
    explicit PgConnection(std::string address, int connectSeconds = 10);
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    std::vector<Row> Run(const std::string& sql, const std::vector<std::optional<std::string>>& parameters = {});
    /// The same for a statement that the connection runs again and again: it is parsed and planned at its first run
    /// only. `sql` is one of a few fixed texts, as each is kept for the connection's life.
    std::vector<Row> RunPrepared(const std::string& sql,
                                 const std::vector<std::optional<std::string>>& parameters = {});
    /// The socket, which reads as ready when the server sends something unasked, such as its farewell.
    int Socket() const;
    /// Takes in what the server sent unasked; throws once it has ended the connection.
    void TakeInput();
    /// Starts keeping, for this connection, the notices of the changes that transactions commit from now on.
    void FollowChanges();
    /// The paths that the changes committed since the last take touched, oldest first, as their notices name them.
    std::vector<std::string> TakeChanges();

private:
    [[noreturn]] void Throw(const std::string& message, std::string code = {}) const;
    std::vector<Row> Rows(pg_result* result) const;
    const std::string& Prepare(const std::string& sql);

    /// The name of each prepared statement, by its text.
    std::map<std::string, std::string> prepared;

    /// Ends the connection however it fails, from the first failed attempt onwards.
    struct Finish {
        void operator()(pg_conn* connection) const;
    };

    std::string address;
    std::unique_ptr<pg_conn, Finish> handle;
};

}  // namespace bf::platform
