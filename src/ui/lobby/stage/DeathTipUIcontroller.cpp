/*
 * Decides whether the tips may appear after a battle and carries out what the player picks there.
 * SetOnUI checks the conditions, notes the time and keeps the callback that leads back to the
 * lobby. The ways out by exit, tip or retry all pass through CloseUI(bool), which runs that
 * callback, and a tip or a retry then continues from the lobby's state. Each tip looks at the
 * player's data at the moment of the tap to choose its screen.
 */
#include "ui/lobby/stage/DeathTipUIcontroller.h"

#include <algorithm>
#include <ranges>

#include "battle/flow/GameManager.h"
#include "battle/flow/modes/GameModeManager.h"
#include "config/heroes/HeroUpgradeConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/time/Calendar.h"
#include "data/trait/TraitDataArchive.h"
#include "engine/time/Time.h"
#include "ui/events/dungeons/DungeonOffer.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/lobby/stage/DeathTipBanner.h"
#include "ui/lobby/stage/StageEntry.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/progression/units/UnitInfoUIController_New.h"

namespace bf {
namespace {

/// The value of a map's entry, for the range algorithms.
constexpr auto kValue = [](const auto& entry) -> const auto& { return entry.second; };

using namespace BFR::Constants;
using Tab = BottomTabUIController::Tab;

constexpr auto kGapBetweenTips = TimeSpan::FromMinutes(6);

bool HasReached(const StageState& stage) { return StageDataArchive::Instance()->IsSameStageState(stage); }

void GoTo(Tab tab) { BottomTabUIController::Instance()->SetTab(tab); }

// The shop is chosen only when no unlocked unit has an upgradable card and the shop's stage is
// reached. Otherwise the unit screen opens, even with nothing to upgrade. Each card the player
// holds must exist in the config, as at() throws on an unknown id.
void FollowUnitTip() {
    const auto isUpgradable = [](const CardDataArchive::CardData& card) {
        return UnitDataArchive::Instance()->IsUnlocked(NewCardConfig::CardDict.at(card.card_id).unit_id) &&
               card.IsUpgradable();
    };
    const bool canUpgrade = std::ranges::any_of(CardDataArchive::Instance()->CardDict, isUpgradable, kValue);
    GoTo(!canUpgrade && HasReached(UnlockShopStage) ? Tab::Shop : Tab::UnitHero);
}

void FollowTraitTip() {
    const bool canUpgrade = std::ranges::any_of(TraitDataArchive::Instance()->TraitDict,
                                                &TraitDataArchive::ResponseTrait::IsUpgradable, kValue);
    if (!canUpgrade && HasReached(UnlockConquerorDungeonStage))
        return DungeonOffer::Of(Enums::Dungeon::Conqueror).LeadToMore();
    GoTo(Tab::Enhance);
}

void FollowHeroTip() {
    const auto isUpgradable = [](const HeroDataArchive::HeroDataInGame& hero) {
        // The level is tested as well, so a hero at the maximum never counts as upgradable,
        // whatever the second test says.
        return hero.level < HeroUpgradeConfig::GetHeroMaxLevel() && hero.AvailableHeroUpgrade();
    };
    const bool canUpgrade = std::ranges::any_of(HeroDataArchive::Instance()->HeroDict, isUpgradable, kValue);
    if (!canUpgrade && HasReached(UnlockBossDungeonStage)) return DungeonOffer::Of(Enums::Dungeon::Boss).LeadToMore();
    GoTo(Tab::UnitHero);
    // The hero list is a tab inside the screen that GoTo has just selected, so it is chosen
    // second.
    UnitHeroUIController::Instance()->SetTab(UnitHeroUIController::TabType::Hero);
}

}  // namespace

void DeathTipUIcontroller::OnCreate() {
    PanelController::OnCreate();
    OnTap(unitTipButton, this, [this] { FollowTip(FollowUnitTip); });
    OnTap(traitTipButton, this, [this] { FollowTip(FollowTraitTip); });
    OnTap(heroTipButton, this, [this] { FollowTip(FollowHeroTip); });
    OnTap(retryButton, this, &DeathTipUIcontroller::Retry);
    OnTap(previewButton, this, &DeathTipUIcontroller::PreviewSamurai);
    OnTap(exitButton, this, [this] { CloseUI(false); });
}

// A refusal returns before anything is stored, so the earlier time and callback stay as they were
// and the top bar is untouched.
bool DeathTipUIcontroller::SetOnUI(MainCallback onMain) {
    if (GameModeManager::Instance()->CurrentGameMode() != Enums::GameMode::NormalMode) return false;
    if (!HasGapPassed()) return false;
    if (!StageDataArchive::Instance()->IsStageClear(DeathTipStage)) return false;

    TopUIController::Instance()->SetTopUI(TopUIController::TopState::AllOff);
    LastTipShowTime = calendar::Now();
    lastTipRealSeconds = Time::RealElapsed();
    OnMain = std::move(onMain);
    PanelController::SetOnUI();
    RefreshBanner();
    return true;
}

bool DeathTipUIcontroller::HasGapPassed() const {
    const double byTheClock = (calendar::Now() - LastTipShowTime).TotalSeconds();
    const double inRealTime = Time::RealElapsed() - lastTipRealSeconds;
    // The larger span wins. If tips came at 12:00 and the clock was then set back to 11:00, six
    // minutes later the clock gives minus 54 minutes, but real time gives 360 seconds and the tips
    // may show.
    return std::max(byTheClock, inRealTime) >= kGapBetweenTips.TotalSeconds();
}

// The panel closes before the callback runs, so the lobby does not come up beneath an open panel.
// The inherited CloseUI without an argument does not go through here.
void DeathTipUIcontroller::CloseUI(bool isSkippedMain) {
    PanelController::CloseUI();
    if (OnMain) OnMain(isSkippedMain);
}

void DeathTipUIcontroller::RefreshBanner() { deathTipBanner->SetOnOffBanner(); }

void DeathTipUIcontroller::FollowTip(void (*goToScreen)()) {
    // The flag is set before closing because CloseUI runs the callback, which can then already see
    // it. The target screen comes last, once the lobby is back.
    GameManager::Instance()->SetFromDeathTip(true);
    CloseUI(false);
    goToScreen();
}

void DeathTipUIcontroller::Retry() {
    // Without enough energy the tips stay open and the callback is not run, so the player can
    // refill and tap again.
    if (!StageEntry::CanAfford()) return StageEntry::OfferEnergy(false);
    const auto game = GameManager::Instance();
    // Going back to the lobby's state selects the next Normal stage, which need not be the one that was lost.
    const Stage lost = game->CurrentStage();
    game->SetRetry();
    CloseUI(true);
    // This must come after CloseUI, whose callback changes the selection, and before PayAndStart,
    // which works out the reward from the current stage.
    game->SetCurrentStage(lost);
    StageEntry::PayAndStart(this);
}

void DeathTipUIcontroller::PreviewSamurai() {
    const int cardId = NewCardConfig::GetCardId(UnitConfig::GetUnitId(Enums::UnitType::Samurai));
    UnitInfoUIController_New::Instance()->SetOnUI(cardId, true, UnitInfoUIController_New::Tab::Preview);
}

}  // namespace bf
