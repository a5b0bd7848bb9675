/*
 * Keeps one entry per product and turns clock time into ownership: a count above zero means owned,
 * and a reset brings it back to zero. SetData comes first; it fills the entries, pulls back dates
 * that lie in the future, resets what has run out and arms the timers. From then on the daily and
 * weekly resets arm themselves again, while a purchase with a running period arms its own expiry.
 * The entries' methods reach the archive through Instance() for the paid total and the timers, and
 * mark the records for saving. The queries about limits, chapters and heroes derive their answers
 * from the counts and the player's progress.
 */
#include "data/shop/PurchaseDataArchive.h"

#include <fmt/core.h>
#include <algorithm>

#include "config/battle/BattleConfig.h"
#include "config/rewards/ItemConfig.h"
#include "config/shop/PurchaseConfig.h"
#include "core/Constants.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/time/Calendar.h"
#include "services/publisher/Tessaline.h"
#include "support/collections/Lists.h"
#include "support/math/Counts.h"
#include "ui/shop/energy/EnergyRefillUIController.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

using Enums::HeroType;
using Enums::ProductType;
using Enums::PurchaseType;

// The chapter series in ProductType run from chapter 1 to this one. ProductOfChapter adds the
// chapter to the first product's value, so the members of a series must stay consecutive.
constexpr int kChaptersWithProducts = 8;
// A chapter counts as finished, and its package comes on offer, once this stage is cleared on
// Normal.
constexpr int kChapterPackageStage = 20;

struct HeroPackage {
    HeroType hero;
    ProductType product;
};

// The pairs are written out because a product cannot be derived from its hero's name.
// PurchasableHeroPackage returns its products in this order.
constexpr HeroPackage kHeroPackages[] = {
    {HeroType::Hero_Wizard, ProductType::Hero_Package_Zair_B},
    {HeroType::Hero_Seraph, ProductType::Hero_Package_Seraph_B},
    {HeroType::Hero_Archer, ProductType::Hero_Package_Sylph_B},
    {HeroType::Hero_Whirlwind, ProductType::Hero_Package_Brita_B},
    {HeroType::Hero_Kreek, ProductType::Hero_Package_Kreek_B},
};

// The unit offers are stored under a third key, which is not marked here; MarkOffersDirty does
// that.
void MarkDirty() {
    BFNetworkManager::PrepareForSave({PurchaseDataArchive::dbkey_purchase, PurchaseDataArchive::dbkey_package});
}

/// False for a stored product that the catalogue no longer lists.
bool IsOfType(ProductType product, PurchaseType type) {
    const auto* row = PurchaseConfig::ProductDict.Find(product);
    return row && row->purchase_type == type;
}

/// Whether the product is owned until an end date.
bool IsRunning(const PurchaseDataArchive::ProductDict& entry) {
    // The count alone is not enough: a product without an end date is owned too, and its unset
    // end, the smallest date-time, would look long past to ResetResettablePackage.
    return entry.curr_buy_cnt > 0 && entry.purchase_end_date != DateTime::Min() &&
           IsOfType(entry.product_type, PurchaseType::Resettable);
}

/// How long the product runs once bought, if it has a running period.
std::optional<TimeSpan> RunningPeriod(ProductType product) {
    switch (product) {
        case ProductType::No_Ads:
        case ProductType::Speed: return BFR::Constants::NoAds_Days;
        case ProductType::Monthly_Vip: return BFR::Constants::VIP_Days;
        case ProductType::Reward_NoAds_5d: return BFR::Constants::Reward_No_Ads_Days;
        default: return std::nullopt;
    }
}

/// An end that a clock running ahead set beyond the product's own period from now is brought within it.
DateTime WithinRunningPeriod(ProductType product, DateTime end) {
    const auto period = RunningPeriod(product);
    // With a period of 30 days, say, an end 40 days away becomes 30 days from now, while one 10
    // days away stays. A product without a period keeps whatever end it has.
    return period ? calendar::EndWithin(end, *period) : end;
}

void GrantVipTickets() {
    for (auto& [dungeon, record] : DungeonDataArchive::Instance()->DungeonDict) {
        if (dungeon != Enums::Dungeon::Raid) record.AddFreeTicket(1, "vip_reward");
    }
}

/// The gold for an ad grows with the player's progress.
ItemCount AdGold() {
    const Stage best = StageDataArchive::Instance()->GetBestStage(Enums::StageDifficulty::Normal);
    return {Enums::ItemIndex::Gold, BattleConfig::GetStage(best).gold_ads_reward};
}

void GrantItems(ProductType product, const RewardList& items) {
    const std::string source = fmt::format("purchase_<{}>", EnumName(product));
    for (const auto& item : items) ItemConfig::ReceiveReward(item, source);
}

int CountOwned(const PurchaseDataArchive& archive, ProductType first, ProductType last) {
    int owned = 0;
    // Walks the enum values from first to last, both included. A product bought several times adds
    // 1, and a value without an entry adds 0.
    for (int product = ToInt(first); product <= ToInt(last); ++product)
        owned += archive.IsPurchased(ProductType(product));
    return owned;
}

/// The finished chapters whose package is not owned.
std::vector<int> ChaptersOnOffer(const PurchaseDataArchive& archive) {
    const auto stages = StageDataArchive::Instance();
    std::vector<int> chapters = stages->StageDict.Keys();
    // A chapter above 8 is checked against the first chapter's package, because
    // GetChapterPackageProductType falls back to it. Such a chapter is therefore on offer only
    // while that package is not owned.
    std::erase_if(chapters, [&](int chapter) {
        return !stages->IsStageClear(Enums::StageDifficulty::Normal, chapter, kChapterPackageStage) ||
               archive.IsPurchased(archive.GetChapterPackageProductType(chapter));
    });
    return chapters;
}

}  // namespace

// Expects a product that the catalogue lists. The total counts paid products only, so one taken
// for an ad or for free raises just its own count.
void PurchaseDataArchive::ProductDict::BuyPackage() {
    const bool isPaid = PurchaseConfig::ProductDict.at(product_type).pay_type == Enums::PayType::Paid;
    ++curr_buy_cnt;
    if (isPaid) ++Instance()->TotalPurchaseCount;
    purchase_date = calendar::Now();
    if (const auto period = RunningPeriod(product_type)) {
        // The end is counted from this purchase, not from an earlier end. Count and end must both
        // be set before ScheduleExpiry, which ignores an entry that is not yet running.
        purchase_end_date = purchase_date + *period;
        Instance()->ScheduleExpiry(*this);
    }
    if (product_type == ProductType::Monthly_Vip) GrantVipTickets();
    GrantItems(product_type, ContentsOf(product_type));
    if (product_type == ProductType::Permanent_NoAds) Tessaline::enablePremium();
    MarkDirty();
}

void PurchaseDataArchive::ProductDict::BuyPackage(int) { GetFreeProduct(); }

// Unlike the plain purchase, this leaves TotalPurchaseCount alone. For a product with a running
// period, endDate should lie within that period from now, since LoadProducts and TurnAgain shorten
// a later one.
void PurchaseDataArchive::ProductDict::BuyPackage(DateTime endDate) {
    ++curr_buy_cnt;
    purchase_date = calendar::Now();
    purchase_end_date = endDate;
    Instance()->ScheduleExpiry(*this);
    // A membership carried over from a retired product: its items first, then the dungeon tickets.
    GrantItems(product_type, PurchaseConfig::ProductDict.at(product_type).items);
    if (product_type == ProductType::Monthly_Vip) GrantVipTickets();
    MarkDirty();
}

// The raised count makes IsPurchased true, so PackageData::NotReceivedFreeProduct no longer
// returns this product. The purchase date is not touched.
void PurchaseDataArchive::ProductDict::GetFreeProduct() {
    ++curr_buy_cnt;
    MarkDirty();
}

void PurchaseDataArchive::ProductDict::ResetPackage() {
    if (!IsOfType(product_type, PurchaseType::Daily) && !IsOfType(product_type, PurchaseType::Weekly) &&
        !IsOfType(product_type, PurchaseType::Resettable)) {
        return;
    }
    // ResetDailyPackage compares this date with today, so setting it keeps the product from being
    // reset again the same day.
    reset_date = calendar::Today();
    // Clearing the end stops IsRunning from matching. Clearing the reward day keeps the next
    // running period from inheriting the last reward of this one.
    purchase_date = last_reward_date = purchase_end_date = DateTime::Min();
    ResetPurchaseCount();
}

void PurchaseDataArchive::ProductDict::UpdateLastRewardTime() {
    last_reward_date = calendar::Today();
    MarkDirty();
}

void PurchaseDataArchive::ProductDict::ResetPurchaseCount() {
    curr_buy_cnt = 0;
    MarkDirty();
}

// The order matters. Purchase dates are held back before the weekly reset reads them, and products
// that have run out are reset before the expiry timers are armed, so only those still running get
// one. The old routine is stopped first, or a second load would leave two of them reporting each
// second.
void PurchaseDataArchive::SetData(const std::optional<ResponsePurchaseData>& purchase,
                                  const std::vector<ResponsePackageData>& packages,
                                  const std::vector<ResponseUpgradePackageData>& upgradePackages) {
    LoadProducts(purchase.value_or(ResponsePurchaseData{}));
    LoadPackages(packages);
    LoadOffers(upgradePackages);
    UpdatePerSecondCoroutine.Stop();
    UpdatePerSecondCoroutine = StartRoutine(CoroutineUpdatePerSecond());
    HoldBackPurchaseDates();
    ResetDailyPackage();
    ResetWeeklyPackage();
    ResetResettablePackage();
    for (const auto& [product, entry] : PurchaseDict) ScheduleExpiry(entry);
    if (IsPurchased(ProductType::Permanent_NoAds)) Tessaline::enablePremium();
}

void PurchaseDataArchive::LoadProducts(const ResponsePurchaseData& purchase) {
    PurchaseDict.clear();
    const DateTime today = calendar::Today();
    // Each listed product gets an entry even if it was never stored. Its reset date is today, so
    // ResetDailyPackage does not take a new daily product for one that has just turned.
    for (const auto& [product, row] : PurchaseConfig::ProductDict) {
        PurchaseDict[product].product_type = product;
        PurchaseDict[product].reset_date = today;
    }
    for (const ProductDict& stored : purchase.product_data) {
        // A stored row replaces the fresh entry. A product that the catalogue no longer lists gets
        // an entry here too, and so is written back at the next save.
        ProductDict& entry = PurchaseDict[stored.product_type] = stored;
        entry.curr_buy_cnt = StoredCount(entry.curr_buy_cnt);
        entry.purchase_end_date = WithinRunningPeriod(entry.product_type, entry.purchase_end_date);
        calendar::HoldBack(entry.last_reward_date, today);
    }
    TotalPurchaseCount = purchase.purchase_cnt;
}

// Fields that are not set here go out with their defaults, whatever the loaded record held.
PurchaseDataArchive::ResponsePurchaseData PurchaseDataArchive::GetResponsePurchaseData() const {
    ResponsePurchaseData record;
    record.product_data = PurchaseDict.Values();
    record.purchase_cnt = TotalPurchaseCount;
    return record;
}

// Purchase dates come first, because ResetWeeklyPackage would take a purchase dated next week for
// one from another week and reset it.
void PurchaseDataArchive::TurnAgain() {
    HoldBackPurchaseDates();
    HoldEndsWithinTheirSpans();
    ResetDailyPackage();
    ResetWeeklyPackage();
}

void PurchaseDataArchive::HoldBackPurchaseDates() {
    const DateTime now = calendar::Now();
    for (auto& [product, entry] : PurchaseDict) {
        if (calendar::HoldBack(entry.purchase_date, now)) MarkDirty();
    }
}

void PurchaseDataArchive::HoldEndsWithinTheirSpans() {
    for (auto& [product, entry] : PurchaseDict) {
        if (!calendar::HoldBack(entry.purchase_end_date, WithinRunningPeriod(product, entry.purchase_end_date)))
            continue;
        // The timer still waits for the old, later end, so it has to be armed again for the new
        // one.
        ScheduleExpiry(entry);
        MarkDirty();
    }
    HoldOffersWithinTheirHours();
}

void PurchaseDataArchive::ResetDailyPackage() {
    const DateTime today = calendar::Today();
    bool isTurned = false;
    for (auto& [product, entry] : PurchaseDict) {
        if (!IsOfType(product, PurchaseType::Daily)) continue;
        // A reset date ahead of today becomes today, so the next check skips the product: what was
        // bought stays counted until the coming midnight instead of being reset at once.
        if (calendar::HoldBack(entry.reset_date, today)) MarkDirty();
        if (entry.reset_date.Date() == today) continue;
        entry.ResetPackage();
        isTurned = true;
    }
    if (isTurned) {
        ShopUIController::RefreshIfOpen();
        if (const auto energy = EnergyRefillUIController::Instance(); energy && energy->IsOpen()) energy->RefreshUI();
    }
    // Armed even when nothing was reset, as this call is what keeps the daily chain going.
    dailyTurn.Arm(this, today.AddDays(1), [this] { ResetDailyPackage(); });
}

void PurchaseDataArchive::ResetWeeklyPackage() {
    const DateTime now = calendar::Now();
    const DateTime monday = calendar::StartOfWeek(now, DayOfWeek::Monday);
    bool isTurned = false;
    for (auto& [product, entry] : PurchaseDict) {
        // Products that were not bought have nothing to reset, and skipping them avoids a needless
        // refresh of the shop.
        if (!IsOfType(product, PurchaseType::Weekly) || entry.curr_buy_cnt == 0) continue;
        // Here the purchase date decides, not the reset date. A purchase made on Sunday belongs to
        // the week of the Monday before, so it is reset a day later; one made on Monday lasts
        // until the next Monday.
        if (calendar::StartOfWeek(entry.purchase_date, DayOfWeek::Monday) == monday) continue;
        entry.ResetPackage();
        isTurned = true;
    }
    if (isTurned) ShopUIController::RefreshIfOpen();
    weeklyTurn.Arm(this, monday.AddDays(7), [this] { ResetWeeklyPackage(); });
}

void PurchaseDataArchive::ResetResettablePackage() {
    for (auto& [product, entry] : PurchaseDict) {
        // An end equal to now already counts as over, so a timer that fires exactly at the end
        // does reset its product.
        if (!IsRunning(entry) || entry.purchase_end_date > calendar::Now()) continue;
        entry.ResetPackage();
        // Temporary no-ads that was won meanwhile starts only now.
        if (product == ProductType::Permanent_NoAds && PlayerDataArchive::Instance()->IsTemporaryNoAds) {
            PlayerDataArchive::Instance()->SetTemporaryNoAds();
        }
    }
}

void PurchaseDataArchive::ScheduleExpiry(const ProductDict& entry) {
    if (!IsRunning(entry)) return;
    // One timer per product. The callback names no product, since ResetResettablePackage checks
    // all entries against the clock.
    expiryTurns[entry.product_type].Arm(this, entry.purchase_end_date, [this] { ResetResettablePackage(); });
}

bool PurchaseDataArchive::IsPurchased(ProductType product) const {
    const ProductDict* entry = PurchaseDict.Find(product);
    return entry && entry->curr_buy_cnt > 0;
}

RewardList PurchaseDataArchive::ContentsOf(ProductType product) {
    // The ad's gold is worked out at each call, so an amount shown earlier can differ from the one
    // granted if the player has reached a better stage in between.
    return product == ProductType::Gold_Ads ? RewardList{AdGold()} : PurchaseConfig::ProductDict.at(product).items;
}

bool PurchaseDataArchive::IsMaxPurchased(ProductType product) const {
    const auto* asked = PurchaseConfig::ProductDict.Find(product);
    if (!asked) return true;
    int bought = 0;
    std::vector<ProductType> counted;  // Ends a chain that loops.
    // Follows displace_id from product to product and adds up their purchases. If a product with a
    // limit of 1 displaces one that was bought once, the sum is 0 + 1 and the limit is reached.
    for (const auto* row = asked; row && !Contains(counted, row->purchase_item);
         row = PurchaseConfig::ProductDict.Find(row->displace_id)) {
        counted.push_back(row->purchase_item);
        bought += PurchaseDict.ValueOr(row->purchase_item).curr_buy_cnt;
    }
    return bought >= asked->purchase_max;
}

bool PurchaseDataArchive::IsDay3PackagePurchased() const {
    constexpr ProductType first = ProductType::New_Day3_Package_1_d1, last = ProductType::New_Day3_Package_3_d3;
    return CountOwned(*this, first, last) == ToInt(last) - ToInt(first) + 1;
}

int PurchaseDataArchive::PurchasedChapterPassCount() const {
    const bool isNew = PlayerDataArchive::Instance()->IsNewChapterPass;
    // The pass for all chapters counts as all 8. IsNewChapterPass picks the series, and passes of
    // the other series are not counted.
    if (IsPurchased(isNew ? ProductType::All_Chapter_Pass_C : ProductType::All_Chapter_Pass))
        return kChaptersWithProducts;
    return isNew ? CountOwned(*this, ProductType::Chapter_Pass_1_C, ProductType::Chapter_Pass_8_C)
                 : CountOwned(*this, ProductType::Chapter_Pass_1, ProductType::Chapter_Pass_8);
}

ProductType PurchaseDataArchive::ProductOfChapter(ProductType ofFirstChapter, int chapter) {
    const bool hasOwn = chapter >= 1 && chapter <= kChaptersWithProducts;
    // Chapter 3 gives the first product's value plus 2; chapters 0 and 9 both give the first
    // product itself.
    return hasOwn ? ProductType(ToInt(ofFirstChapter) + chapter - 1) : ofFirstChapter;
}

ProductType PurchaseDataArchive::GetChapterPackageProductType(int chapter) {
    return ProductOfChapter(ProductType::Chapter_Package_1_B, chapter);
}

int PurchaseDataArchive::GetHighestChapterPackage() const {
    int highest = 0;
    for (int chapter : ChaptersOnOffer(*this)) {
        // Chapters above 8 have no package of their own and would otherwise win as the highest.
        if (chapter <= kChaptersWithProducts) highest = std::max(highest, chapter);
    }
    return highest;
}

bool PurchaseDataArchive::IsPurchasableChapterPackage() const { return !ChaptersOnOffer(*this).empty(); }

std::vector<ProductType> PurchaseDataArchive::PurchasableHeroPackage() const {
    std::vector<ProductType> products;
    for (const auto& [hero, product] : kHeroPackages) {
        if (!IsPurchased(product) && !HeroDataArchive::Instance()->IsUnlocked(hero)) products.push_back(product);
    }
    return products;
}

ProductType PurchaseDataArchive::GetHeroPackageProductType(HeroType hero) {
    const HeroPackage* package = FindIf(kHeroPackages, [&](const HeroPackage& row) { return row.hero == hero; });
    // A hero without a package also gets Hero_Package_Zair_B, so the answer alone does not tell
    // whether the hero has one.
    return package ? package->product : ProductType::Hero_Package_Zair_B;
}

}  // namespace bf
