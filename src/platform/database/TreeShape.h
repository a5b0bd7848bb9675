#pragma once

#include <nlohmann/json_fwd.hpp>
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
/// for a name that cannot be a step of a path.
nlohmann::json ToStored(nlohmann::json value);

/// Turns the maps of a stored value that read as lists back into lists.
void RestoreLists(nlohmann::json& value);

/// Places each (path relative to the node, stored value) row where it lies below the node.
nlohmann::json Assemble(std::vector<std::pair<std::string, nlohmann::json>> rows);

/// The same from rows whose values are JSON texts. A row that no reader could take (its path is not one of node
/// names, or its text is not JSON within a double's range) is logged with the node's path and left out, so that one
/// bad row cannot fail the whole read.
nlohmann::json AssembleReadable(const std::vector<std::pair<std::string, std::string>>& rows, std::string_view node);

}  // namespace bf::platform::tree_shape
