#pragma once

#include <string_view>

namespace bf {

/// Which country's forms of the Chinese characters are drawn.
enum class FontRegion { Japanese, Korean, SimplifiedChinese, TraditionalChinese };

/// The game's typeface: a Latin face, backed by a CJK face for every character that it lacks.
class Fonts {
public:
    /// The region of every text whose style names none.
    static inline FontRegion Region = FontRegion::Korean;

    static bool HasGlyph(char32_t character);
    /// True when every character of the UTF-8 text can be drawn.
    static bool Covers(std::string_view text);
    /// Grows when a face comes that was on its way: a text laid out before may lack characters that can be drawn now.
    static int Generation();
};

}  // namespace bf
