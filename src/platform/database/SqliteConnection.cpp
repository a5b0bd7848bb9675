/*
 * Runs SQL texts on one SQLite handle and keeps each compiled statement in a map under its text,
 * so a repeated text is compiled once. Run binds, steps to the end and resets, which leaves the
 * statement ready for its next use. The destructor finalizes the statements before closing,
 * because sqlite3_close refuses while one is left.
 */
#include "platform/database/SqliteConnection.h"

#include <sqlite3.h>

#include <stdexcept>

namespace bf::platform {
namespace {

/// How long to wait for another process's write before failing.
constexpr int kBusyTimeoutMs = 5000;

SqliteConnection::Row CurrentRow(sqlite3_stmt* statement) {
    SqliteConnection::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // The size is asked after the text, since fetching the text may convert the column and
        // change its size. A NULL becomes an empty text.
        row.emplace_back(text ? text : "", sqlite3_column_bytes(statement, column));
    }
    return row;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& file) {
    if (const int status = sqlite3_open(file.c_str(), &handle); status != SQLITE_OK) {
        // A failed open can still leave a handle, and no destructor runs after a constructor that
        // throws.
        sqlite3_close(handle);
        throw std::runtime_error(sqlite3_errstr(status));
    }
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    SetCheckpointOnClose(false);
}

SqliteConnection::~SqliteConnection() {
    for (const auto& [sql, statement] : statements) sqlite3_finalize(statement);
    sqlite3_close(handle);
}

void SqliteConnection::SetCheckpointOnClose(bool on) {
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

std::vector<SqliteConnection::Row> SqliteConnection::Run(std::string_view sql,
                                                         std::initializer_list<std::string_view> parameters) {
    sqlite3_stmt* statement = Prepared(sql);
    int index = 0;
    // SQLITE_STATIC makes no copy, so the texts must outlive the stepping below. An empty view may
    // hold a null pointer, which would bind NULL instead of an empty text.
    for (const std::string_view text : parameters)
        sqlite3_bind_text64(statement, ++index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
    std::vector<Row> rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(CurrentRow(statement));
    sqlite3_reset(statement);
    if (status != SQLITE_DONE) throw std::runtime_error(sqlite3_errstr(status));
    return rows;
}

void SqliteConnection::Transaction(std::string_view begin, const std::function<void()>& steps) {
    Run(begin);
    try {
        steps();
        Run("COMMIT");
    } catch (...) {
        // Run would throw if SQLite had already rolled back by itself, and that would hide the
        // first failure.
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

sqlite3_stmt* SqliteConnection::Prepared(std::string_view sql) {
    if (const auto known = statements.find(sql); known != statements.end()) return known->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle));
    return statements[std::string(sql)] = statement;
}

}  // namespace bf::platform
