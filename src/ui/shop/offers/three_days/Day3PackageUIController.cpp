/*
 * Runs the three-day packages: it picks the package each tier offers, shows the chosen one and
 * pays out its days. Dates and ownership come from the purchase records, and the helpers at the
 * top derive everything else from them by product arithmetic. The controller passes a package to
 * Day3PackageItem, which passes it on to its three Day3Items. Every purchase or claim ends in
 * RefreshAfterReward, which refreshes the controller, and that may move a tab to another package.
 * Initialized has to come before RefreshUI, as it sets the products that the refresh reads.
 */
#include "ui/shop/offers/three_days/Day3PackageUIController.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/player/PlayerDataArchive.h"
#include "data/time/Calendar.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/lobby/offer_icons/IconScrollView.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/shop/offers/shared/Offers.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/shop/purchase/ValueMark.h"

namespace bf {

namespace {

using enum Enums::ProductType;
using offers::IsOwned;

constexpr int kTiers = 3;
constexpr int kDays = 3;

// Every generation numbers its products tier by tier, and day by day within a tier.
Enums::ProductType After(Enums::ProductType product, int places) { return Enums::ProductType(ToInt(product) + places); }
// Day 1 gives the package itself and day 3 the product two places on. Buying the package is
// therefore the same as owning its first day.
Enums::ProductType DayOf(Enums::ProductType package, int day) { return After(package, day - 1); }

// The tier offset is added before the version is looked up: tier 2 starts six products after tier
// 0.
Enums::ProductType OlderPackage(int tier) {
    return BFR::Constants::GetProductByVersion(After(Day3_Package_1_d1, tier * kDays));
}
Enums::ProductType NewerPackage(int tier) { return After(New_Day3_Package_1_d1, tier * kDays); }

// A package that belongs to neither generation falls back to tier 0, so the result is always a
// valid sprite index.
int TierOf(Enums::ProductType package) {
    for (int tier = 0; tier < kTiers; ++tier) {
        if (package == OlderPackage(tier) || package == NewerPackage(tier)) return tier;
    }
    return 0;
}

// The older package stays while it is owned and its third day is not. A player who never bought
// it, or who has its third day, gets the newer one.
Enums::ProductType PackageOnOffer(int tier) {
    const auto older = OlderPackage(tier);
    return IsOwned(older) && !IsOwned(DayOf(older, kDays)) ? older : NewerPackage(tier);
}

// Zero or negative once the moment has come.
TimeSpan TimeUntil(Enums::ProductType package, int daysAfterPurchase) {
    return purchase::Record(package).purchase_date.AddDays(daysAfterPurchase) - calendar::Now();
}

// The distance between the products is the wait in days: the second day's product is one place on
// and falls due one day after the purchase, the third after two.
TimeSpan TimeUntilRelease(Enums::ProductType package, Enums::ProductType day) {
    return TimeUntil(package, ToInt(day) - ToInt(package));
}

// Ownership of the package is tested first, so the purchase date is read only for a package that
// was bought.
bool IsClaimable(Enums::ProductType package, Enums::ProductType day) {
    return IsOwned(package) && !IsOwned(day) && TimeUntilRelease(package, day) <= TimeSpan::Zero();
}

/// The first package that has been left unclaimed for all of its three days.
std::optional<Enums::ProductType> ForgottenPackage() {
    // Older packages are searched before newer ones, and lower tiers before higher ones. Three
    // days must have passed since the purchase, one more than the third day's own wait.
    for (const auto generation : {OlderPackage, NewerPackage}) {
        for (int tier = 0; tier < kTiers; ++tier) {
            const auto package = generation(tier);
            if (IsOwned(package) && !IsOwned(DayOf(package, 2)) && TimeUntil(package, kDays) <= TimeSpan::Zero())
                return package;
        }
    }
    return std::nullopt;
}

void RefreshAfterReward() {
    WalletDataArchive::Of(Enums::ItemIndex::Noads_Ticket).Refresh();
    offers::Icons()->day3Icon->RefreshUI();
    Day3PackageUIController::Instance()->RefreshUI();
}

}  // namespace

void Day3Item::OnCreate() {
    OnTap(getButton, this, &Day3Item::Buy);
    // The tick every second moves the countdown and turns a lock into a claim button when the time
    // is up, without a tap.
    PurchaseDataArchive::Instance()->OnTimeChangeOneSecond.Add(this, &Day3Item::RefreshUI);
}

void Day3Item::Initialized(Enums::ProductType package, Enums::ProductType product) {
    PackageType = package;
    ProductType = product;
    rewardRow->Show(purchase::WithoutCharacters(Product().items));
    frameSpriteCont->SetSprite(TierOf(package));
    RefreshUI();
}

void Day3Item::RefreshUI() {
    // The tick can arrive before Initialized has set both products.
    if (PackageType == None || ProductType == None) return;
    const bool isClaimed = IsOwned(PackageType) && IsOwned(ProductType);
    // Before the package is bought, a day is neither claimed, locked nor claimable, so all its
    // state objects are hidden. Once it is bought, exactly one of the three states holds.
    const bool isLocked = IsOwned(PackageType) && !isClaimed && !CanBuy();
    getButton->SetActive(CanBuy());
    noti->SetActive(CanBuy());
    soldOutObj->SetActive(isClaimed);
    lockObj->SetActive(isLocked);
    if (!isLocked) return;

    const TimeSpan left = TimeUntilRelease(PackageType, ProductType);
    // Whole days are counted into the hours: with one day and five hours left, the first number is
    // 29.
    lockRemainTimeText->Localize("shop_product_repurchase_time", static_cast<int>(left.TotalHours()), left.Minutes(),
                                 left.Seconds());
}

bool Day3Item::AutoGetReward() {
    if (!CanBuy()) return false;
    // Goes straight to the success step instead of through Buy. CanBuy has been checked above, so
    // a day that is claimed or not yet due gives nothing.
    ProcessPurchaseSuccess(Product().product_id, {});
    return true;
}

bool Day3Item::CanBuy() const { return IsClaimable(PackageType, ProductType); }

void Day3Item::ShowPurchase(const RewardList& items) {
    ProductView::ShowPurchase(items);
    RefreshAfterReward();
}

void Day3PackageItem::OnCreate() { OnTap(buyButton, this, &Day3PackageItem::Buy); }

void Day3PackageItem::Initialized(Enums::ProductType product) {
    ProductType = product;
    day_1->Initialized(product, DayOf(product, 1));
    day_2->Initialized(product, DayOf(product, 2));
    day_3->Initialized(product, DayOf(product, 3));
    valueMarkObj->Show(Product().value_tag);
    ShowArtwork();
    // Arms the automatic claim for the next RefreshUI of an owned package. OnDisable disarms it.
    isOpen = true;
}

void Day3PackageItem::ShowArtwork() {
    backdrop->SetSprite(TierOf(ProductType));
    const int unitId = UnitOf(ProductType);
    // A package without unit pieces changes only the backdrop.
    if (unitId == 0) return;
    progression::ShowUnit(*figure, unitId, 0);
    titleText->LocalizeByKey(BFR::Constants::GetUnitNameKey(unitId));
    for (const auto& card : cardImages) card->sprite = ItemSpriteContainer::Instance()->GetUnitShard(unitId);
}

void Day3PackageItem::RefreshUI() {
    for (const auto& day : {day_1, day_2, day_3}) day->RefreshUI();
    const bool isOwned = IsOwned(ProductType);
    // The first day needs no test of its own, because its product is the package.
    const bool isComplete = isOwned && IsOwned(day_2->ProductType) && IsOwned(day_3->ProductType);
    buyButton->SetActive(!isOwned);
    ShowPrice(buyButton);
    activeObj->SetActive(isOwned && !isComplete);
    completeObj->SetActive(isComplete);

    // The flag is cleared before claiming, because a claim leads back into this method through
    // RefreshAfterReward and would otherwise claim again. The `||` stops at the first success: if
    // days 2 and 3 are both due, only day 2 is claimed and day 3 keeps its button. A package that
    // is not owned leaves the flag set.
    if (isOwned && std::exchange(isOpen, false) && (day_2->AutoGetReward() || day_3->AutoGetReward())) RefreshUI();
}

int Day3PackageItem::UnitOf(Enums::ProductType package) {
    int unitId = 0;
    for (const ItemCount& item : purchase::Row(package).items) {
        // If a package listed pieces of several units, the last one would win.
        if (item.Kind() == Enums::ItemIndex::Unit_Piece) unitId = item.factor;
    }
    return unitId;
}

void Day3PackageItem::ShowPurchase(const RewardList& items) {
    ProductView::ShowPurchase(items);
    RefreshAfterReward();
}

void Day3PackageTab::OnCreate() {
    selectButton->OnClick.Add(this, [this] {
        const auto popup = Day3PackageUIController::Instance();
        // A tap on the tab already shown does nothing and makes no sound.
        if (popup->PackageType == PackageType) return;
        SfxController::PlayButtonSound();
        popup->SetPackage(PackageType);
    });
}

void Day3PackageTab::Initialized(Enums::ProductType package) {
    PackageType = package;
    RefreshUI();
}

void Day3PackageTab::RefreshUI() {
    activeObj->SetActive(PackageType == Day3PackageUIController::Instance()->PackageType);
    completeObj->SetActive(IsOwned(PackageType));
    // The first day is left out, since it is owned as soon as the package is.
    notiObj->SetActive(IsClaimable(PackageType, DayOf(PackageType, 2)) ||
                       IsClaimable(PackageType, DayOf(PackageType, 3)));
}

void Day3PackageUIController::OnCreate() {
    OfferPanel::OnCreate();
    // Tabs get their packages here, so SetOnUI can fall back on the front tab's package.
    for (int tier = 0; tier < kTiers; ++tier) tabs[tier]->Initialized(PackageOnOffer(tier));
}

void Day3PackageUIController::SetOnUI() {
    PlayerDataArchive::Instance()->ResetDays3NotiTime();
    offers::Icons()->day3Icon->RefreshUI();
    OfferPanel::SetOnUI();
    // A package left waiting is opened first, and SetPackage then claims one of its due days.
    // Otherwise the first tier opens.
    SetPackage(ForgottenPackage().value_or(tabs.front()->PackageType));
}

void Day3PackageUIController::SetPackage(Enums::ProductType package) {
    PackageType = package;
    day3PackageItem->Initialized(package);
    RefreshUI();
}

void Day3PackageUIController::RefreshUI() {
    for (int tier = 0; tier < kTiers; ++tier) {
        // Each tab takes its current offer while `shown` keeps the previous one. If the open
        // package was replaced, for example after the third day of an older package was claimed,
        // the shared item moves on to the replacement.
        const auto shown = std::exchange(tabs[tier]->PackageType, PackageOnOffer(tier));
        if (shown != PackageType || shown == tabs[tier]->PackageType) continue;
        PackageType = tabs[tier]->PackageType;
        day3PackageItem->Initialized(PackageType);
    }
    day3PackageItem->RefreshUI();
    // Tabs come last, because their highlight compares with the PackageType that the loop above
    // may have changed.
    for (const auto& tab : tabs) tab->RefreshUI();
}

}  // namespace bf
