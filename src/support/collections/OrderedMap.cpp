#include "support/collections/OrderedMap.h"

#include <fmt/core.h>

namespace bf {

void ThrowMissingKey(const char* signature, const std::string& key) {
    std::string_view types = signature;
    if (auto start = types.find("[with "); start != std::string_view::npos) types.remove_prefix(start);
    throw std::out_of_range(fmt::format("no key {} in map {}", key, types));
}

}  // namespace bf
