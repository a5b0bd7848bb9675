// The popups that the lobby opens by itself, after a launch or a battle.

#include "battle/flow/GameManager.h"
#include "core/Constants.h"
#include "core/QuenUtility.h"
#include "core/popups/NewReviewPopupUIController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "data/popups/AutoPopupDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/time/ServerTimeManager.h"
#include "ui/events/chapter_packages/ChapterPackageUIController.h"
#include "ui/events/quests/ChallengeUIController.h"
#include "ui/gacha/unit_roulette/RouletteUIController.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/router/MainUIController.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"
#include "ui/shop/offers/heroes/HeroPackageUIController.h"
#include "ui/shop/offers/no_ads/AdRemovalCardUIController.h"
#include "ui/shop/offers/promotion/PromotionPackageUIController.h"
#include "ui/shop/offers/shared/Offers.h"
#include "ui/shop/offers/three_days/Day3PackageUIController.h"
#include "ui/shop/offers/units/UnitPackageUIController.h"
#include "ui/shop/offers/vip/DailyRewardPopup.h"

namespace bf {
namespace {

using Enums::AutoPopup;
using Enums::AutoPopupPlace;
using Popups = std::vector<MainUIController::PopupData>;

/// The entry that opens a screen with `SetOnUI(arguments...)` and waits until it has closed.
template <class Screen, class... Arguments>
MainUIController::PopupData Open(Arguments... arguments) {
    // The arguments are captured by value, because the action runs only at the entry's turn, long
    // after this function has returned.
    return {.UI = Screen::Instance(), .OpenAction = [=] { Screen::Instance()->SetOnUI(arguments...); }};
}

/// An entry for each of the roster's members that is owned and still new. One that has been announced by its turn opens
/// nothing.
template <class Roster>
void AnnounceNew(const Roster& roster, Popups& popups) {
    for (const auto& [type, member] : roster) {
        if (!member.is_unlocked || !member.is_new) continue;
        // Looks the member up again at its turn, since is_new may have changed after queueing. The
        // roster is held by reference, so it has to outlive the queue: pass an archive's own
        // dictionary, never a temporary.
        const auto announce = [&roster, type = type] {
            if (roster.at(type).is_new) UnitUnlockUIController::Instance()->SetOnUI(type);
        };
        popups.push_back({.UI = UnitUnlockUIController::Instance(), .OpenAction = announce});
    }
}

Popups NewHeroesAndUnits() {
    Popups popups;
    // Heroes are queued only when this stage check passes, and then ahead of the units, which have
    // no such condition.
    if (StageDataArchive::Instance()->IsSameStageState(BFR::Constants::UnlockHeroUIStage)) {
        AnnounceNew(HeroDataArchive::Instance()->HeroDict, popups);
    }
    AnnounceNew(UnitDataArchive::Instance()->UnitDict, popups);
    return popups;
}

/// Offers the highest finished chapter whose package is still on sale when its turn comes: one that the popups before
/// it sold is not offered again, and none is offered once all are sold.
MainUIController::PopupData ChapterPackageOffer() {
    const auto offer = [] {
        const int chapter = PurchaseDataArchive::Instance()->GetHighestChapterPackage();
        // With a chapter of 0 or less the panel stays closed. The queue waits only while a panel
        // is open, so it moves on to the next entry.
        if (chapter > 0) ChapterPackageUIController::Instance()->SetOnUI(chapter);
    };
    return {.UI = ChapterPackageUIController::Instance(), .OpenAction = offer};
}

Popups AdRemovalOffer() {
    // This return comes before the reset below, so a retry leaves the state of the recommendation
    // as it was.
    if (GameManager::Instance()->isRetry()) return {};
    // Happens while the list is being built, not when the offer opens. The product below is also
    // settled at this point and travels with the entry.
    PlayerDataArchive::Instance()->ResetRemoveAdsRecommendNextTime();
    const Enums::ProductType product = offers::CurrentInterstitial();
    if (product == Enums::ProductType::Interstitial_NoAds_C) return {Open<AB_AdRemovalCardUIController>()};
    return {Open<AdRemovalCardUIController>(true, product)};
}

/// The entries of one kind, in opening order; a kind that is not listed opens nothing.
Popups EntriesOf(AutoPopup kind) {
    // Most kinds give one entry. UnitUnlock gives one for each new member, so it may give several
    // or none, and InterstitialNoAds gives none on a retry.
    switch (kind) {
        case AutoPopup::Attendance: return {Open<ChallengeUIController>()};
        case AutoPopup::ChapterPackage_Single: return {ChapterPackageOffer()};
        case AutoPopup::InterstitialNoAds: return AdRemovalOffer();
        case AutoPopup::DestroyerPackage: return {Open<UnitPackageUIController>(Enums::UnitType::Destroyer)};
        case AutoPopup::StarterPackage: return {Open<UnitPackageUIController>(Enums::UnitType::Samurai)};
        case AutoPopup::DragonPackage: return {Open<UnitPackageUIController>(Enums::UnitType::Dragon)};
        case AutoPopup::ThreeDaysPackage: return {Open<Day3PackageUIController>()};
        case AutoPopup::HeroPackage: return {Open<HeroPackageUIController>(true, Action())};
        case AutoPopup::PromotionPackage: return {Open<PromotionPackageUIController>(true)};
        case AutoPopup::UnitUnlock: return NewHeroesAndUnits();
        case AutoPopup::EpicRoulette: return {Open<RouletteUIController>()};
        case AutoPopup::Review: return {Open<NewReviewPopupUIController>()};
        default: return {};
    }
}

// Compares calendar dates, not elapsed hours: 23:59 yesterday is before today at 00:01, two
// minutes later, while 00:01 today is not before today at 23:59.
bool IsBeforeToday(DateTime time) { return time.Date() < ServerTimeManager::Instance()->UniversalNow().Date(); }

/// The daily rewards of the running products that the player has not had today.
Popups DailyRewards() {
    using SkippedAds = DailyRewardUIController_RewardNoAds5D;
    // Whether a reward is due is asked when the list is built, and the entry then opens without
    // asking again.
    Popups due;
    if (SkippedAds::Instance()->IsDue()) due.push_back(Open<SkippedAds>(false));
    if (VIPDailyReawrdUIController::Instance()->IsDue()) due.push_back(Open<VIPDailyReawrdUIController>(false));
    return due;
}

AutoPopupPlace LaunchPlace() {
    // LastLoginTime must still hold the previous login here. Had it already been moved to today,
    // the launch would never count as the first of the day.
    const bool isFirstToday = IsBeforeToday(AutoPopupDataArchive::Instance()->LastLoginTime);
    return isFirstToday ? AutoPopupPlace::DailyLaunch : AutoPopupPlace::Launch;
}

}  // namespace

// Runs one visit of the lobby: fill the list, open the entries in turn, play the guide, then save.
// SetGameState stops this routine when it routes the screens again, so code after a co_await is
// not certain to run.
Routine MainUIController::FloatingUI() {
    const auto game = GameManager::Instance();
    PopupAndTutorialIsDone = false;
    // After a death tip the list stays as EnterLobby left it, empty. No popup opens then, no save
    // follows at the end, and GameEnter keeps its value for a later visit.
    if (!game->fromDeathTip()) {
        if (GameEnter) {
            co_await WaitFrame();
            GameEnter = false;
            SetPopupList(LaunchPlace());
        } else {
            SetPopupList(isVictory_previousGame ? AutoPopupPlace::Main_Victory : AutoPopupPlace::Main_Defeat);
        }
    }

    // Noted before the loop, because the list is cleared before the save is decided and would look
    // empty by then.
    const bool save = !floatingPopupList.empty();
    for (size_t index = 0; index < floatingPopupList.size(); ++index) {
        // The entry is copied and the size read anew on each pass, because ResetFloatingPopupList
        // is public and may empty the list during the wait. The loop then ends by itself, where a
        // reference or an iterator would dangle.
        const PopupData popup = floatingPopupList[index];
        if (!popup.UI) continue;
        if (popup.OpenAction) Owner(this).Run(popup.OpenAction);
        // An entry whose action opened nothing, or whose panel reference is null, counts as closed
        // and does not hold up the queue.
        co_await WaitWhile([panel = popup.UI] { return panel && panel->IsOpen(); });
    }
    ResetFloatingPopupList();

    if (BottomTabUIController::Instance()->CurrentTab() == BottomTabUIController::Tab::Battle) {
        // PlayGuideOnMain returns false, so the flag becomes true and the wait below has nothing
        // to wait for. A result of true would hold the routine here until other code sets the
        // flag.
        PopupAndTutorialIsDone = !PlayGuideOnMain();
        co_await WaitUntil([this] { return PopupAndTutorialIsDone; });
    } else {
        PopupAndTutorialIsDone = true;
    }

    // Cleared only after PlayGuideOnMain, which reads it too. Cleared earlier, a return from a
    // death tip would go on to announce a level-up.
    game->SetFromDeathTip(false);
    if (save) {
        QuenUtility::Log("Auto popup save data.", Enums::EndPoint::QA);
        BFNetworkManager::Instance()->SaveData();
    }
}

void MainUIController::SetPopupList(AutoPopupPlace place) {
    // The assignment drops whatever the list still held and puts the daily rewards first. With one
    // reward due and a UnitUnlock kind that finds two new units, the list has three entries. The
    // daily rewards keep the default popupType.
    floatingPopupList = DailyRewards();
    for (const AutoPopup kind : AutoPopupDataArchive::Instance()->GetOpenablePopupList(place)) {
        for (PopupData& popup : EntriesOf(kind)) {
            popup.popupType = kind;
            floatingPopupList.push_back(std::move(popup));
        }
    }
}

}  // namespace bf
