#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>

#include "platform/database/Database.h"
#include "platform/database/SqliteConnection.h"

namespace bf::platform {

/// The database's tree in a SQLite table. Each row is a path and the JSON text of the whole node
/// there, and no row lies below another: replacing a node that was written before touches one row,
/// and a write inside a row first splits that row into its children.
///
/// A bad path or value throws `std::invalid_argument`; a damaged or unwritable file throws
/// another exception.
class TreeFile {
public:
    /// Opens or creates the file and checks that it is sound before anything is written to it. A file that is empty
    /// though it once held the table is refused, where one that is new is made.
    explicit TreeFile(const std::filesystem::path& file);

    std::string Read(const std::string& path);
    /// All or nothing, and on the disk when it returns.
    void Apply(const std::vector<DatabaseChange>& changes);
    /// Reads the node and replaces it with what `change` makes of its text, in one write transaction, so that no
    /// other connection writes in between; answers with the text written.
    std::string Transact(const std::string& path, const std::function<std::string(const std::string&)>& change);
    /// Whether another connection has written since the last call; true at the first call.
    bool TakeOutsideChange();
    /// Whether the file that this opened is still the one at its name: a folder removed while the game runs takes the
    /// name away, while what is written goes on into the open file, which ends with the program.
    bool StillNamed() const;
    /// Writes the whole tree, as it stands, into the new file of that name, which must be empty or missing.
    void CopyTo(const std::filesystem::path& file);

private:
    /// Reads inside a transaction that the caller has begun.
    std::string ReadWithin(const std::string& path);
    void RequireSound();
    void CreateTable();
    void SplitAncestors(const std::string& path);
    void Replace(const DatabaseChange& change);

    SqliteConnection sql;
    std::string seenVersion;
    /// The file's name and the system's identity of the file opened there.
    std::filesystem::path name;
    std::pair<uint64_t, uint64_t> identity{};
};

}  // namespace bf::platform
