#pragma once

#include <string>

#include "support/object/Ref.h"
#include "support/time/TimeSpan.h"

namespace bf {

class LocalizedTMP;

/// Writes the whole hours, days included, the minutes and the seconds left into "*", "@" and "#", the minutes and
/// seconds with two digits and the hours with at least `hourDigits`. A time that has passed reads as zero.
void ShowCountdown(Ref<LocalizedTMP> label, TimeSpan remaining, const std::string& key = "shop_product_repurchase_time",
                   int hourDigits = 2);
/// The same text with "--" in each place, for the moments before the first second's count.
void ShowBlankCountdown(Ref<LocalizedTMP> label, const std::string& key = "shop_product_repurchase_time");

}  // namespace bf
