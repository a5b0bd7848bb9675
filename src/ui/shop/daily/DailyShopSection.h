#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class DailyItem;

/// The daily shop's six slots, the time until they change, and the button that changes them at once: free for the
/// day's first ticket and for an ad with the others.
class DailyShopSection : public Component {
public:
    static DailyShopSection& Build(Node& parent);

    const std::vector<Ref<DailyItem>>& DailyItemList() const { return dailyItemList; }

    void Initialized();
    /// Does nothing until the shop has started the archive's timers.
    void RefreshUI();
    void RearmAdOffers();

private:
    void RefreshButtons();
    void RerollForFree();
    void RerollForAd();
    void Reroll();

    std::vector<Ref<DailyItem>> dailyItemList;
    Ref<Button> dailySlotRefreshButton_free;
    Ref<Button> dailySlotRefreshButton_ads;
    Ref<LocalizedTMP> dailySlotRefreshButton_ads_count_TMP;
    Ref<LocalizedTMP> dailySlotRefreshRemainTimeTMP;
};

}  // namespace bf
