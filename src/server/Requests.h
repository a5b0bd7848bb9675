#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/NewPlayers.h"
#include "server/ServerSettings.h"

#include "platform/database/PgConnection.h"

namespace bf::server {

/// Who a connection acts for: the user its device proved with its secret, or nobody yet.
struct Caller {
    std::string user;
    std::string secret;
    /// The number that the database gave the connection's sign-in, later sign-ins higher ones: a save carries it, so
    /// that one that comes after a save of a later connection of the same device changes nothing. Empty before.
    std::string signIn;
};

/// The SQLSTATE of a save refused because a later connection of the same device has saved since.
inline constexpr std::string_view kSupersededSave = "BF001";
/// The SQLSTATE of a sign-in refused because the world holds no such user at all, as one restored from a dump made
/// before the user's sign-up.
inline constexpr std::string_view kUnknownUser = "BF002";

/// A request that the server will not carry out, with what the answer's "kind" says of it.
struct Refusal : std::runtime_error {
    Refusal(std::string_view kind, const std::string& message) : std::runtime_error(message), kind(kind) {}
    std::string kind;
};

/// The answer's "kind" for a request that failed on something other than a `Refusal` or the database: a server short
/// of memory is unavailable, for the game to ask again later, and tells the operator; anything else came of the
/// request itself, which is invalid.
std::string_view KindOf(const std::exception& failure) noexcept;

/// The steps of a path, each a node name of at most `limits.nameBytes` bytes. Throws a `Refusal` otherwise.
std::vector<std::string> CheckedNames(const std::string& path, const Limits& limits);

/// The table of docs/server.md: who may read, write and change by transaction which path.
bool MayRead(const std::vector<std::string>& names, const std::string& user);
bool MayWrite(const std::vector<std::string>& names, const std::string& user);
bool MayTransact(const std::vector<std::string>& names, const std::string& user);
/// A week's channel counts, which the database raises at each join of the week.
bool IsJoinPath(const std::vector<std::string>& names);

/// A save checked whole, in the form that the database's `api.update` takes.
struct Save {
    std::string user;
    std::string secret;
    std::string signIn;
    std::string base;
    /// The list of changes in their stored form, as JSON.
    std::string changes;
    /// The first of its paths: the saves that share a transaction take their locks in this order, so that two such
    /// transactions seldom wait for each other's.
    std::string order;
    /// Whether it is committed by itself: one that writes where other players write too (a board's entry locks its
    /// channel) then holds those locks for its own commit only, and a large one, whose own writing outweighs a commit,
    /// keeps the saves beside it from waiting for it.
    bool alone = false;
};

/// The requests that the database answers. Each is checked whole before anything reaches the database; the
/// database's functions check again. Answers the answer's fields; throws a `Refusal` or a `platform::PgError`.
class Requests {
public:
    explicit Requests(const Limits& limits) : limits(limits), newPlayers(limits.accountsPerAddressPerHour) {}

    nlohmann::json Run(platform::PgConnection& database, const nlohmann::json& request, const Caller& caller,
                       const std::string& address) const;
    /// Tells of a join to the week's channels and waits until it is on disk. A join commits without waiting for the
    /// disk, or for the other commits that tell of changes, so that the joins of a week follow each other at the
    /// database's pace; its answer waits for this instead, once the node is free again.
    void Joined(platform::PgConnection& database, const std::string& path) const;
    /// Checks an update whole and gives what the database is to store, or nothing when it changes nothing. Throws a
    /// `Refusal`.
    std::optional<Save> CheckedSave(const nlohmann::json& request, const Caller& caller) const;
    void Store(platform::PgConnection& database, const Save& save) const;
    /// Stores the saves in one transaction, each all or nothing, and answers for each nothing or what refused it.
    /// Throws a `platform::PgError` when the transaction failed, and with it every save.
    std::vector<std::optional<platform::PgError>> StoreTogether(platform::PgConnection& database,
                                                                const std::vector<const Save*>& saves) const;
    /// The provider account whose secret the request checks or sets, by a slow hash in the database, as
    /// "provider/account"; nothing for a request that costs no such hash. Throws a `Refusal` for a request that the
    /// database would not be asked.
    std::optional<std::string> HashedAccount(const std::string& op, const nlohmann::json& request,
                                             const Caller& caller) const;
    /// Checks a subscription's path, which the connection keeps.
    std::string SubscriptionPath(const nlohmann::json& request, const Caller& caller) const;

private:
    nlohmann::json Read(platform::PgConnection& database, const nlohmann::json& request, const Caller& caller) const;
    nlohmann::json Update(platform::PgConnection& database, const nlohmann::json& request, const Caller& caller) const;
    nlohmann::json Transact(platform::PgConnection& database, const nlohmann::json& request,
                            const Caller& caller) const;
    /// Counts the caller in a channel of the week that the database chooses, or in the one asked for where it has
    /// room, and answers which.
    nlohmann::json Join(platform::PgConnection& database, const nlohmann::json& request, const Caller& caller) const;
    nlohmann::json Accounts(platform::PgConnection& database, const std::string& op, const nlohmann::json& request,
                            const Caller& caller, const std::string& address) const;
    /// The stored form of a value bound for the path, within the limits of that kind of node. A value `asRead` is the
    /// node as a game read it, whole with the rows below it, which may nest deeper than one value may be written.
    nlohmann::json CheckedValue(const std::vector<std::string>& names, const nlohmann::json& value,
                                bool asRead = false) const;

    const Limits limits;
    mutable NewPlayers newPlayers;
};

/// A field of the request that must be a text.
std::string TextField(const nlohmann::json& request, const char* name, size_t maxBytes);

}  // namespace bf::server
