#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bf {

std::string_view Trim(std::string_view text);

/// Views into `text`, empty pieces included; never an empty list.
std::vector<std::string_view> Split(std::string_view text, char separator);

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

/// Changes ASCII letters only.
std::string ToLower(std::string text);

/// Escapes everything but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);

/// The whole text, white space aside, as a number; nothing when it is not one or does not fit.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace bf
