#pragma once

#include <memory>
#include <tuple>

#include "support/record/JsonFwd.h"

namespace bf {

/// The members of a stored record that none of its fields names, as a later version of the game wrote them: read
/// beside the fields and written back after them, so that a record saved here keeps what that version added, in every
/// row of its lists and maps too. They take no part in comparisons, since this version cannot tell them apart.
class UnknownMembers {
public:
    /// A map of the members, or null when there are none.
    const Json* Get() const { return members.get(); }
    void Set(std::shared_ptr<const Json> kept) { members = std::move(kept); }
    bool operator==(const UnknownMembers&) const { return true; }

private:
    /// Shared by the copies of a record, which the game makes often and which never change them.
    std::shared_ptr<const Json> members;
};

}  // namespace bf

/// Lists a record's stored fields, in their stored order, inside the struct: `BF_FIELDS(idx, cnt, factor)`.
/// A field is stored under its own name, less a trailing underscore (`default_` is "default").
/// A derived record lists its base's fields too. support/record/Record.h reads and writes such records, and keeps the
/// members that no field names in `unknownMembers`.
#define BF_FIELDS(...)                                                 \
    static constexpr const char* FieldNames() { return #__VA_ARGS__; } \
    auto Fields() { return std::tie(__VA_ARGS__); }                    \
    auto Fields() const { return std::tie(__VA_ARGS__); }              \
    ::bf::UnknownMembers unknownMembers;

namespace bf {

template <class T>
concept Record = requires {
    T::FieldNames();
};

}  // namespace bf
