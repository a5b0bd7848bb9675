#include "support/text/NumberFormat.h"

#include <fmt/core.h>

#include <cmath>

namespace bf {
namespace {

/// A value that came from a float stands for its shortest decimal text, not for its binary noise.
double AsWritten(double value) {
    const auto narrow = static_cast<float>(value);
    const bool cameFromFloat = narrow == value && value != std::floor(value);
    return cameFromFloat ? std::strtod(fmt::format("{}", narrow).c_str(), nullptr) : value;
}

NumberMarks marks;

/// The formats below work in English marks, and this writes their result in the language's.
std::string InMarks(const std::string& text, const NumberMarks& marks) {
    std::string written;
    for (const char letter : text) {
        if (letter == '.') {
            written += marks.decimal;
        } else if (letter == ',') {
            written += marks.group;
        } else {
            written += letter;
        }
    }
    return written;
}

std::string InLanguageMarks(const std::string& text) { return InMarks(text, marks); }

std::string Fixed(double value, int decimals) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    const double scale = std::pow(10.0, decimals);
    // Fifteen digits drop the error of the multiplication, which could otherwise turn a half into just under one.
    const double scaled = std::strtod(fmt::format("{:.15g}", AsWritten(value) * scale).c_str(), nullptr);
    const double rounded = std::round(scaled) / scale;
    return fmt::format("{:.{}f}", rounded == 0 ? 0.0 : rounded, decimals);
}

}  // namespace

void UseNumberMarks(NumberMarks newMarks) { marks = std::move(newMarks); }

const NumberMarks& CurrentNumberMarks() { return marks; }

std::string FormatFixed(double value, int decimals) { return InLanguageMarks(Fixed(value, decimals)); }

std::string FormatUpTo(double value, int decimals) { return FormatUpTo(value, decimals, marks); }

std::string FormatUpTo(double value, int decimals, const NumberMarks& inMarks) {
    std::string text = Fixed(value, decimals);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return InMarks(text, inMarks);
}

std::string FormatGrouped(double value, int decimals) {
    std::string text = Fixed(value, decimals);
    const size_t firstDigit = text.starts_with('-') ? 1 : 0;
    for (size_t at = std::min(text.find('.'), text.size()); at > firstDigit + 3;) text.insert(at -= 3, ",");
    return InLanguageMarks(text);
}

std::string FormatTwoDigits(int value) { return fmt::format("{:0{}}", value, value < 0 ? 3 : 2); }

std::string FormatShortest(float value) { return InLanguageMarks(fmt::format("{}", value)); }

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace bf
