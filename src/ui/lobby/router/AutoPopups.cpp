// The popups that the lobby opens by itself, after a launch or a battle.

#include "battle/flow/GameManager.h"
#include "core/Constants.h"
#include "core/QuenUtility.h"
#include "core/popups/NewReviewPopupUIController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/popups/AutoPopupDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/time/ServerTimeManager.h"
#include "ui/events/quests/ChallengeUIController.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/router/MainUIController.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"
#include "ui/gacha/unit_roulette/RouletteUIController.h"

namespace bf {
namespace {

using Enums::AutoPopup;
using Enums::AutoPopupPlace;
using Popups = std::vector<MainUIController::PopupData>;

/// The entry that opens a screen with `SetOnUI(arguments...)` and waits until it has closed.
template <class Screen, class... Arguments>
MainUIController::PopupData Open(Arguments... arguments) {
    return {.UI = Screen::Instance(), .OpenAction = [=] { Screen::Instance()->SetOnUI(arguments...); }};
}

/// An entry for each of the roster's members that is owned and still new. One that has been announced by its turn opens
/// nothing.
template <class Roster>
void AnnounceNew(const Roster& roster, Popups& popups) {
    for (const auto& [type, member] : roster) {
        if (!member.is_unlocked || !member.is_new) continue;
        const auto announce = [&roster, type = type] {
            if (roster.at(type).is_new) UnitUnlockUIController::Instance()->SetOnUI(type);
        };
        popups.push_back({.UI = UnitUnlockUIController::Instance(), .OpenAction = announce});
    }
}

Popups NewHeroesAndUnits() {
    Popups popups;
    if (StageDataArchive::Instance()->IsSameStageState(BFR::Constants::UnlockHeroUIStage)) {
        AnnounceNew(HeroDataArchive::Instance()->HeroDict, popups);
    }
    AnnounceNew(UnitDataArchive::Instance()->UnitDict, popups);
    return popups;
}

/// The entries of one kind, in opening order; a kind that is not listed opens nothing.
Popups EntriesOf(AutoPopup kind) {
    switch (kind) {
        case AutoPopup::Attendance: return {Open<ChallengeUIController>()};
        case AutoPopup::UnitUnlock: return NewHeroesAndUnits();
        case AutoPopup::EpicRoulette: return {Open<RouletteUIController>()};
        case AutoPopup::Review: return {Open<NewReviewPopupUIController>()};
        default: return {};
    }
}

bool IsBeforeToday(DateTime time) { return time.Date() < ServerTimeManager::Instance()->UniversalNow().Date(); }

/// The daily rewards of the running products that the player has not had today.
Popups DailyRewards() {
    Popups due;
    return due;
}

AutoPopupPlace LaunchPlace() {
    const bool isFirstToday = IsBeforeToday(AutoPopupDataArchive::Instance()->LastLoginTime);
    return isFirstToday ? AutoPopupPlace::DailyLaunch : AutoPopupPlace::Launch;
}

}  // namespace

Routine MainUIController::FloatingUI() {
    const auto game = GameManager::Instance();
    PopupAndTutorialIsDone = false;
    if (!game->fromDeathTip()) {
        if (GameEnter) {
            co_await WaitFrame();
            GameEnter = false;
            SetPopupList(LaunchPlace());
        } else {
            SetPopupList(isVictory_previousGame ? AutoPopupPlace::Main_Victory : AutoPopupPlace::Main_Defeat);
        }
    }

    const bool save = !floatingPopupList.empty();
    for (size_t index = 0; index < floatingPopupList.size(); ++index) {
        const PopupData popup = floatingPopupList[index];
        if (!popup.UI) continue;
        if (popup.OpenAction) Owner(this).Run(popup.OpenAction);
        co_await WaitWhile([panel = popup.UI] { return panel && panel->IsOpen(); });
    }
    ResetFloatingPopupList();

    if (BottomTabUIController::Instance()->CurrentTab() == BottomTabUIController::Tab::Battle) {
        PopupAndTutorialIsDone = !PlayGuideOnMain();
        co_await WaitUntil([this] { return PopupAndTutorialIsDone; });
    } else {
        PopupAndTutorialIsDone = true;
    }

    game->SetFromDeathTip(false);
    if (save) {
        QuenUtility::Log("Auto popup save data.", Enums::EndPoint::QA);
        BFNetworkManager::Instance()->SaveData();
    }
}

void MainUIController::SetPopupList(AutoPopupPlace place) {
    floatingPopupList = DailyRewards();
    for (const AutoPopup kind : AutoPopupDataArchive::Instance()->GetOpenablePopupList(place)) {
        for (PopupData& popup : EntriesOf(kind)) {
            popup.popupType = kind;
            floatingPopupList.push_back(std::move(popup));
        }
    }
}

}  // namespace bf
