/*
 * Decides for each offer icon whether it shows and whether its dot is lit, and opens the offer's
 * popup on a tap. A refresh reads the player's data and usually ends in Show, which sets the
 * icon's state and then has the column count its icons again. Some icons also listen to events of
 * the player's or purchase data, so that they follow the clock between the lobby's refreshes. The
 * button, the dot and the column must be assigned before OnCreate runs.
 */
#include "ui/lobby/offer_icons/OfferIcons.h"
#include "battle/flow/GameManager.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/widgets/ColorChangeController.h"
#include "data/player/PlayerDataArchive.h"
#include "data/player/TutorialDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/time/Calendar.h"
#include "ui/effects/showcase/UnitPackageIconRevolvingAnimation.h"
#include "ui/events/chapter_packages/ChapterPackageUIController.h"
#include "ui/lobby/offer_icons/IconScrollView.h"
#include "ui/shop/offers/card_offers/CardOfferPopup.h"
#include "ui/shop/offers/heroes/HeroPackageUIController.h"
#include "ui/shop/offers/no_ads/AdRemovalCardUIController.h"
#include "ui/shop/offers/promotion/PromotionPackageUIController.h"
#include "ui/shop/offers/shared/Offers.h"
#include "ui/shop/offers/starter/StarterPackageItem.h"
#include "ui/shop/offers/three_days/Day3PackageUIController.h"
#include "ui/shop/offers/timed/PackagePopupUIController.h"
#include "ui/shop/offers/units/UnitPackageUIController.h"
#include "ui/shop/offers/upgrade/UnitUpgradePackageUIController.h"

namespace bf {

namespace {

using enum Enums::ProductType;
using namespace BFR::Constants;

Ref<PlayerDataArchive> Player() { return PlayerDataArchive::Instance(); }
Ref<PurchaseDataArchive> Purchases() { return PurchaseDataArchive::Instance(); }

// Compares dates, not times: a notice set for 18:00 counts from the start of that day.
bool HasDayCome(DateTime notice) { return notice.Date() <= calendar::Today(); }

/// "50:03:09"
std::string ClockText(TimeSpan remaining) {
    // Time that has run out reads 00:00:00 instead of going negative. The hours are the total, so
    // two days and two hours give 50.
    const TimeSpan left = std::max(remaining, TimeSpan::Zero());
    return fmt::format("{:02}:{:02}:{:02}", static_cast<int>(left.TotalHours()), left.Minutes(), left.Seconds());
}

// Where the gate is the last stage of its chapter, the next one opens the following chapter. A
// gate at chapter 2, stage 5 asks for stage 6 if that has data, and otherwise for chapter 3, stage
// 1.
bool HasPlayedStageAfter(const StageState& gate) {
    const auto stages = StageDataArchive::Instance();
    const Stage next{gate.difficulty, gate.chapter, gate.stage + 1};
    return stages->IsStagePlayed(stages->GetStageData(next) ? next : Stage{gate.difficulty, gate.chapter + 1, 1});
}

}  // namespace

void OfferIcon::OnCreate() {
    OnTap(button, this, [this] { OpenOffer(); });
    // The call is virtual, so an icon that overrides RefreshUI gets its own state here, and the
    // others are hidden.
    RefreshUI();
}

void OfferIcon::RefreshUI() { Show(false, false); }

void OfferIcon::Show(bool isShown, bool isLit) {
    ShowInPlace(isShown, isLit);
    // Must follow the change above, because the column counts the icons by whether they are
    // active.
    iconScrollView->SetOnOffLeftScrollView();
}

void OfferIcon::ShowInPlace(bool isShown, bool isLit) {
    SetActive(isShown);
    // A hidden icon's dot keeps its last state, which the folder's dot ignores because the column
    // skips hidden icons.
    if (isShown) notiObject->SetActive(isLit);
}

void NoAdsIcon::OnCreate() {
    OfferIcon::OnCreate();
    // Each of these events also lays the column out again through Show, which takes in icons that
    // changed without doing so.
    Purchases()->OnTimeChangeVip.Add(this, [this](TimeSpan) { RefreshUI(); });
}

void NoAdsIcon::RefreshUI() {
    Show(purchase::IsReached(UnlockAdsProductStage) && offers::IsInterstitialOnSale(),
         HasDayCome(Player()->NoAdsNotiActiveTime));
}

void NoAdsIcon::OpenOffer() { AdRemovalCardUIController::Instance()->SetOnUI(false, offers::CurrentInterstitial()); }

void ChapterPackageIcon::OnCreate() {
    // The chapter after the latest package does not count as new. With 3 as the highest package
    // this starts at 4, so being in chapter 4 lights nothing by itself, while chapter 5 does.
    highestChapter = Purchases()->GetHighestChapterPackage() + 1;
    // Does not call OfferIcon::OnCreate, so this icon has no refreshed state until the column's
    // RefreshIcons.
    OnTap(button, this, &ChapterPackageIcon::OpenOffer);
}

void ChapterPackageIcon::RefreshUI() {
    const bool isShown = Purchases()->IsPurchasableChapterPackage();
    // A lit dot stays lit, whatever the notice time says, and highestChapter is left as it is. For
    // a hidden icon the second argument has no effect.
    if (!isShown || isNotiActive()) return Show(isShown, true);

    const int chapter = GameManager::Instance()->CurrentStage().chapter_id;
    const bool isNewChapter = highestChapter < chapter;
    if (isNewChapter) highestChapter = chapter;
    Show(true, isNewChapter || HasDayCome(Player()->ChapterPackageNotiActiveTime));
}

void ChapterPackageIcon::OpenOffer() { ChapterPackageUIController_All::Instance()->SetOnUI(); }

void Day3Icon::OnCreate() {
    constexpr std::array kPackages{New_Day3_Package_1_d1, New_Day3_Package_2_d1, New_Day3_Package_3_d1};
    for (size_t tier = 0; tier < kPackages.size(); ++tier) {
        // A unit id of 0 leaves the picture that the layout gave this place.
        if (const int unitId = Day3PackageItem::UnitOf(kPackages[tier]))
            unitImages[tier]->sprite = ItemSpriteContainer::Instance()->unitPieceDict[unitId];
    }
    OfferIcon::OnCreate();
}

void Day3Icon::RefreshUI() {
    Show(purchase::IsReached(UnlockDay3PackageStage) && !Purchases()->IsDay3PackagePurchased(),
         HasDayCome(Player()->Days3NotiActiveTime));
}

void Day3Icon::OpenOffer() { Day3PackageUIController::Instance()->SetOnUI(); }

void HeroPackageIcon::RefreshUI() {
    // Either is enough: a hero used in the tutorial, or a stage played beyond the gate.
    const bool knowsHeroes =
        TutorialDataArchive::Instance()->IsTutorialHeroUsed.Value() || HasPlayedStageAfter(UnlockHeroPackageStage);
    Show(knowsHeroes && !Purchases()->PurchasableHeroPackage().empty(),
         Player()->heroPackageNotiActiveTime <= calendar::Now());
}

void HeroPackageIcon::OpenOffer() { HeroPackageUIController::Instance()->SetOnUI(false, {}); }

void PromotionPackageIcon::OnCreate() {
    OfferIcon::OnCreate();
    // A clock set back holds the week's end within seven days of it, which may bring the end nearer than the turn.
    Player()->OnRemainTimePromotionPackageExpired.Add(this, [this](TimeSpan) {
        if (IsActiveSelf() && Player()->PromotionPackageExpiredTime != armedExpiry) RefreshUI();
    });
}

void PromotionPackageIcon::RefreshUI() {
    const DateTime expiry = Player()->PromotionPackageExpiredTime;
    const bool isRunning = expiry > calendar::Now() && !offers::IsOwned(Promotion_Package_Bonus);
    ShowInPlace(isRunning, Player()->promotionPackageNotiActiveTime <= calendar::Now());
    // Arms the turn once for each end time: a refresh with the same end leaves the waiting turn
    // alone, and a new end arms it again. When the turn comes, the end is no longer ahead, so the
    // refresh hides the icon.
    if (isRunning && std::exchange(armedExpiry, expiry) != expiry)
        expiryTurn.Arm(this, expiry, [this] { RefreshUI(); });
}

void PromotionPackageIcon::OpenOffer() { PromotionPackageUIController::Instance()->SetOnUI(false); }

void UpgradePackageIcon::OnCreate() {
    OfferIcon::OnCreate();
    Purchases()->OnUpgradePackageChanged.Add(this, &UpgradePackageIcon::RefreshUI);
    // The tick renews the text alone; the number and the layout wait for a change of the offers.
    Purchases()->OnUpgradePackageRemainTime.Add(this, [this](Enums::ProductType, TimeSpan) { RefreshRemainTime(); });
}

void UpgradePackageIcon::RefreshUI() {
    const size_t count = UnitUpgradePackageUIController::LiveOffers().size();
    notiText->SetText(std::to_string(count));
    RefreshRemainTime();
    // Lit whenever shown, since the badge carries the number of offers.
    Show(count > 0, true);
}

void UpgradePackageIcon::RefreshRemainTime() {
    const auto live = UnitUpgradePackageUIController::LiveOffers();
    // The check for an empty list comes first because front() needs an element; without offers the
    // text is 00:00:00.
    remainTimeText->SetText(
        ClockText(live.empty() ? TimeSpan::Zero() : UnitUpgradePackageUIController::TimeLeft(live.front())));
}

void UpgradePackageIcon::OpenOffer() { UnitUpgradePackageUIController::Instance()->SetOnUI(); }

void UnitPackageIcon::RefreshUI() {
    // The list outlives a refresh, so without this the units would pile up in it.
    currentPackageUnitIds.clear();
    for (const auto& offer : offers::UnitOffers()) {
        if (offer.IsOnSale()) currentPackageUnitIds.push_back(offer.UnitId());
    }
    // Sets itself directly, without Show: the column does not count this icon, so its layout need
    // not change.
    SetActive(!currentPackageUnitIds.empty());
    revolvingAnimation->Play(currentPackageUnitIds);
}

void UnitPackageIcon::OpenOffer() { UnitPackageUIController::Instance()->SetOnUI(); }

void TimePackageIcon::OnCreate() {
    // The inherited refresh hides the icon, and it stays hidden until the event below reports an
    // active package.
    OfferIcon::OnCreate();
    Purchases()->OnActivePackageCount.Add(this, [this](const std::vector<Enums::PackageType>& active) {
        Show(!active.empty(), HasDayCome(Player()->ShardPackageNotiActiveTime));
    });
    Purchases()->OnTimePackageMinRemainTime.Add(this, &TimePackageIcon::ShowRemainTime);
}

void TimePackageIcon::ShowRemainTime(TimeSpan left) {
    if (!IsActiveSelf()) return;
    // Exactly one hour left already takes the second colour.
    timePackageRemainTimeColorChangeCont->SetColor(left.TotalHours() > 1 ? 0 : 1);
    timePackageRemainTimeText->SetText(ClockText(left));
}

void TimePackageIcon::OpenOffer() { PackagePopupUIController::Instance()->SetOnUI(Enums::PackageType::None, false); }

void AdsSkipIcon::OpenOffer() { AdRemovalCardUIController::Instance()->SetOnUI(false, Reward_NoAds_5d); }

void StarterPackageIcon::OpenOffer() {
    // The single offer opens until something has been bought; from the first purchase on, the
    // chain opens instead.
    if (StarterPackageItem::BoughtCount() == 0) return StarterSinglePackageUIController::Instance()->SetOnUI();
    StarterChainPackageUIController::Instance()->SetOnUI(false);
}

void DailyWarriorIcon::OpenOffer() { DailyUnitUIController::Instance()->SetOnUI(false); }

void WinterLevelUpUnitIcon::OpenOffer() { WinterLevelUpUnitUIController::Instance()->SetOnUI(false, {}); }

}  // namespace bf
