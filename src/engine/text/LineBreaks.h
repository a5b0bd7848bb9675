#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace bf::line_breaks {

/// What may happen after a letter, by Unicode's rules of line breaking.
enum class After : char { MustBreak, MayBreak, NoBreak };

/// The rule after each of `codes`; the last letter of a text must break.
void Find(std::span<const char32_t> codes, std::span<After> after);

/// The letter of UTF-8 text that starts at `at`, which then moves past it; nothing at the end of the text.
std::optional<char32_t> NextLetter(std::string_view text, size_t& at);

}  // namespace bf::line_breaks
