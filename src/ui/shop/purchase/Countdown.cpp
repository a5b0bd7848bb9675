#include "ui/shop/purchase/Countdown.h"

#include "core/localization/LocalizedTMP.h"
#include "support/text/NumberFormat.h"

namespace bf {

void ShowCountdown(Ref<LocalizedTMP> label, TimeSpan remaining, const std::string& key) {
    const TimeSpan left = std::max(remaining, TimeSpan::Zero());
    label->Localize(key, FormatTwoDigits(left.Days() * 24 + left.Hours()), FormatTwoDigits(left.Minutes()),
                    FormatTwoDigits(left.Seconds()));
}

void ShowBlankCountdown(Ref<LocalizedTMP> label, const std::string& key) { label->Localize(key, "--", "--", "--"); }

}  // namespace bf
