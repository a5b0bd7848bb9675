#pragma once

#include <filesystem>
#include <string>

namespace bf::test {

/// Stores the JSON text as the node's row past every check of the game's write side, as another program writing a
/// database file could: with the checksum that a sound row has.
void StoreUncheckedInFile(const std::filesystem::path& file, const std::string& path, const std::string& json);
/// The same on a server, through the functions of the database at that address.
void StoreUncheckedOnServer(const std::string& address, const std::string& path, const std::string& json);

/// A JSON text of maps (each {"a": ...}) or of lists nested so many deep around the number 1.
std::string NestedMaps(int depth);
std::string NestedLists(int depth);

}  // namespace bf::test
