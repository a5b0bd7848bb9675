/*
 * Converts JSON trees between the form callers give and the form kept in rows. On the way in,
 * lists become maps keyed by index, and nulls and empty containers vanish; on the way out,
 * RestoreLists turns such maps back into lists. Bad input throws when it is to be stored, whereas
 * ReadRow logs a bad row and gives nothing, so one such row need not fail a whole read.
 */
#include "platform/database/TreeShape.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/database/Database.h"
#include "support/log/Log.h"

namespace bf::platform::tree_shape {
namespace {

using Tree = nlohmann::json;

/// Names below this always make a list; larger ones only when they fill half of it.
constexpr size_t kSmallIndexLimit = 256;
/// The deepest that a path or a value may nest, the value itself being at depth 0. Reading holds to the same limit as
/// writing, since a parsed value is walked recursively.
constexpr int kMaxDepth = 64;

// Writing the number out again refuses every other spelling: "01" gives "1", "1x" gives "1", and
// an empty or overflowing name leaves "0".
std::optional<size_t> AsIndex(const std::string& name) {
    uint32_t index = 0;
    std::from_chars(name.data(), name.data() + name.size(), index);
    return std::to_string(index) == name ? std::optional<size_t>(index) : std::nullopt;
}

// The limit bounds the nulls that fill gaps: 3 children may use names up to 255, and 300 children
// names up to 599.
bool ReadsAsList(const Tree& map) {
    const size_t limit = std::max(kSmallIndexLimit, 2 * map.size());
    for (const auto& item : map.items())
        if (AsIndex(item.key()).value_or(limit) >= limit) return false;
    return true;
}

Tree Stored(Tree& value, int depth, int deepest) {
    // The server's JSON cannot hold that character, so neither backend takes it.
    if (value.is_string() && value.get_ref<const std::string&>().find('\0') != std::string::npos)
        throw std::invalid_argument("a text holds the character U+0000");
    if (!value.is_structured()) return std::move(value);
    // Plain values have returned above, so a container at the deepest level may still hold them.
    if (depth > deepest) throw std::invalid_argument("the value is nested too deeply");
    // This stays null until a child is kept, which is how empty containers vanish. [5,null,7]
    // becomes {"0":5,"2":7}, and the gap keeps the 7 in its place.
    Tree stored;
    if (value.is_array()) {
        for (size_t index = 0; index < value.size(); ++index)
            if (Tree child = Stored(value[index], depth + 1, deepest); !child.is_null())
                stored[std::to_string(index)] = std::move(child);
        return stored;
    }
    for (auto& item : value.items()) {
        if (!Database::IsNodeName(item.key())) throw std::invalid_argument("invalid name \"" + item.key() + "\"");
        if (Tree child = Stored(item.value(), depth + 1, deepest); !child.is_null())
            stored[item.key()] = std::move(child);
    }
    return stored;
}

}  // namespace

std::vector<std::string> Names(std::string_view path) {
    std::vector<std::string> names;
    if (path.empty()) return names;
    // A trailing slash yields one more, empty name, so that the check below sees it too.
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        names.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (names.size() > kMaxDepth || !std::ranges::all_of(names, Database::IsNodeName))
        throw std::invalid_argument("invalid path \"" + std::string(path) + "\"");
    return names;
}

Tree ToStored(Tree value) { return Stored(value, 0, kMaxDepth); }

Tree NodeToStored(Tree value, size_t steps) {
    // The clamp keeps the result from going negative: 3 steps allow a depth of 125, and 64 or more
    // allow 64.
    const int below = kMaxDepth - static_cast<int>(std::min<size_t>(steps, kMaxDepth));
    return Stored(value, 0, below + kMaxDepth);
}

// Counts brackets in the raw text, before any parsing. Those inside strings are skipped, and an
// escaped quote does not end a string. Unbalanced text is left for the parser to refuse.
bool NestsWithin(std::string_view json, int deepest) {
    int open = 0;
    bool inString = false;
    for (size_t at = 0; at < json.size(); ++at) {
        const char letter = json[at];
        if (inString) {
            if (letter == '\\')
                ++at;
            else if (letter == '"')
                inString = false;
        } else if (letter == '"') {
            inString = true;
        } else if (letter == '[' || letter == '{') {
            if (++open > deepest) return false;
        } else if (letter == ']' || letter == '}') {
            --open;
        }
    }
    return true;
}

std::optional<Tree> ReadRow(std::string_view node, std::string_view path, std::string_view text) {
    const char* problem = nullptr;
    Tree value;
    try {
        Names(path);
    } catch (const std::invalid_argument&) {
        problem = "its path cannot be stored";
    }
    // One more than the limit, because the outermost container is at depth 0 but already counts as
    // one open bracket.
    if (!problem && !NestsWithin(text, kMaxDepth + 1)) problem = "its value is nested too deeply";
    if (!problem) {
        value = Tree::parse(text, nullptr, false);
        if (value.is_discarded()) problem = "its value is not JSON";
    }
    if (!problem) return value;
    // The path is quoted as JSON, so that no control character of it reaches the log.
    constexpr size_t kLongestLogged = 200;
    const std::string where(node.empty() || path.empty() ? std::string(node) + std::string(path)
                                                         : std::string(node) + "/" + std::string(path));
    // The cut may split a UTF-8 character, on which dump would throw without the replacing
    // handler.
    log::Warn("database: skipped the malformed stored row {}: {}",
              Tree(where.substr(0, kLongestLogged)).dump(-1, ' ', false, Tree::error_handler_t::replace), problem);
    return std::nullopt;
}

void RestoreLists(Tree& value) {
    if (!value.is_object()) return;
    // Children come first, since a value already turned into a list is not entered again.
    for (Tree& child : value) RestoreLists(child);
    if (!ReadsAsList(value)) return;
    Tree list = Tree::array();
    // Names come in text order, "10" before "2"; an index past the end grows the list with nulls,
    // which later items fill.
    for (auto& item : value.items()) list[*AsIndex(item.key())] = std::move(item.value());
    value = std::move(list);
}

// No row may lie below another: a step into a plain value throws, and a parent that comes later
// overwrites its children. An empty path sets the root.
Tree Assemble(std::vector<std::pair<std::string, Tree>> rows) {
    Tree value;
    for (auto& [path, child] : rows) {
        Tree* place = &value;
        for (const std::string& name : Names(path)) place = &(*place)[name];
        *place = std::move(child);
    }
    return value;
}

}  // namespace bf::platform::tree_shape
