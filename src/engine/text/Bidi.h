#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// Unicode's rules of direction: where letters of right-to-left scripts (Hebrew, Arabic) are drawn inside a line.
namespace bf::bidi {

/// The embedding level of each letter (odd: drawn right to left) and the direction of the paragraph it stands in, a
/// paragraph taking that of its first letter with a direction. Empty when no letter is written right to left, where
/// every letter stands in logical order.
struct Levels {
    std::vector<uint8_t> levels;
    std::vector<bool> paragraphRightToLeft;
    std::vector<uint32_t> types;

    bool Empty() const { return levels.empty(); }
    bool RightToLeft(size_t letter) const { return (levels[letter] & 1) != 0; }
};

/// Whether the letter is one of a right-to-left script or a mark that turns the direction.
bool IsRightToLeft(char32_t code);

/// A combining mark (non-spacing or enclosing), which stands on the letter before it: a Thai tone, an Arabic vowel.
bool IsMark(char32_t code);

/// Paragraphs end after a line feed.
Levels Resolve(std::span<const char32_t> codes);

/// The letters of a line [begin, end) of one paragraph in the order in which they are drawn from left to right.
std::vector<size_t> VisualOrder(const Levels& levels, size_t begin, size_t end);

/// What a letter drawn right to left shows: the mirror image of a bracket, or the letter itself.
char32_t Mirrored(char32_t code);

}  // namespace bf::bidi
