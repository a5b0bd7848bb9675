#pragma once

#include "core/localization/LocalizedTMP.h"

namespace bf {

/// One row of a list of odds: a title and a percentage. A rate is a fraction, shown with two decimals, or with four
/// for a jackpot.
class GachaInfo_DropRateItem : public Component {
public:
    static GachaInfo_DropRateItem& Build(Node& parent);

    void SetRateItem(const std::string& titleKey, float rate) { SetRateItem(titleKey, {}, {}, rate); }
    void SetRateItem(const std::string& titleKey, const Texts& searchTexts, const Texts& newTexts, float rate) {
        SetRateItem(false, titleKey, searchTexts, newTexts, "shop_special_pu_value_percent_text", rate);
    }
    void SetRateItem(bool isJackpot, const std::string& titleKey, const std::string& rateKey, float rate) {
        SetRateItem(isJackpot, titleKey, {}, {}, rateKey, rate);
    }
    void SetRateItem(bool isJackpot, const std::string& titleKey, const Texts& searchTexts, const Texts& newTexts,
                     const std::string& rateKey, float rate);

private:
    Ref<LocalizedTMP> titleTMP;
    Ref<LocalizedTMP> rateTMP;
};

}  // namespace bf
