#include "drive/bot/Bot.h"

#include <fmt/format.h>

#include "app/Scenes.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/choices/ChoiceUIController_AB_Boss.h"
#include "battle/flow/modes/GameModeManager.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/time/ServerTimeManager.h"
#include "data/trait/NewTraitDataArchive.h"
#include "drive/Driver.h"
#include "drive/Hand.h"
#include "drive/bot/Errands.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "ui/lobby/stage/StageEntry.h"
#include "ui/lobby/tutorial/TutorialManager.h"

namespace bf {
namespace {

constexpr double kGlanceSeconds = 0.25;
/// Three sittings a day.
constexpr double kSecondsAway = 8 * 3600;
constexpr double kLongestBattleSeconds = 1200;
constexpr double kLongestStandstillSeconds = 60;
/// Longer than this, a battle that stands still is not waiting for a choice.
constexpr double kPauseSeconds = 8;
/// Some five days of energy.
constexpr int kMostDefeatsInARow = 120;
constexpr int kMostTriesToStart = 5;

/// The frame in which the last bot's road ended, the lobby at rest. A bot that sets out from there, as the next stretch
/// of a road walked in stretches does, goes on as the one bot walking straight through would, without waiting for the
/// lobby to settle once more: a second more in the lobby would move the day's turn, the energy's return and the draws
/// that come with them to other battles.
int64_t roadEndedInFrame = -1;

double BattleClock() { return GameManager::Instance()->InGameTImer.Value(); }

double MeanCardLevel() {
    const auto& deck = PlayerDataArchive::Instance()->Data_1_13.stage_deck;
    double total = 0;
    for (const int unitId : deck) total += CardDataArchive::Instance()->FindByUnit(unitId)->level.Value() + 1;
    return total / deck.size();
}

}  // namespace

Bot::Bot(Driver& driver) : driver(driver), navigator(driver) {
    if (scene::Name() != kGameScene) driver.Launch();
    start = ServerTimeManager::Instance()->UniversalNow();
}

int Bot::Defeats() const { return static_cast<int>(std::ranges::count(battles, false, &Battle::isVictory)); }

double Bot::Days() const { return (ServerTimeManager::Instance()->UniversalNow() - start).TotalDays(); }

void Bot::PlayThrough(const Stage& goal, int mostTries) {
    const auto stages = StageDataArchive::Instance();
    if (!stages->GetStageData(goal))
        throw std::runtime_error(fmt::format("there is no stage {}-{}", goal.chapter_id, goal.stage_id));

    if (Time::Frame() != roadEndedInFrame) navigator.Settle();
    const auto tries = [&] { return std::ranges::count(battles, goal, &Battle::stage); };
    while (GameManager::IsPlaying() || (!stages->IsStageClear(goal) && tries() < mostTries)) {
        EnterBattle();
        Fight();
        Record();
        navigator.Settle();
    }
    roadEndedInFrame = Time::Frame();
}

void Bot::EnterBattle() {
    for (int tries = 0; !GameManager::IsPlaying(); ++tries) {
        if (tries == kMostTriesToStart) Navigator::GiveUp("Play does not start a battle");
        errands::RunAll(navigator);
        if (!StageEntry::CanAfford()) errands::TakeFreeEnergy(navigator);
        if (GameManager::IsPlaying()) return;
        if (StageEntry::CanAfford()) {
            errands::TapPlay(navigator);
        } else {
            driver.Skip(kSecondsAway);
            navigator.Settle();
            errands::ClaimPatrol(navigator);
        }
    }
}

void Bot::Fight() {
    const auto& taken = ChoiceManager_AB::Instance()->ChoiceList;
    choices.clear();
    bossChoice.reset();
    // A glance answers one popup at most, so a choice taken while the boss's popup was open is the boss choice.
    const auto noteChoices = [&](bool wasBossChoiceOpen) {
        if (wasBossChoiceOpen && choices.size() < taken.size()) bossChoice = BattleClock();
        while (choices.size() < taken.size()) choices.push_back(BattleClock());
    };
    for (double standstill = 0; GameManager::IsPlaying();) {
        const double before = BattleClock();
        const bool isBossChoiceOpen = ChoiceUIController_AB_Boss::Instance()->IsOpen();
        const auto hand = FindHand();
        // Over a choice, a drag or a guide's hand points at what the popup covers: the card comes first.
        if (hand && !(GameManager::IsChoicePopupOpen() && (hand->dragTo || !hand->isTutorial))) {
            FollowHand(driver);
            driver.Wait(kGlanceSeconds);
        } else if (TutorialManager::Instance()->IsTutorialPlay()) {
            driver.AnswerChoice();
            driver.Wait(kGlanceSeconds);
        } else {
            if (standstill > kPauseSeconds) navigator.ClearTheWay();
            driver.PlayBattle(kGlanceSeconds);
        }
        driver.WatchFortresses();
        noteChoices(isBossChoiceOpen);
        standstill = BattleClock() == before ? standstill + kGlanceSeconds : 0;
        if (standstill > kLongestStandstillSeconds) Navigator::GiveUp("the battle stands still");
        if (BattleClock() > kLongestBattleSeconds) Navigator::GiveUp("neither fortress falls");
    }
}

void Bot::Record() {
    const bool isVictory = GameModeManager::Instance()->CurrentModeController()->IsVictory();
    battles.push_back({.stage = GameManager::Instance()->CurrentStage(),
                       .mode = GameModeManager::Instance()->CurrentGameMode(),
                       .isVictory = isVictory,
                       .seconds = BattleClock(),
                       .days = Days(),
                       .cardLevel = MeanCardLevel(),
                       .traitGrade = NewTraitDataArchive::Instance()->CurrentTrait.normal_trait_grade,
                       .fortresses = driver.Fortresses(),
                       .choices = choices,
                       .bossChoice = bossChoice});
    defeatsInARow = isVictory ? 0 : defeatsInARow + 1;
    if (defeatsInARow == kMostDefeatsInARow) Navigator::GiveUp(fmt::format("{} defeats in a row", defeatsInARow));
}

}  // namespace bf
