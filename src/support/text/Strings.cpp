/*
 * Small text helpers that work on single bytes, with no locale or Unicode tables behind their
 * results. Trim and Split give views into the caller's text, which must outlive them; the others
 * build a new string.
 */
#include "support/text/Strings.h"

#include <fmt/core.h>

#include <cctype>

namespace bf {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.push_back(text.substr(0, end));
    }
    pieces.push_back(text);
    return pieces;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    // Goes on behind the inserted text, so a replacement that contains `from` is not replaced
    // again: "a" to "aa" turns "aa" into "aaaa" and ends.
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string ToLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    }
    return text;
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    // Unsigned, so that a UTF-8 byte above 127 formats as two hex digits and not as a negative
    // number: "é" becomes "%C3%A9".
    for (unsigned char c : text) {
        if ((c < 128 && std::isalnum(c)) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += fmt::format("%{:02X}", c);
        }
    }
    return encoded;
}

}  // namespace bf
