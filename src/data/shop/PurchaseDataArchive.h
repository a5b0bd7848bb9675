#pragma once

#include <map>
#include <optional>
#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "data/DataArchive.h"
#include "data/time/TimedTurn.h"
#include "engine/time/Routine.h"
#include "support/collections/OrderedMap.h"
#include "support/event/Event.h"
#include "support/record/Fields.h"
#include "support/time/DateTime.h"

namespace bf {

/// What the player has bought, and the packages and unit offers on sale. It records a purchase that has already been
/// paid, grants its items, resets daily, weekly and timed products, and gives the shop's countdowns their time left
/// once a second.
class PurchaseDataArchive : public DataArchive<PurchaseDataArchive> {
public:
    static constexpr const char* dbkey_purchase = "purchase";
    static constexpr const char* dbkey_package = "packages";
    static constexpr const char* dbkey_upgrade_package = "upgrade_packages";

    /// One product, live and stored. All times are UTC; the smallest date-time means not set.
    struct ProductDict {
        Enums::ProductType product_type = Enums::ProductType::None;
        DateTime reset_date;
        DateTime purchase_date;
        DateTime last_reward_date;   ///< The day on which the daily reward of a running product was last taken.
        DateTime purchase_end_date;  ///< The end of the running period.
        DateTime purchase_expire_date;
        int curr_buy_cnt = 0;  ///< Purchases since the last reset; above 0 means owned.
        BF_FIELDS(product_type, reset_date, purchase_date, last_reward_date, purchase_end_date, purchase_expire_date,
                  curr_buy_cnt)

        /// Records a purchase, starts the product's running period and grants its items.
        void BuyPackage();
        /// Only counts the purchase, for unit offers that grant their items themselves.
        void BuyPackage(int dailyUnitId);
        /// Hands the product over until `endDate` without counting a paid purchase.
        void BuyPackage(DateTime endDate);
        /// Counts a package's free product as taken; grants nothing.
        void GetFreeProduct();
        /// Makes a daily, weekly or resettable product unowned; others stay as they are.
        void ResetPackage();
        void UpdateLastRewardTime();
        void ResetPurchaseCount();
    };

    /// The record "purchase". Only the products and the count are read; the rest keeps the stored shape.
    struct ResponsePurchaseData {
        std::vector<ProductDict> product_data;
        std::vector<ProductDict> chapter_package_data;
        DateTime free_gold_ads_reset_date;
        int purchase_cnt = 0;
        int daily_unit_id = 0;
        int previous_daily_unit_id = 0;
        bool is_first_daily_unit = true;
        int winter_levelup_unit_id = 0;
        DateTime winter_levelup_unit_expired_time;
        BF_FIELDS(product_data, chapter_package_data, free_gold_ads_reset_date, purchase_cnt, daily_unit_id,
                  previous_daily_unit_id, is_first_daily_unit, winter_levelup_unit_id, winter_levelup_unit_expired_time)
    };

    /// A package of several products that are bought in order.
    struct PackageData {
        Enums::PackageType package_type = Enums::PackageType::None;
        bool is_showed = false;  ///< Put on sale.
        DateTime expired_time;
        /// Raised every second with the time left.
        Event<TimeSpan> OnTimeChangeExpired;

        bool IsAllProductPurchased() const;
        /// The first product not yet taken that follows a bought paid one, or None.
        Enums::ProductType NotReceivedFreeProduct() const;
        bool IsExpired() const;
    };

    struct ResponsePackageData {
        int package_id = 0;
        bool is_showed = false;
        DateTime expired_time;
        BF_FIELDS(package_id, is_showed, expired_time)
    };

    /// A time-limited level-up or promotion offer for one unit.
    struct UpgradePackageData {
        Enums::ProductType product_type = Enums::ProductType::None;
        DateTime expired_time;
        bool is_noti = false;  ///< Not yet looked at.

        void SetOffNoti();
    };

    struct ResponseUpgradePackageData {
        int product_id = 0;
        DateTime expired_time;
        bool is_noti = false;
        BF_FIELDS(product_id, expired_time, is_noti)
    };

    /// Every product of the catalogue, and any other that the record holds.
    OrderedMap<Enums::ProductType, ProductDict> PurchaseDict;
    OrderedMap<Enums::PackageType, PackageData> PackageDict;
    /// Every offer ever opened: expired and bought ones stay, so that none opens twice.
    OrderedMap<Enums::ProductType, UpgradePackageData> UpgradePackageDict;
    /// Purchases of paid products.
    int TotalPurchaseCount = 0;

    /// Raised when an offer opens or ends.
    Event<> OnUpgradePackageChanged;

    // Raised once a second, in this order. The time left of a product that is not owned is negative.
    Event<TimeSpan> OnTimeChangeVip;
    Event<TimeSpan> OnTimeChangeRewardNoAds5D;
    Event<TimeSpan> OnTimeChangeFreeProduct;
    Event<const std::vector<Enums::PackageType>&> OnActivePackageCount;
    Event<TimeSpan> OnTimePackageMinRemainTime;
    Event<Enums::PackageType> OnActiveMinTimePackage;
    Event<TimeSpan> OnTimeCountingTomorrow;
    Event<TimeSpan> OnTimeCountingNextWeek;
    Event<Enums::ProductType, TimeSpan> OnUpgradePackageRemainTime;
    Event<> OnTimeChangeOneSecond;

    void SetData(const std::optional<ResponsePurchaseData>& purchase, const std::vector<ResponsePackageData>& packages,
                 const std::vector<ResponseUpgradePackageData>& upgradePackages);
    ResponsePurchaseData GetResponsePurchaseData() const;
    std::vector<ResponsePackageData> GetResponsePackageData() const;
    std::vector<ResponseUpgradePackageData> GetResponseUpgradePackageData() const;
    /// Looks again at the day's and the week's offers and arms their next turns anew: after a clock set back, their
    /// timers wait for times that it will not reach for a while. What runs to an end (a membership, a unit's offer)
    /// ends within its own span from now.
    void TurnAgain();

    /// What buying the product now would grant.
    static RewardList ContentsOf(Enums::ProductType product);
    /// False for a product without an entry.
    bool IsPurchased(Enums::ProductType product) const;
    /// Whether the purchases of the product and of those it displaces have reached its limit.
    bool IsMaxPurchased(Enums::ProductType product) const;
    bool IsDay3PackagePurchased() const;
    int PurchasedChapterPassCount() const;
    /// The highest finished chapter, up to 8, whose package is not owned; 0 when there is none.
    int GetHighestChapterPackage() const;
    bool IsPurchasableChapterPackage() const;
    /// The unowned packages of the heroes that are still locked.
    std::vector<Enums::ProductType> PurchasableHeroPackage() const;
    static Enums::ProductType GetHeroPackageProductType(Enums::HeroType hero);
    /// A chapter's product in a series such as the chapter passes. Chapters beyond the series share the first one's.
    static Enums::ProductType ProductOfChapter(Enums::ProductType ofFirstChapter, int chapter);
    static Enums::ProductType GetChapterPackageProductType(int chapter);

    /// Opens the unit's next offer if its card has reached the level for it.
    void AddUpgradePackage(bool isUnitUnlock, int unitId);
    /// Opens an offer unless it was ever opened before.
    void AddUpgradePackage(Enums::ProductType product);
    /// The unit's first offer that is neither expired nor bought, or None.
    Enums::ProductType GetUnitUpgradePackage(int unitId) const;
    /// True also for an offer that never opened.
    bool IsUpgradePackageExpired(Enums::ProductType product) const;
    /// On sale now: neither over nor bought, and of a product that the catalogue lists.
    bool IsOfferOpen(Enums::ProductType product) const;

private:
    void LoadProducts(const ResponsePurchaseData& purchase);
    void LoadPackages(const std::vector<ResponsePackageData>& rows);
    void LoadOffers(const std::vector<ResponseUpgradePackageData>& rows);

    /// A purchase dated after now was made while the clock ran ahead, and was put right since: it counts as made now,
    /// so that what follows from it (the week it is counted in, a package's later days) comes in its own time.
    void HoldBackPurchaseDates();
    void ResetDailyPackage();
    void ResetWeeklyPackage();
    void ResetResettablePackage();
    void ScheduleExpiry(const ProductDict& entry);
    /// Ends that a clock set back left further ahead than their spans are brought within them, and armed there.
    void HoldEndsWithinTheirSpans();
    void HoldOffersWithinTheirHours();

    void AnnounceOfferEnd(Enums::ProductType product, DateTime end);
    Routine CoroutineUpdatePerSecond();
    void ReportRemainingTimes();
    void ReportPackageTimes(DateTime now);

    RoutineHandle UpdatePerSecondCoroutine;
    TimedTurn dailyTurn, weeklyTurn;
    std::map<Enums::ProductType, TimedTurn> expiryTurns, offerEndTurns;
};

}  // namespace bf
