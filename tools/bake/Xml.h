#pragma once

#include <map>

#include "Files.h"

namespace bf::bake {

/// An XML element that remembers where it stood in its file and how it was written there.
struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<XmlElement> children;
    std::string inner;  // the source text between its tags
    std::string outer;  // the same with the tags
    int line = 0;

    /// Empty when the attribute is absent.
    std::string Attribute(const std::string& key) const;

    /// Calls `visit` for this element and everything inside it.
    void Walk(const auto& visit) const {
        visit(*this);
        for (const XmlElement& child : children) child.Walk(visit);
    }
};

XmlElement ParseXml(const fs::path& file);

}  // namespace bf::bake
