#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bf::platform {

/// An open SQLite file whose statements take bound texts and give rows of texts. Every failure
/// throws.
class SqliteConnection {
public:
    using Row = std::vector<std::string>;

    explicit SqliteConnection(const std::string& file);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::vector<Row> Run(std::string_view sql, std::initializer_list<std::string_view> parameters = {});
    /// The first column of the first row.
    std::string Value(std::string_view sql) { return Run(sql).at(0).at(0); }
    /// Runs the steps between `begin` and a commit; rolls back when they throw.
    void Transaction(std::string_view begin, const std::function<void()>& steps);
    /// Whether closing may fold the write-ahead log into the file. Off until set, because a file
    /// that has not passed its check must stay as it is.
    void SetCheckpointOnClose(bool on);

private:
    sqlite3_stmt* Prepared(std::string_view sql);

    sqlite3* handle = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements;
};

}  // namespace bf::platform
