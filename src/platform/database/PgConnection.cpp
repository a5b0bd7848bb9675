#include "platform/database/PgConnection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace bf::platform {
namespace {

/// Each object that libpq hands out has one owner here, which frees it on every path.
using OwnedResult = std::unique_ptr<PGresult, decltype(&PQclear)>;
using OwnedOptions = std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)>;
using OwnedText = std::unique_ptr<char, decltype(&PQfreemem)>;

void ReplaceEvery(std::string& text, const std::string& secret, const std::string& mask) {
    if (secret.empty()) return;
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mask.size()))
        text.replace(at, secret.size(), mask);
}

/// The password of an address in either of libpq's forms, "postgresql://user:password@host/db" or
/// "host=... password=...", including its percent-encoded spelling.
std::vector<std::string> PasswordsOf(const std::string& address) {
    std::vector<std::string> found;
    char* error = nullptr;
    const OwnedOptions options(PQconninfoParse(address.c_str(), &error), &PQconninfoFree);
    const OwnedText errorOwner(error, &PQfreemem);
    if (options)
        for (PQconninfoOption* option = options.get(); option->keyword; ++option)
            if (std::string(option->keyword) == "password" && option->val && *option->val)
                found.emplace_back(option->val);
    // An address that does not parse still shows its password between the first ':' after "//" and the '@'.
    if (const size_t scheme = address.find("://"); scheme != std::string::npos) {
        const size_t at = address.rfind('@');
        const size_t colon = address.find(':', scheme + 3);
        if (at != std::string::npos && colon != std::string::npos && colon < at)
            found.push_back(address.substr(colon + 1, at - colon - 1));
    }
    if (const size_t key = address.find("password="); key != std::string::npos) {
        const size_t start = key + 9;
        found.push_back(address.substr(start, address.find(' ', start) - start));
    }
    return found;
}

}  // namespace

std::string RedactPassword(std::string text, const std::string& address) {
    ReplaceEvery(text, address, "(the database address)");
    for (const std::string& password : PasswordsOf(address)) ReplaceEvery(text, password, "***");
    return text;
}

PgConnection::PgConnection(std::string databaseAddress, int connectSeconds) : address(std::move(databaseAddress)) {
    // A server that does not answer fails a call within seconds rather than holding the game's thread; the address may
    // say otherwise, as it comes after these. A host gone silent (its machine or the network before it gone, every
    // packet lost) ends an idle connection once its keep-alives go unanswered, and one that waits for an answer once
    // what it sent has gone unacknowledged for 20 s, longer than the server's role lets a statement run, where the
    // system's retransmissions held it a quarter of an hour; a database that hangs on a machine that runs acknowledges
    // what it is sent, and is waited for. The texts are the games' UTF-8 whatever the address or the environment
    // of the process asks for, as a PGCLIENTENCODING of the operator's terminal: another encoding would have the
    // database convert every name and record as if written in it, and store what no other reader can undo.
    const char* keywords[] = {"connect_timeout",  "keepalives_idle", "keepalives_interval", "keepalives_count",
                              "tcp_user_timeout", "dbname",          "client_encoding",     nullptr};
    const std::string connectTimeout = std::to_string(connectSeconds);
    const char* values[] = {connectTimeout.c_str(), "10", "5", "3", "20000", address.c_str(), "UTF8", nullptr};
    handle.reset(PQconnectdbParams(keywords, values, 1));
    if (!handle || PQstatus(handle.get()) != CONNECTION_OK)
        Throw(handle ? PQerrorMessage(handle.get()) : "out of memory");
    Run("SET application_name = 'brackenfell'");
}

void PgConnection::Finish::operator()(pg_conn* connection) const { PQfinish(connection); }

std::vector<PgConnection::Row> PgConnection::Run(const std::string& sql,
                                                 const std::vector<std::optional<std::string>>& parameters) {
    std::vector<const char*> values;
    for (const auto& parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
    return Rows(PQexecParams(handle.get(), sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                             nullptr, nullptr, 0));
}

std::vector<PgConnection::Row> PgConnection::RunPrepared(const std::string& sql,
                                                         const std::vector<std::optional<std::string>>& parameters) {
    std::vector<const char*> values;
    for (const auto& parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
    const auto run = [&] {
        return Rows(PQexecPrepared(handle.get(), Prepare(sql).c_str(), static_cast<int>(values.size()), values.data(),
                                   nullptr, nullptr, 0));
    };
    try {
        return run();
    } catch (const PgError& failure) {
        // A function whose result changed shape since the statement was planned (the schema was upgraded while
        // connected) fails every run of the plan: it is planned again, once.
        if (failure.lost || failure.code != "0A000" || !prepared.contains(sql)) throw;
        Run("DEALLOCATE " + prepared.at(sql));
        prepared.erase(sql);
        return run();
    }
}

const std::string& PgConnection::Prepare(const std::string& sql) {
    if (const auto known = prepared.find(sql); known != prepared.end()) return known->second;
    const std::string name = "bf_" + std::to_string(prepared.size());
    Rows(PQprepare(handle.get(), name.c_str(), sql.c_str(), 0, nullptr));
    return prepared.emplace(sql, name).first->second;
}

std::vector<PgConnection::Row> PgConnection::Rows(pg_result* given) const {
    const OwnedResult result(given, &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const char* primary = result ? PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        const char* code = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        Throw(primary && PQstatus(handle.get()) == CONNECTION_OK ? primary : PQerrorMessage(handle.get()),
              code ? code : "");
    }
    std::vector<Row> rows(PQntuples(result.get()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        for (int column = 0; column < PQnfields(result.get()); ++column)
            rows[row].push_back(PQgetisnull(result.get(), row, column)
                                    ? std::nullopt
                                    : std::optional<std::string>(PQgetvalue(result.get(), row, column)));
    return rows;
}

int PgConnection::Socket() const { return PQsocket(handle.get()); }

void PgConnection::TakeInput() {
    if (!PQconsumeInput(handle.get())) Throw(PQerrorMessage(handle.get()));
}

void PgConnection::FollowChanges() { Run("SELECT api.follow_changes()"); }

std::vector<std::string> PgConnection::TakeChanges() {
    std::vector<std::string> paths;
    for (const Row& notice : RunPrepared("SELECT api.changes()")) {
        const std::string_view payload = notice.at(0) ? std::string_view(*notice.at(0)) : std::string_view();
        for (size_t start = 0; start <= payload.size();) {
            const size_t end = std::min(payload.find('\n', start), payload.size());
            paths.emplace_back(payload.substr(start, end - start));
            start = end + 1;
        }
    }
    return paths;
}

void PgConnection::Throw(const std::string& message, std::string code) const {
    std::string text = message;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    PgError error(RedactPassword(text, address), !handle || PQstatus(handle.get()) != CONNECTION_OK);
    error.code = std::move(code);
    throw error;
}

}  // namespace bf::platform
