#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct pg_conn;

namespace bf::platform {

/// A failure of the server or of the way to it. `lost` tells that the connection itself is gone,
/// as opposed to a call that the server refused.
struct PgError : std::runtime_error {
    PgError(const std::string& message, bool lost) : std::runtime_error(message), lost(lost) {}
    bool lost;
};

/// The text with the password of the address, and the address itself, taken out, for messages
/// that may reach a log or a screen.
std::string RedactPassword(std::string text, const std::string& address);

/// One connection to a PostgreSQL server: calls with texts for parameters that give rows of texts
/// (null as nothing), and the names of the paths that notifications brought. Every failure throws
/// a `PgError` whose message holds no password.
class PgConnection {
public:
    using Row = std::vector<std::optional<std::string>>;

    /// Connects at once and listens on the channel, if one is named.
    PgConnection(std::string address, std::string channel = {});
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    std::vector<Row> Run(const std::string& sql, const std::vector<std::optional<std::string>>& parameters = {});
    /// The socket to wait on for notifications.
    int Socket() const;
    /// The lines of the notifications that have arrived, oldest first.
    std::vector<std::string> TakeNotifications();

private:
    [[noreturn]] void Throw(const std::string& message) const;

    /// Ends the connection however it fails, from the first failed attempt onwards.
    struct Finish {
        void operator()(pg_conn* connection) const;
    };

    std::string address;
    std::unique_ptr<pg_conn, Finish> handle;
};

}  // namespace bf::platform
