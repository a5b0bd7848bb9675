#include "ui/shop/purchase/Countdown.h"

#include <fmt/core.h>

#include "core/localization/LocalizedTMP.h"

namespace bf {

void ShowCountdown(Ref<LocalizedTMP> label, TimeSpan remaining, const std::string& key) {
    const TimeSpan left = std::max(remaining, TimeSpan::Zero());
    const auto twoDigits = [](int number) { return fmt::format("{:02}", number); };
    label->Localize(key, twoDigits(left.Days() * 24 + left.Hours()), twoDigits(left.Minutes()),
                    twoDigits(left.Seconds()));
}

}  // namespace bf
