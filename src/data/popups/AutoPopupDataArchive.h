#pragma once

#include <optional>
#include <vector>

#include "core/Enums.h"
#include "data/DataArchive.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

/// Decides which popups the lobby opens by itself after a launch or a battle. Each group of the popup table gives at
/// most one, whose conditions hold and whose cool-down is over; after defeats the groups take turns to go first.
class AutoPopupDataArchive : public DataArchive<AutoPopupDataArchive> {
public:
    static constexpr const char* dbkey = "auto_popup";

    /// The record: for each kind the time from which it may open again.
    struct ResponseAutoPopup {
        DateTime last_login_time;
        DateTime attendance;
        DateTime interstitial_noads;
        DateTime destroyer_package;
        DateTime starter_package;
        DateTime three_days_package;
        DateTime chapter_package;
        DateTime unit_upgrade_package;
        DateTime daily_unit_package;
        DateTime hero_upgrade_package;
        DateTime unit_unlock;
        DateTime review;
        DateTime hero_package;
        DateTime promotion_package;
        DateTime dragon_package;
        DateTime epic_roulette;
        int current_popup_group_defeat = 0;
        int interstitial_noads_popup_count_after_interstitial_ad = 0;
        BF_FIELDS(last_login_time, attendance, interstitial_noads, destroyer_package, starter_package,
                  three_days_package, chapter_package, unit_upgrade_package, daily_unit_package, hero_upgrade_package,
                  unit_unlock, review, hero_package, promotion_package, dragon_package, epic_roulette,
                  current_popup_group_defeat, interstitial_noads_popup_count_after_interstitial_ad)
    };

    /// The earliest time at which each kind may open again.
    OrderedMap<Enums::AutoPopup, DateTime> AutoPopupDict;
    /// When the lobby last asked.
    DateTime LastLoginTime;
    /// Chooses the sale variant of the no-ads offer.
    int interstitialNoAdsPopupCountAfterInterstitialAd = 0;

    void SetData(const std::optional<ResponseAutoPopup>& record);
    ResponseAutoPopup GetResponseData() const;

    /// The kinds to show now, in order; their cool-downs start with this call.
    std::vector<Enums::AutoPopup> GetOpenablePopupList(Enums::AutoPopupPlace place);
    /// Counts a no-ads offer shown after an interstitial ad, up to the count at which it goes on sale.
    void AddInterstitialNoAdsPopupCount();

private:
    void SetGroupList();
    void SetPopupGroup_Defeat();
    std::optional<Enums::AutoPopup> TakePopup(int group, Enums::AutoPopupPlace place);

    std::vector<int> groupNumberList;
    std::vector<int> groupNumberList_defeat;  ///< Rotated so that the current group is first.
    int currentPopupGroup_defeat = 0;
};

}  // namespace bf
