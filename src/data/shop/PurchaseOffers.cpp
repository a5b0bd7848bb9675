// The half of the purchase archive that deals with packages, unit offers and the shop's countdowns.
#include "data/shop/PurchaseDataArchive.h"

#include <algorithm>

#include "battle/flow/GameManager.h"
#include "config/shop/PurchaseConfig.h"
#include "config/shop/PurchasePackageConfig.h"
#include "config/units/PromotionConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/time/Calendar.h"

namespace bf {
namespace {

using Enums::PackageType;
using Enums::ProductType;

/// The offers of one unit, in the order in which they open; all None for a unit without offers.
struct UnitOffers {
    // The flag chooses between the first and the second offer of each kind.
    explicit UnitOffers(int unitId)
        : levelUp1(BFR::Constants::GetLevelUpPackage(unitId, true)),
          promotion1(BFR::Constants::GetPromotionPackage(unitId, true)),
          levelUp2(BFR::Constants::GetLevelUpPackage(unitId, false)),
          promotion2(BFR::Constants::GetPromotionPackage(unitId, false)) {}

    ProductType levelUp1, promotion1, levelUp2, promotion2;
};

void MarkOffersDirty() { BFNetworkManager::PrepareForSave(PurchaseDataArchive::dbkey_upgrade_package); }

/// A package's products, each in the variant that is on sale to this player.
std::vector<ProductType> ProductsOf(PackageType package) {
    // Works on a copy, so putting in the player's variants leaves the catalogue's list unchanged.
    std::vector<ProductType> products = PurchasePackageConfig::PackageDict.at(package).purchase_ids;
    for (ProductType& product : products) product = BFR::Constants::GetDiscountProduct(product);
    return products;
}

/// An end that a clock running ahead set beyond the offer's own hours from now is brought within them. An offer of a
/// product that the catalogue no longer lists keeps its end.
DateTime WithinOfferHours(ProductType product, DateTime end) {
    const auto* config = PurchaseConfig::ProductDict.Find(product);
    // With a limit of 24 hours, an end 30 hours away becomes 24 hours from now, and one 5 hours
    // away stays.
    return config ? calendar::EndWithin(end, TimeSpan::FromHours(config->time_limit)) : end;
}

bool IsAtPromotionLevel(int unitId, int cardLevel, int promotion) {
    const auto* step = PromotionConfig::PromotionDict.at(UnitConfig::UnitDict.at(unitId).unit_tier).Find(promotion);
    // The level must match exactly. A card already past the needed level does not qualify, and
    // neither does a promotion that the unit's tier does not have.
    return step && step->need_level == cardLevel;
}

}  // namespace

bool PurchaseDataArchive::PackageData::IsAllProductPurchased() const {
    // A package without products counts as fully bought, so ReportPackageTimes does not list it as
    // on sale.
    return std::ranges::all_of(ProductsOf(package_type),
                               [](ProductType product) { return Instance()->IsPurchased(product); });
}

ProductType PurchaseDataArchive::PackageData::NotReceivedFreeProduct() const {
    bool followsPaidPurchase = false;
    for (ProductType product : ProductsOf(package_type)) {
        const bool isOwned = Instance()->IsPurchased(product);
        if (followsPaidPurchase && !isOwned) return product;
        // Only the product directly before counts. With a paid product followed by a free one,
        // buying the first sets the flag and the free one is returned; once that is taken too, the
        // flag falls and whatever comes next is not returned on its account.
        followsPaidPurchase = isOwned && PurchaseConfig::ProductDict.at(product).pay_type == Enums::PayType::Paid;
    }
    return ProductType::None;
}

// A package that was never put on sale does not count as expired. At the exact end it is still
// running, which agrees with ReportPackageTimes, where a remaining time of zero is still on sale.
bool PurchaseDataArchive::PackageData::IsExpired() const { return is_showed && expired_time < calendar::Now(); }

void PurchaseDataArchive::UpgradePackageData::SetOffNoti() {
    is_noti = false;
    MarkOffersDirty();
}

void PurchaseDataArchive::LoadPackages(const std::vector<ResponsePackageData>& rows) {
    PackageDict.clear();
    for (const auto& [type, row] : PurchasePackageConfig::PackageDict) PackageDict[type].package_type = type;
    for (const ResponsePackageData& row : rows) {
        PackageData* package = PackageDict.Find(PackageType(row.package_id));
        // Rows of packages that the catalogue no longer lists are dropped, and so are missing from
        // the next save. Offers are treated differently: LoadOffers keeps them.
        if (!package) continue;
        package->is_showed = row.is_showed;
        package->expired_time = row.expired_time;
    }
}

void PurchaseDataArchive::LoadOffers(const std::vector<ResponseUpgradePackageData>& rows) {
    UpgradePackageDict.clear();
    for (const ResponseUpgradePackageData& row : rows) {
        const auto product = ProductType(row.product_id);
        // An offer of a product that the catalogue no longer lists is kept as it was stored, so that it is never
        // made again should the product come back.
        const DateTime end = WithinOfferHours(product, row.expired_time);
        UpgradePackageDict[product] = {product, end, row.is_noti};
        // An offer that is already over stays in the dictionary to block a second opening, but
        // needs no timer.
        if (end >= calendar::Now()) AnnounceOfferEnd(product, end);
    }
}

std::vector<PurchaseDataArchive::ResponsePackageData> PurchaseDataArchive::GetResponsePackageData() const {
    std::vector<ResponsePackageData> rows;
    for (const auto& [type, package] : PackageDict)
        rows.push_back({ToInt(type), package.is_showed, package.expired_time});
    return rows;
}

std::vector<PurchaseDataArchive::ResponseUpgradePackageData> PurchaseDataArchive::GetResponseUpgradePackageData()
    const {
    std::vector<ResponseUpgradePackageData> rows;
    for (const auto& [product, offer] : UpgradePackageDict)
        rows.push_back({ToInt(product), offer.expired_time, offer.is_noti});
    return rows;
}

void PurchaseDataArchive::AddUpgradePackage(bool isUnitUnlock, int unitId) {
    const UnitOffers offers(unitId);
    const auto* card = CardDataArchive::Instance()->FindByUnit(unitId);
    // A unit without offers has None here. The card must also be known to exist before its levels
    // are read below.
    if (offers.levelUp1 == ProductType::None || !card || !UnitDataArchive::Instance()->IsUnlocked(unitId)) return;

    const int level = card->level.Value();
    const int promotion = card->promotion_level.Value();
    // The offers follow the card's progress. Unlocking at level 0 opens levelUp1; reaching the
    // level for promotion 1 opens promotion1; being promoted while still at that level opens
    // levelUp2; reaching the level for promotion 2 opens promotion2.
    if (isUnitUnlock) {
        if (level <= 0) AddUpgradePackage(offers.levelUp1);
    } else if (promotion == 0 && IsAtPromotionLevel(unitId, level, 1)) {
        // An offer that never opened counts as expired too, so only a levelUp1 whose hours are
        // still running holds promotion1 back.
        if (IsUpgradePackageExpired(offers.levelUp1)) AddUpgradePackage(offers.promotion1);
    } else if (promotion == 1 && IsAtPromotionLevel(unitId, level, 1)) {
        if (!IsPurchased(offers.promotion1)) AddUpgradePackage(offers.levelUp2);
    } else if (promotion == 1 && IsAtPromotionLevel(unitId, level, 2)) {
        if (IsUpgradePackageExpired(offers.levelUp2)) AddUpgradePackage(offers.promotion2);
    }
}

void PurchaseDataArchive::AddUpgradePackage(ProductType product) {
    const auto* row = PurchaseConfig::ProductDict.Find(product);
    // Expired and bought offers are still in the dictionary, so they stop a new opening as well.
    if (!row || UpgradePackageDict.contains(product)) return;
    const DateTime end = calendar::Now().AddHours(row->time_limit);
    // Stored before the event is raised, so that handlers asking for open offers already find this
    // one.
    UpgradePackageDict[product] = {.product_type = product, .expired_time = end, .is_noti = true};
    AnnounceOfferEnd(product, end);
    OnUpgradePackageChanged();
    if (const auto game = GameManager::Instance()) game->SetAutoPopupUpgradePackage(product);
    MarkOffersDirty();
}

void PurchaseDataArchive::AnnounceOfferEnd(ProductType product, DateTime end) {
    // The timer only tells listeners to look again. Whether an offer is over is always read from
    // its end time, so nothing in the entry changes here. There is one timer per product.
    offerEndTurns[product].Arm(this, end, [this] { OnUpgradePackageChanged(); });
}

void PurchaseDataArchive::HoldOffersWithinTheirHours() {
    for (auto& [product, offer] : UpgradePackageDict) {
        // Offers whose end already lies within their hours keep their timer. A shortened one needs
        // a new timer, as the old one waits for the later end.
        if (!calendar::HoldBack(offer.expired_time, WithinOfferHours(product, offer.expired_time))) continue;
        AnnounceOfferEnd(product, offer.expired_time);
        MarkOffersDirty();
    }
}

ProductType PurchaseDataArchive::GetUnitUpgradePackage(int unitId) const {
    const UnitOffers offers(unitId);
    // Both level-up offers come before the promotions, which is not the order in which they open.
    // If levelUp2 and promotion1 are open together, levelUp2 is returned.
    for (ProductType product : {offers.levelUp1, offers.levelUp2, offers.promotion1, offers.promotion2}) {
        if (IsOfferOpen(product)) return product;
    }
    return ProductType::None;
}

bool PurchaseDataArchive::IsUpgradePackageExpired(ProductType product) const {
    const UpgradePackageData* offer = UpgradePackageDict.Find(product);
    // An offer is over at its exact end, so listeners called by the timer at that moment already
    // find it closed.
    return !offer || offer->expired_time <= calendar::Now();
}

bool PurchaseDataArchive::IsOfferOpen(ProductType product) const {
    return !IsUpgradePackageExpired(product) && !IsPurchased(product) && PurchaseConfig::ProductDict.contains(product);
}

// Runs without end until SetData stops it through its handle. It reports before it waits, so the
// first round does not come a second late.
Routine PurchaseDataArchive::CoroutineUpdatePerSecond() {
    for (;;) {
        ReportRemainingTimes();
        co_await WaitRealSeconds(1);
    }
}

void PurchaseDataArchive::ReportRemainingTimes() {
    const DateTime now = calendar::Now();
    const auto timeLeftOf = [&](ProductType product) {
        // Without ownership the smallest date-time stands in for the end, which makes the result
        // far below zero. Ownership is checked first because at() needs an existing entry.
        return (IsPurchased(product) ? PurchaseDict.at(product).purchase_end_date : DateTime::Min()) - now;
    };
    OnTimeChangeVip(timeLeftOf(ProductType::Monthly_Vip));
    OnTimeChangeRewardNoAds5D(timeLeftOf(ProductType::Reward_NoAds_5d));
    OnTimeChangeFreeProduct(calendar::NextMidnight() - now);
    ReportPackageTimes(now);
    OnTimeCountingTomorrow(calendar::NextMidnight() - now);
    OnTimeCountingNextWeek(calendar::NextMonday() - now);
    // Over a copy, as a handler may open another offer.
    for (const UpgradePackageData& offer : UpgradePackageDict.Values()) {
        // Checked for each offer just before its event, so one that a handler bought earlier in
        // the same round is left out.
        if (IsOfferOpen(offer.product_type)) OnUpgradePackageRemainTime(offer.product_type, offer.expired_time - now);
    }
    OnTimeChangeOneSecond();
}

void PurchaseDataArchive::ReportPackageTimes(DateTime now) {
    std::vector<PackageType> onSale;
    // If nothing is on sale, listeners receive this largest time span together with
    // PackageType::None.
    TimeSpan shortest = TimeSpan::Max();
    PackageType endsFirst = PackageType::None;
    for (const auto& [type, package] : PackageDict) {
        // Sent for packages that are not on sale as well, so handlers must expect negative times.
        const TimeSpan remaining = package.expired_time - now;
        package.OnTimeChangeExpired(remaining);
        if (!package.is_showed || remaining < TimeSpan::Zero() || package.IsAllProductPurchased()) continue;
        onSale.push_back(type);
        // On a tie the earlier package in the dictionary stays. With 5, 2 and 2 hours left, the
        // second one is reported as ending first.
        if (remaining < shortest) {
            shortest = remaining;
            endsFirst = type;
        }
    }
    OnActivePackageCount(onSale);
    OnTimePackageMinRemainTime(shortest);
    OnActiveMinTimePackage(endsFirst);
}

}  // namespace bf
