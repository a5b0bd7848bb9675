#pragma once

// The whole JSON library, which is slow to compile: for source files only, and only where Record.h is not enough.
#include <nlohmann/json.hpp>

#include "support/record/Record.h"

namespace bf {

template <class T>
Json ToJson(const T& value) {
    Json json;
    WriteJson(json, value);
    return json;
}

/// What this version reads of the value: its records' fields, without the members that no field names.
template <class T>
Json FieldsToJson(const T& value) {
    const record_detail::FieldsOnly fieldsOnly;
    return ToJson(value);
}

/// Throws `RecordError`, with line and position, on malformed text.
Json ParseJson(std::string_view text);

}  // namespace bf
