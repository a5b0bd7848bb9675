/*
 * Fills one row of odds; the shorter overloads of SetRateItem all end up here.
 */
#include "ui/gacha/odds/GachaInfo_DropRateItem.h"

#include "support/text/NumberFormat.h"

namespace bf {

void GachaInfo_DropRateItem::SetRateItem(bool isJackpot, const std::string& titleKey, const Texts& searchTexts,
                                         const Texts& newTexts, const std::string& rateKey, float rate) {
    titleTMP->LocalizeByKey(titleKey, searchTexts, newTexts);
    // The callback holds copies of its values. A rate of 0.0125 reads 1.25, and for a jackpot
    // 1.2500.
    rateTMP->Localize(rateKey, [rate, isJackpot] { return FormatFixed(rate * 100, isJackpot ? 4 : 2); });
}

}  // namespace bf
