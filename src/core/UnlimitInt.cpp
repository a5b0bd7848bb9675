/*
 * Splits a number into a value and a power of 1000 to write it short, and multiplies the two to
 * read it back. Doubles go through `DoubleToNumberIndex` and are then formatted, while
 * `CountToString` cuts the decimal digits of an integer directly, so no floating-point rounding
 * can raise it. Writing and reading both take their suffixes from `GetShortScaleIndex`, which
 * keeps them in step.
 */
#include "core/UnlimitInt.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "support/text/NumberFormat.h"

namespace bf {
namespace {

constexpr std::array<std::string_view, 27> ShortScaleText = {
    "",    "K",   "M",   "B",   "Z1",  "Z2",  "Z3",  "Z4",  "Z5",  "Z6",  "Z7",  "Z8",  "Z9", "Z10",
    "Z11", "Z12", "Z13", "Z14", "Z15", "Z16", "Z17", "Z18", "Z19", "Z20", "Z21", "Z22", "Z23"};
constexpr int kSuffixCount = ShortScaleText.size() - 1;
constexpr int kReadableScales = 100;

/// In English marks in every language, so that `StringToNumber` reads it back.
std::string Shorten(double number, int decimals) {
    const auto [value, scale] = UnlimitInt::DoubleToNumberIndex(number);
    return FormatUpTo(value, decimals, NumberMarks{}) + UnlimitInt::GetShortScaleIndex(scale);
}

// Tries the scales from 0 up, so an empty suffix gives 0. Suffixes of scale 100 and beyond are
// refused.
int ScaleOf(std::string_view suffix) {
    for (int scale = 0; scale < kReadableScales; ++scale) {
        if (UnlimitInt::GetShortScaleIndex(scale) == suffix) return scale;
    }
    throw std::invalid_argument(fmt::format("\"{}\" is not a number suffix", suffix));
}

}  // namespace

std::string UnlimitInt::GetShortScaleIndex(int index) {
    if (index <= 0) return {};
    // Works like base 26 without a zero digit, hence the `index - 1`. Index 26 gives "Z23"; index
    // 27 gives 26 / 26 = 1 for the first "K" and 26 % 26 + 1 = 1 for the second.
    return GetShortScaleIndex((index - 1) / kSuffixCount).append(ShortScaleText[(index - 1) % kSuffixCount + 1]);
}

std::string UnlimitInt::NumberToString(double number) { return Shorten(number, 2); }

std::string UnlimitInt::CountToString(int64_t count, int figures) {
    const std::string sign = count < 0 ? "-" : "";
    // Unsigned negation also covers the lowest `int64_t`, whose magnitude does not fit the signed
    // type.
    const uint64_t magnitude = count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
    const std::string exact = std::to_string(magnitude);
    if (std::ssize(exact) <= std::max(figures, 1)) return sign + exact;
    // For 12345678 in 7 figures: scale 7 / 3 = 2, whole 8 - 6 = 2, decimals min(3, 6) - 2 = 1,
    // which reads "12.3M".
    const int scale = static_cast<int>(exact.size() - 1) / 3;
    const int whole = static_cast<int>(exact.size()) - 3 * scale;
    const int decimals = std::max(0, std::min(3, figures - 1) - whole);
    std::string text = exact.substr(0, whole);
    const std::string fraction = exact.substr(whole, decimals);
    // A fraction of nothing but zeros is left out together with its decimal mark.
    if (const size_t last = fraction.find_last_not_of('0'); last != std::string::npos)
        text += CurrentNumberMarks().decimal + fraction.substr(0, last + 1);
    return sign + text + GetShortScaleIndex(scale);
}

std::string UnlimitInt::NumberToString5(double number) { return Shorten(number, 5); }

double UnlimitInt::StringToNumber(std::string_view text) {
    if (text.empty()) return 0;
    const auto suffix = std::ranges::find_if(text, [](unsigned char c) { return std::isalpha(c) != 0; });
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), suffix, number);
    // The number has to reach right up to the first letter, so "1.5 K" and a bare "K" both throw.
    if (error != std::errc() || end != suffix) throw std::invalid_argument(fmt::format("\"{}\" is not a number", text));
    return NumberIndexToDouble({number, ScaleOf(text.substr(suffix - text.begin()))});
}

UnlimitInt::NumberAndIndex UnlimitInt::DoubleToNumberIndex(double number) {
    NumberAndIndex result{number, 0};
    // Infinity never drops below 1000, so without the finite check this loop would not end.
    while (std::isfinite(result.number) && result.number >= 1000) {
        result.number /= 1000;
        ++result.shortscaleIndex;
    }
    return result;
}

double UnlimitInt::NumberIndexToDouble(NumberAndIndex pair) {
    return pair.number * std::pow(1000.0, pair.shortscaleIndex);
}

}  // namespace bf
