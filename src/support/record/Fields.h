#pragma once

#include <tuple>

/// Lists a record's stored fields, in their stored order, inside the struct: `BF_FIELDS(idx, cnt, factor)`.
/// A field is stored under its own name, less a trailing underscore (`default_` is "default").
/// A derived record lists its base's fields too. support/record/Record.h reads and writes such records.
#define BF_FIELDS(...)                                                 \
    static constexpr const char* FieldNames() { return #__VA_ARGS__; } \
    auto Fields() { return std::tie(__VA_ARGS__); }                    \
    auto Fields() const { return std::tie(__VA_ARGS__); }

namespace bf {

template <class T>
concept Record = requires {
    T::FieldNames();
};

}  // namespace bf
