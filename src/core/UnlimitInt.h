#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bf {

/// Writes large numbers as short texts with a scale suffix ("1.23M") and reads them back.
class UnlimitInt {
public:
    /// `number` x 1000 ^ `shortscaleIndex`.
    struct NumberAndIndex {
        double number = 0;
        int shortscaleIndex = 0;
    };

    /// The suffix of a scale: "", "K", "M", "B", "Z1" to "Z23", then pairs of those ("KK").
    static std::string GetShortScaleIndex(int index);

    /// At most two decimals.
    static std::string NumberToString(double number);
    /// At most five decimals.
    static std::string NumberToString5(double number);
    /// A count in the room of `figures` digits: exact while it has no more ("1234567"), else cut to three significant
    /// digits, or one fewer than `figures` where that is less, and a scale ("12.3M", "2.14B"). The digits cut are
    /// dropped, never rounded up, so that a balance never reads more than it holds.
    static std::string CountToString(int64_t count, int figures);
    /// Reads "1.5K". Throws `std::invalid_argument` for an unknown suffix or a malformed number.
    static double StringToNumber(std::string_view text);

    static NumberAndIndex DoubleToNumberIndex(double number);
    static double NumberIndexToDouble(NumberAndIndex pair);
};

}  // namespace bf
