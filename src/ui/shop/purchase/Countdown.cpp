/*
 * Splits a time into three texts for a localized label, or puts dashes in their places.
 */
#include "ui/shop/purchase/Countdown.h"

#include "core/localization/LocalizedTMP.h"
#include "support/text/NumberFormat.h"

namespace bf {

void ShowCountdown(Ref<LocalizedTMP> label, TimeSpan remaining, const std::string& key, int hourDigits) {
    const TimeSpan left = std::max(remaining, TimeSpan::Zero());
    // 1 day, 2 hours, 3 minutes and 4 seconds give "26", "03" and "04"; with three hour digits,
    // "026".
    label->Localize(key, fmt::format("{:0{}}", left.Days() * 24 + left.Hours(), hourDigits),
                    FormatTwoDigits(left.Minutes()), FormatTwoDigits(left.Seconds()));
}

void ShowBlankCountdown(Ref<LocalizedTMP> label, const std::string& key) { label->Localize(key, "--", "--", "--"); }

}  // namespace bf
