/*
 * Finds line breaks and decodes UTF-8 through libunibreak, translating its marks and its end sign
 * into the engine's types.
 */
#include "engine/text/LineBreaks.h"

extern "C" {
#include <linebreak.h>
#include <linebreakdef.h>
}

#include <vector>

namespace bf::line_breaks {

void Find(std::span<const char32_t> codes, std::span<After> after) {
    // The library needs its tables prepared before the first search; the static does this once,
    // whichever call comes first.
    [[maybe_unused]] static const bool ready = (init_linebreak(), true);
    if (codes.empty()) return;
    const std::vector<utf32_t> letters(codes.begin(), codes.end());
    std::vector<char> breaks(codes.size());
    set_linebreaks_utf32(letters.data(), letters.size(), nullptr, breaks.data());
    for (size_t i = 0; i < codes.size(); ++i) {
        after[i] = breaks[i] == LINEBREAK_MUSTBREAK    ? After::MustBreak
                   : breaks[i] == LINEBREAK_ALLOWBREAK ? After::MayBreak
                                                       : After::NoBreak;
    }
}

std::optional<char32_t> NextLetter(std::string_view text, size_t& at) {
    // Moves `at` past the letter it returns, so that repeated calls walk the text.
    const utf32_t code = lb_get_next_char_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), &at);
    if (code == EOS) return std::nullopt;
    return code;
}

}  // namespace bf::line_breaks
