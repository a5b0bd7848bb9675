#pragma once

#include <optional>
#include <string>

#include "support/collections/OrderedMap.h"
#include "support/log/Log.h"
#include "support/record/Json.h"

/// Reading of database nodes that other people write, where one bad value must not cost the rest. For source files
/// only, as it brings in the JSON library.
namespace bf::shared_node {

/// Nothing for a missing or malformed value; `name` is for the warning.
template <class T>
std::optional<T> TryRead(const Json& node, const std::string& name) {
    try {
        return FromJson<std::optional<T>>(node);
    } catch (const RecordError& error) {
        log::Warn("Skipped \"{}\": {}", name, error.what());
        return std::nullopt;
    }
}

/// The children that are well formed, by name.
template <class T>
OrderedMap<std::string, T> ReadChildren(const Json& node) {
    OrderedMap<std::string, T> children;
    if (!node.is_structured()) return children;
    for (const auto& child : node.items()) {
        if (auto value = TryRead<T>(child.value(), child.key())) children.Set(child.key(), std::move(*value));
    }
    return children;
}

}  // namespace bf::shared_node
