#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bf::platform::tree_shape {

/// The rules by which the tree stores JSON values, shared by every backend so that a value reads back
/// the same from each: nulls and empty containers vanish, lists are kept as maps by index, and a map
/// whose names are all small integers reads back as a list with nulls in the gaps.

/// The names of a path's steps. Throws `std::invalid_argument` for a path that cannot be stored.
std::vector<std::string> Names(std::string_view path);

/// The stored form of a value, or null when nothing of it is kept. Throws `std::invalid_argument`
/// for a name that cannot be a step of a path, and for a value nested deeper than one may be written.
nlohmann::json ToStored(nlohmann::json value);

/// The same for a node as it was read, whole with the rows below it, at a path of `steps` steps: the rows' own paths
/// may nest it deeper than one value may be written, though no deeper than a row's path and value together may be.
nlohmann::json NodeToStored(nlohmann::json value, size_t steps);

/// Whether the JSON text's lists and maps nest at most `deepest` within one another, told from the text alone so that
/// a deeper one is never parsed: a parsed value is walked recursively. Brackets inside strings do not count.
bool NestsWithin(std::string_view json, int deepest);

/// The value of a stored row read back, or nothing when the row is malformed: its path relative to the node read
/// one that cannot be stored, its text not JSON, or its value nested deeper than a value may be written. A malformed
/// row is skipped with a warning in the log, so that one row cannot fail, or overflow the stack of, every read that
/// meets it.
std::optional<nlohmann::json> ReadRow(std::string_view node, std::string_view path, std::string_view text);

/// Turns the maps of a stored value that read as lists back into lists.
void RestoreLists(nlohmann::json& value);

/// Places each (path relative to the node, stored value) row where it lies below the node.
nlohmann::json Assemble(std::vector<std::pair<std::string, nlohmann::json>> rows);

}  // namespace bf::platform::tree_shape
