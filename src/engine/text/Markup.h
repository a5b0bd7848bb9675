#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

/// Control characters and what writing leaves unseen, which take no room: Unicode's default-ignorable characters, the
/// marks of formatting and direction, joiners, variation selectors and the Hangul fillers among them.
constexpr bool IsInvisible(char32_t code) {
    constexpr std::pair<char32_t, char32_t> kDefaultIgnorable[] = {
        {0x00ad, 0x00ad}, {0x034f, 0x034f}, {0x061c, 0x061c},   {0x115f, 0x1160},   {0x17b4, 0x17b5},  {0x180b, 0x180f},
        {0x200b, 0x200f}, {0x202a, 0x202e}, {0x2060, 0x206f},   {0x3164, 0x3164},   {0xfe00, 0xfe0f},  {0xfeff, 0xfeff},
        {0xffa0, 0xffa0}, {0xfff0, 0xfff8}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0000, 0xe0fff}};
    if (code < ' ') return true;
    for (const auto& [first, last] : kDefaultIgnorable)
        if (code >= first && code <= last) return true;
    return false;
}

}  // namespace bf
