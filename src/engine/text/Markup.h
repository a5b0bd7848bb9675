#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/math/Color.h"

namespace bf {

/// A character with what the tags around it say.
struct Letter {
    char32_t code = 0;
    std::optional<Color> color;
    float scale = 1;
    int link = -1;
    bool bold = false, italic = false, underlined = false;
};

/// A UTF-8 text taken apart into letters and, when it is rich, the tags that style them.
struct Markup {
    /// `fontSize` is what a size tag without a percent sign is measured against.
    Markup(std::string_view text, bool rich, float fontSize = 1);

    std::vector<Letter> letters;
    std::vector<std::string> links;
    std::string plain;
};

/// Control and formatting characters, which take no room.
constexpr bool IsInvisible(char32_t code) {
    return code < ' ' || (code >= 0x200b && code <= 0x200f) || code == 0x2060 || code == 0xfe0f || code == 0xfeff;
}

}  // namespace bf
