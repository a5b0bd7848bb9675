/*
 * Finds a reply's header by scanning with both names lowered; a missing header gives nullopt, not
 * an empty text.
 */
#include "pollenbrook_services/http/HttpResponse.h"

#include "support/text/Strings.h"

namespace pollenbrook {

Text HttpReply::GetCustomHeader(std::string_view name) const {
    for (const auto& [key, value] : Headers) {
        if (bf::ToLower(key) == bf::ToLower(std::string(name))) return value;
    }
    return std::nullopt;
}

}  // namespace pollenbrook
