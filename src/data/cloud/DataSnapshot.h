#pragma once

#include <memory>
#include <string>

#include "support/record/JsonFwd.h"

namespace bf {

/// A node of the database as it was when it was read. Decode it with `FromJson<T>(snapshot.Value())`.
class DataSnapshot {
public:
    /// A snapshot without value.
    DataSnapshot();
    explicit DataSnapshot(const std::string& jsonText);

    /// False for a node that does not exist or is empty.
    bool Exists() const;
    const Json& Value() const { return *value; }
    std::string GetRawJsonValue() const;
    /// The value if it is a text, its digits if it is a number, and otherwise empty.
    std::string Text() const;

    bool HasChild(const std::string& name) const { return Child(name).Exists(); }
    /// A missing child is a snapshot without value.
    DataSnapshot Child(const std::string& name) const;

private:
    std::shared_ptr<const Json> value;
};

}  // namespace bf
