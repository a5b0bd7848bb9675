#include "engine/text/LineBreaks.h"

#include <emscripten.h>

namespace bf::line_breaks {
namespace {

// The page's line breaker, which follows Unicode's rules, marks after which letters a line must or may end: 1 for
// must, 2 for may, 0 for neither.
// clang-format off
EM_JS(void, MarkBreaks, (const char32_t* codes, size_t count, char* marks), {
    Module.markLineBreaks(HEAPU32.subarray(codes >> 2, (codes >> 2) + count), HEAPU8.subarray(marks, marks + count));
});
// clang-format on

}  // namespace

void Find(std::span<const char32_t> codes, std::span<After> after) {
    if (codes.empty()) return;
    std::vector<char> marks(codes.size());
    MarkBreaks(codes.data(), codes.size(), marks.data());
    for (size_t i = 0; i < codes.size(); ++i) {
        after[i] = marks[i] == 1 ? After::MustBreak : marks[i] == 2 ? After::MayBreak : After::NoBreak;
    }
}

/// A byte that starts no letter, or starts one that is cut short, is read as the letter of its own value.
std::optional<char32_t> NextLetter(std::string_view text, size_t& at) {
    if (at >= text.size()) return std::nullopt;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    const int length = first < 0x80           ? 1
                       : (first >> 5) == 0x6  ? 2
                       : (first >> 4) == 0xe  ? 3
                       : (first >> 3) == 0x1e ? 4
                                              : 0;
    if (length <= 1 || at + length > text.size()) return byte(at++);
    char32_t code = first & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return byte(at++);
        code = code << 6 | (byte(at + i) & 0x3f);
    }
    at += length;
    return code;
}

}  // namespace bf::line_breaks
