#pragma once

#include <nlohmann/json_fwd.hpp>

namespace bf {

/// A JSON tree that keeps its members in order. Include support/record/Json.h, in a source file, to look inside one.
using Json = nlohmann::ordered_json;

}  // namespace bf
