#include "platform/database/TreeFile.h"

#include "platform/Files.h"
#include "platform/database/TreeShape.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

namespace bf::platform {
namespace {

using Tree = nlohmann::json;
using Row = SqliteConnection::Row;
using tree_shape::Names;

constexpr int kJournalSwitchTries = 50;

// Row keys are "/a/b", and "" for the root, so the rows below K are those between "K/" and "K0".
constexpr std::string_view kSelectOne = "SELECT path, json, checksum FROM nodes WHERE path = ?1";
constexpr std::string_view kSelectBelow =
    "SELECT path, json, checksum FROM nodes WHERE path > ?1 || '/' AND path < ?1 || '0'";
constexpr std::string_view kDeleteOne = "DELETE FROM nodes WHERE path = ?1";
constexpr std::string_view kDeleteBelow = "DELETE FROM nodes WHERE path > ?1 || '/' AND path < ?1 || '0'";
constexpr std::string_view kInsert = "INSERT INTO nodes (path, json, checksum) VALUES (?1, ?2, ?3)";

/// SQLite checks its own structure but not the bytes of a value.
std::string Checksum(std::string_view key, std::string_view json) {
    uLong sum = crc32(0, nullptr, 0);
    for (const std::string_view part : {key, json})
        if (!part.empty()) sum = crc32_z(sum, reinterpret_cast<const Bytef*>(part.data()), part.size());
    return std::to_string(sum);
}

/// The row's value, or nothing for a malformed row, which is skipped; a damaged one fails the read.
std::optional<Tree> ValueOf(const Row& row) {
    if (row[2] != Checksum(row[0], row[1])) throw std::runtime_error("the node " + row[0] + " is damaged");
    return tree_shape::ReadRow("", std::string_view(row[0]).substr(std::min<size_t>(1, row[0].size())), row[1]);
}

void Insert(SqliteConnection& sql, const std::string& key, const Tree& value) {
    const std::string json = value.dump();
    sql.Run(kInsert, {key, json, Checksum(key, json)});
}

/// The node's value when it is a row or lies inside one.
std::optional<Tree> FindInOneRow(SqliteConnection& sql, const std::vector<std::string>& names) {
    std::string key;
    for (size_t depth = 0;; key += "/" + names[depth++]) {
        if (const auto rows = sql.Run(kSelectOne, {key}); !rows.empty()) {
            Tree value = ValueOf(rows[0]).value_or(Tree());
            for (; depth < names.size(); ++depth)
                value = value.contains(names[depth]) ? Tree(std::move(value[names[depth]])) : Tree();
            return value;
        }
        if (depth == names.size()) return std::nullopt;
    }
}

Tree AssembleFromRowsBelow(SqliteConnection& sql, const std::string& key) {
    Tree value;
    for (const Row& row : sql.Run(kSelectBelow, {key})) {
        std::optional<Tree> child = ValueOf(row);
        if (!child) continue;
        Tree* place = &value;
        for (const std::string& name : Names(std::string_view(row[0]).substr(key.size() + 1))) place = &(*place)[name];
        *place = std::move(*child);
    }
    return value;
}

/// The device and inode of the file at that name, or nothing when there is none.
std::optional<std::pair<uint64_t, uint64_t>> IdentityOf(const std::filesystem::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return std::nullopt;
    return std::pair<uint64_t, uint64_t>(status.st_dev, status.st_ino);
}

std::string RowKey(const std::string& path) { return path.empty() ? path : "/" + path; }

/// Stands beside a database file once the file holds its table. A new file is empty until then, and stays so where the
/// run that made it was killed before; one that is empty with this beside it has lost what it held.
std::filesystem::path MadeMark(const std::filesystem::path& file) { return file.string() + "-made"; }

/// The player's progress is theirs alone, and SQLite gives its journal files the access of the database file.
std::string Opened(const std::filesystem::path& file) {
    if (file.empty()) return ":memory:";
    // The mark is looked at before the file: another game may be making the file meanwhile, and marks it once it holds
    // its table. A file that the player moved away starts afresh.
    const bool wasMade = std::filesystem::exists(MadeMark(file));
    if (wasMade && std::filesystem::exists(file) && std::filesystem::file_size(file) == 0)
        throw std::runtime_error("the database file is empty, though it held a record");
    CreatePrivateFile(file);
    return std::filesystem::absolute(file).string();
}

}  // namespace

TreeFile::TreeFile(const std::filesystem::path& file) : sql(Opened(file)), name(file) {
    if (!file.empty()) identity = IdentityOf(file).value_or(identity);
    RequireSound();
    sql.SetCheckpointOnClose(true);
    sql.Run("PRAGMA synchronous = FULL");
    if (sql.Value("SELECT count(*) FROM sqlite_schema") == "0") CreateTable();
    // Also a file that an older game made, which has no mark yet.
    if (!file.empty()) CreatePrivateFile(MadeMark(file));
}

void TreeFile::RequireSound() {
    if (sql.Value("PRAGMA integrity_check(1)") != "ok") throw std::runtime_error("the database file is damaged");
}

void TreeFile::CreateTable() {
    // Switching the journal does not wait for other processes that are creating the same file.
    for (int tries = 1;; ++tries) {
        try {
            sql.Run("PRAGMA journal_mode = WAL");
            break;
        } catch (const std::runtime_error&) {
            if (tries == kJournalSwitchTries) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    sql.Run("CREATE TABLE IF NOT EXISTS nodes (path TEXT PRIMARY KEY, json TEXT NOT NULL, checksum TEXT NOT NULL)");
}

std::string TreeFile::Read(const std::string& path) {
    std::string text;
    sql.Transaction("BEGIN", [&] { text = ReadWithin(path); });
    return text;
}

std::string TreeFile::ReadWithin(const std::string& path) {
    std::optional<Tree> whole = FindInOneRow(sql, Names(path));
    Tree value = whole ? std::move(*whole) : AssembleFromRowsBelow(sql, RowKey(path));
    tree_shape::RestoreLists(value);
    return value.dump();
}

std::string TreeFile::Transact(const std::string& path, const std::function<std::string(const std::string&)>& change) {
    std::string written;
    sql.Transaction("BEGIN IMMEDIATE", [&] {
        written = change(ReadWithin(path));
        Replace({path, written});
    });
    return written;
}

void TreeFile::Apply(const std::vector<DatabaseChange>& changes) {
    if (changes.empty()) return;
    sql.Transaction("BEGIN IMMEDIATE", [&] {
        for (const DatabaseChange& change : changes) Replace(change);
    });
}

void TreeFile::Replace(const DatabaseChange& change) {
    Tree given = Tree::parse(change.json(), nullptr, false);
    if (given.is_discarded()) throw std::invalid_argument("the value for \"" + change.path + "\" is not JSON");
    const Tree stored = tree_shape::ToStored(std::move(given));
    const std::string key = RowKey(change.path);
    SplitAncestors(change.path);
    sql.Run(kDeleteOne, {key});
    sql.Run(kDeleteBelow, {key});
    if (!stored.is_null()) Insert(sql, key, stored);
}

void TreeFile::SplitAncestors(const std::string& path) {
    std::string key;
    for (const std::string& name : Names(path)) {
        for (const Row& row : sql.Run(kSelectOne, {key})) {
            // A malformed row cannot be read, so nothing of it is kept when a write lands inside it.
            const Tree value = ValueOf(row).value_or(Tree());
            sql.Run(kDeleteOne, {key});
            if (!value.is_object()) continue;
            for (const auto& child : value.items()) Insert(sql, key + "/" + child.key(), child.value());
        }
        key += "/" + name;
    }
}

bool TreeFile::StillNamed() const { return name.empty() || IdentityOf(name) == identity; }

void TreeFile::CopyTo(const std::filesystem::path& file) {
    CreatePrivateFile(file);
    sql.Run("VACUUM INTO ?1", {std::filesystem::absolute(file).string()});
    SqliteConnection(file.string()).Run("PRAGMA journal_mode = WAL");
}

bool TreeFile::TakeOutsideChange() {
    const std::string version = sql.Value("PRAGMA data_version");
    return std::exchange(seenVersion, version) != version;
}

}  // namespace bf::platform
