#pragma once

#include <optional>
#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/DataWithObserver.h"
#include "data/DataArchive.h"
#include "data/time/TimedTurn.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

/// The six slots of the daily shop, drawn anew at 08:00, 16:00 and 24:00 UTC, and the reroll tickets that return at UTC
/// midnight. Its timers start when the shop is first opened. The caller takes the price and commits.
class DailyShopDataArchive : public DataArchive<DailyShopDataArchive> {
public:
    static constexpr const char* dbkey = "daily_shop";
    /// The slot that is paid with an ad and can be taken several times.
    static constexpr int DailyShopAdsSlotIndex = 4;

    /// One slot, live and stored.
    struct DailyShop {
        int slot_idx = 0;
        int product_idx = 0;  ///< 0 until a product is drawn.
        bool is_buy = false;
        int watch_ad_count = 0;
        BF_FIELDS(slot_idx, product_idx, is_buy, watch_ad_count)
        bool operator==(const DailyShop&) const = default;

        /// What the slot sells, as an ordinary reward; nothing while it has no product.
        std::optional<ItemCount> Item() const;
        /// Grants the product and advances the quests, unless the slot is sold out.
        void BuyProduct();
    };

    struct ResponseDailyShop {
        std::vector<DailyShop> slots;
        DateTime next_daily_shop_refresh_at;
        DateTime last_daily_shop_ticket_refresh_at;
        int ads_ticket = 0;
        int gold_ticket = 0;
        bool first_daily_shop_product = false;
        BF_FIELDS(slots, next_daily_shop_refresh_at, last_daily_shop_ticket_refresh_at, ads_ticket, gold_ticket,
                  first_daily_shop_product)
    };

    /// By slot number, from 1.
    OrderedMap<int, DailyShop> DailyShopDict;
    DateTime NextDailyShopRefreshAt;
    DateTime LastDailyShopTicketRefreshAt;
    DataWithObserver<int> AdsTicket;
    DataWithObserver<int> GoldTicket;
    /// Whether the timers run; the shop starts them while this is false.
    bool isDailyShopInitialized = false;

    void SetData(const std::optional<ResponseDailyShop>& record);
    ResponseDailyShop GetResponsedata() const;

    /// Rerolls the slots if their time has come, starts the slot timer and answers whether it rerolled. The caller
    /// saves that draw; the timer's own turns save theirs.
    bool RefreshDailyShop_Slot();
    /// Refills the tickets on a new day, starts the ticket timer and answers whether it refilled.
    bool RefreshDailyShop_Ticket();
    /// Once the timers run, looks at both again and starts them anew: after a clock set back, they wait for times that
    /// it will not reach for a while.
    void TurnAgain();
    /// Rerolls every slot.
    void RefreshSlot();
    /// Rerolls each slot that is empty or, unbought, offers pieces of something already unlocked, and saves what it
    /// drew.
    void CheckSlotData();

private:
    /// The next of the hours on which the slots turn.
    static DateTime NextRoll();
    void RefreshTicket();

    TimedTurn slotTurn, ticketTurn;
};

}  // namespace bf
