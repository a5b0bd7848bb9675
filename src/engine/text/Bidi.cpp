/*
 * Works out the drawing order of mixed-direction text with FriBidi. Resolve runs once over a whole
 * text and stores levels, types and paragraph directions by letter; VisualOrder then reorders one
 * line at a time from that result, so its indices must refer to the same text.
 */
#include "engine/text/Bidi.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

namespace bf::bidi {

bool IsRightToLeft(char32_t code) {
    // Resolve skips its work unless a letter passes this test. The single codes at the end are
    // invisible direction controls.
    return (code >= 0x0590 && code <= 0x08ff) || (code >= 0xfb1d && code <= 0xfdff) ||
           (code >= 0xfe70 && code <= 0xfefe) || (code >= 0x10800 && code <= 0x10fff) ||
           (code >= 0x1e800 && code <= 0x1efff) || code == 0x200f || code == 0x202b || code == 0x202e ||
           code == 0x2067 || code == 0x061c;
}

bool IsMark(char32_t code) { return fribidi_get_bidi_type(code) == FRIBIDI_TYPE_NSM; }

Levels Resolve(std::span<const char32_t> codes) {
    Levels resolved;
    if (std::ranges::none_of(codes, IsRightToLeft)) return resolved;
    const auto count = static_cast<FriBidiStrIndex>(codes.size());
    const std::vector<FriBidiChar> letters(codes.begin(), codes.end());
    std::vector<FriBidiCharType> types(codes.size());
    std::vector<FriBidiBracketType> brackets(codes.size());
    std::vector<FriBidiLevel> levels(codes.size());
    fribidi_get_bidi_types(letters.data(), count, types.data());
    fribidi_get_bracket_types(letters.data(), count, types.data(), brackets.data());
    resolved.paragraphRightToLeft.resize(codes.size());
    for (FriBidiStrIndex begin = 0; begin < count;) {
        FriBidiStrIndex end = begin;
        while (end < count && letters[end] != '\n' && letters[end] != 0x2029) ++end;
        // The separator belongs to the paragraph it ends, which also moves the loop on past an
        // empty one. With a line feed at index 2 of five letters, the paragraphs are [0, 3) and
        // [3, 5).
        end = std::min(end + 1, count);
        // Neutral lets the letters decide; the call writes the direction it found back here, so
        // each paragraph starts afresh.
        FriBidiParType direction = FRIBIDI_PAR_ON;
        if (fribidi_get_par_embedding_levels_ex(types.data() + begin, brackets.data() + begin, end - begin, &direction,
                                                levels.data() + begin) == 0) {
            std::fill(levels.begin() + begin, levels.begin() + end, FriBidiLevel{0});
        }
        std::fill(resolved.paragraphRightToLeft.begin() + begin, resolved.paragraphRightToLeft.begin() + end,
                  FRIBIDI_IS_RTL(direction));
        begin = end;
    }
    resolved.levels.assign(levels.begin(), levels.end());
    resolved.types.assign(types.begin(), types.end());
    return resolved;
}

std::vector<size_t> VisualOrder(const Levels& levels, size_t begin, size_t end) {
    std::vector<size_t> order(end - begin);
    std::iota(order.begin(), order.end(), begin);
    // An empty line must leave here, as its begin may lie past the last letter.
    if (levels.Empty() || end <= begin) return order;
    // The line's own copy: the rules of the line end put its blanks back in the paragraph's direction.
    std::vector<FriBidiLevel> line(levels.levels.begin() + begin, levels.levels.begin() + end);
    const std::vector<FriBidiCharType> types(levels.types.begin() + begin, levels.types.begin() + end);
    // Starts as indices into the whole text, which the call permutes: a left-to-right line from 4
    // with levels 0, 1, 1 comes out as 4, 6, 5.
    std::vector<FriBidiStrIndex> map(order.begin(), order.end());
    const FriBidiParType direction = levels.paragraphRightToLeft[begin] ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_reorder_line(0, types.data(), static_cast<FriBidiStrIndex>(line.size()), 0, direction, line.data(),
                             nullptr, map.data()) == 0) {
        return order;
    }
    order.assign(map.begin(), map.end());
    return order;
}

char32_t Mirrored(char32_t code) {
    FriBidiChar mirrored = code;
    return fribidi_get_mirror_char(code, &mirrored) ? mirrored : code;
}

}  // namespace bf::bidi
