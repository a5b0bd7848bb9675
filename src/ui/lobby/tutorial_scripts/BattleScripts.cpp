/*
 * Builds the step lists of the tutorials that run during a battle. Small helpers make the
 * recurring steps, and each Steps() strings them together with its own in playing order. The
 * Target members are copied into the returned list, so they have to be set before Steps() runs.
 * Phase numbers are also used by the header: PlayTutorialPhase(2603) and PlayTutorialPhase(2403)
 * enter a list just after a Hold, so both places have to change together.
 */
#include "ui/lobby/tutorial_scripts/BattleScripts.h"

#include "battle/flow/scenery/AdCrow.h"
#include "config/rewards/ItemConfig.h"
#include "core/Constants.h"
#include "core/rewards/RewardFxManager.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/ui/Button.h"
#include "services/analytics/PollenEventController.h"
#include "ui/lobby/tutorial/TutorialUIController.h"

namespace bf {
namespace {

using namespace script;
using enum Battle;

// OnField goes with what stands in the battle's world. kOnIcon is the same 200 by 200 circle as
// kOnUnit but leaves it out, as it serves the cannon's gauge and the hero's icon.
constexpr Focus kOnUnit = kCircle.Sized(200, 200).OnField();
constexpr Focus kOnLandmark = kCircle.Sized(300, 300).OnField();
constexpr Focus kOnIcon = kCircle.Sized(200, 200);
constexpr Focus kOnBar = kBox.Sized(800, 100).OnField();

// Goes first where the battle must already stand still, since Say and Explain set no battle state
// of their own.
Step StartPaused(int phase) { return {.phase = phase, .battle = Pause}; }
Step End(int phase, Battle battle) { return {.phase = phase, .battle = battle, .ending = Ending::Completed}; }
// Stops without completing. At the end of a list the tutorial stays marked as playing until it is
// cancelled; in the middle it rests until PlayTutorialPhase enters the next phase, as from 2602 to
// 2603.
Step Hold(int phase, Battle battle = AsItIs) { return {.phase = phase, .battle = battle, .ending = Ending::Hold}; }

Step Say(int phase, std::string name, std::string key, float y) {
    return {.phase = phase, .name = std::move(name), .speech = Speech{std::move(key), y}};
}

/// Pauses and speaks on the dimmed battle.
Step Lecture(int phase, std::string name, std::string key, float y) {
    return {.phase = phase,
            .name = std::move(name),
            .battle = Pause,
            .speech = Speech{.key = std::move(key), .y = y, .isOnBlack = true}};
}

/// Shows what is special about a stage.
Step Explain(int phase, std::string name, Target target, Focus focus, std::string key) {
    return {.phase = phase,
            .name = std::move(name),
            .target = std::move(target),
            .focus = focus,
            .speech = Speech{.key = std::move(key), .y = -300, .delay = 0.5f, .hasHint = false}};
}

void DropMeat(Action done) { RewardFxManager::Instance()->PlayDropMeat({}, std::move(done)); }

/// The overlay's ticket flies off, and then it is spent.
std::function<void(Action)> DropTicket(Action spend) {
    // Both actions are captured by value because the effect's callback outlives this call. The
    // ticket's place is read when the work starts, not when the list is built, so the step before
    // sets showsTicket. `spend` runs before `done`, so the next step finds the ticket already
    // used.
    return [spend](Action done) {
        const Vec2 from = TutorialUIController::Instance()->GetNoAdsTicketPos()->Position();
        RewardFxManager::Instance()->PlayDropNoAdsTicket(from, [spend, done] {
            spend();
            done();
        });
    };
}

void ClaimCrowWithTicket() {
    // The ticket goes into the wallet before the crow is taken, so that there is one to pay with.
    ItemConfig::ReceiveReward(Enums::ItemIndex::Noads_Ticket, 1, "tutorial");
    WalletDataArchive::Of(Enums::ItemIndex::Noads_Ticket).Refresh();
    AdCrow::Instance()->GetCrow();
}

}  // namespace

// The battle runs for 5.5 seconds of game time before the first pause, and then stays paused until
// 305. The meat drops in a step of its own, ahead of the hand that asks for three taps on the
// summon button.
std::vector<Step> TutorialChargeMeat::Steps() {
    return {
        {.phase = 300, .gameWait = 5.5f},
        {.phase = 301,
         .name = "010_enemy_is_coming_popup_show",
         .battle = Pause,
         .target = focusUnitTransform,
         .focus = kOnUnit,
         .speech = Speech{"battle_tutorial_unit_1", -300, 0.5f}},
        Lecture(302, "020_explain_the_strategy_popup_show", "battle_tutorial_unit_2", -300),
        {.phase = 303, .blocks = true, .battle = Pause, .work = DropMeat},
        {.phase = 304,
         .name = "030_bonus_meat_poup_show",
         .battle = Pause,
         .target = summonHobbit,
         .focus = kBox.Margin(40),
         .hand = Hand{.delay = 0.5f, .speed = 7, .taps = 3},
         .speech = Speech{"battle_tutorial_unit_4", -200, 0.5f}},
        End(305, Resume),
    };
}

// Phase 1 pauses and shows the ticket; phase 2 lets it fly from there and claims the crow. AtOnce
// keeps the hole on the crow instead of shrinking it a second time.
std::vector<Step> TutorialFreeAdCrow::Steps() {
    const Focus onCrow = kBox.Sized(200, 200).OnField();
    return {
        {0},
        {.phase = 1,
         .battle = Pause,
         .target = adCrowTransform,
         .focus = onCrow,
         .speech = Speech{"battle_tutorial_unit_3", -200},
         .showsTicket = true},
        {.phase = 2,
         .blocks = true,
         .target = adCrowTransform,
         .focus = onCrow.AtOnce(),
         .work = DropTicket(ClaimCrowWithTicket)},
        End(3, Resume),
    };
}

std::vector<Step> TutorialFreeSpeedUp::Steps() {
    // Keeps its own copy of the target and calls it when the ticket's flight is over. The press
    // goes straight through `button`, so speedUpInfo has to deliver one by then.
    const Action speedUp = [target = speedUpInfo] { target().button->OnClick(); };
    return {
        {1400},
        Lecture(1401, "010_try_using_the_battle_acceleration_popup_show", "battle_tutorial_fast_1", -200),
        {.phase = 1402,
         .name = "020_battle_acceleration_without_ads_popup_show",
         .battle = Pause,
         .target = speedUpInfo,
         .focus = kBox,
         .speech = Speech{"battle_tutorial_fast_2", -200},
         .showsTicket = true},
        {.phase = 1403,
         .name = "030_finger_points_battle_acceleration_button_show",
         .blocks = true,
         .target = speedUpInfo,
         .focus = kBox.AtOnce(),
         .work = DropTicket(speedUp)},
        End(1404, Resume),
    };
}

void TutorialGameStart::Report(const std::string& step) const {
    PollenEventController::TutorialStep("010_start_user_observe_1", step);
}

std::vector<Step> TutorialGameStart::Steps() {
    return {
        StartPaused(0),
        Say(1, "040_close_start_popup", "battle_tutorial_product_1", 200),
        Hold(2, Resume),
    };
}

// Explaining and tapping are two phases over the same oval; the second adds the hand and uses
// AtOnce, so the hole does not shrink again.
std::vector<Step> TutorialGetBonusMeat::Steps() {
    return {
        {900},
        {.phase = 901,
         .battle = Pause,
         .target = bonusMeatInfo,
         .focus = kOval,
         .speech = Speech{"battle_tutorial_meat_1", -350}},
        {.phase = 902, .battle = Pause, .target = bonusMeatInfo, .focus = kOval.AtOnce(), .hand = Hand{}},
        {.phase = 903, .battle = Resume, .ending = Ending::Unreported},
    };
}

// Runs in two parts. The first rests at 2602 while the player takes the choice;
// NextPhaseShowGoldChoice then enters at 2603. No step resumes the battle, the last one included.
std::vector<Step> TutorialGetGoldChoice::Steps() {
    return {
        StartPaused(2600),
        Say(2601, "010_rare_upgrade_show", "battle_tutorial_rare_choice_1", -400),
        Hold(2602),
        Say(2603, "020_get_rare_effect_popup_show", "battle_tutorial_rare_choice_2", -400),
        Say(2604, "030_rare_effect_info_popup_show", "battle_tutorial_rare_choice_3", -400),
        End(2605, AsItIs),
    };
}

// GetNextPhase enters at 2403, after the Hold. The wait there is in real time because the battle
// is still paused, and a wait in game time would not end.
std::vector<Step> TutorialGetSpecialChoice::Steps() {
    const std::string choicesNeeded = std::to_string(BFR::Constants::ChoiceCategoryMax);
    return {
        StartPaused(2400),
        {.phase = 2401,
         .name = "010_special_upgrade_popup_show",
         .speech = Speech{.key = "battle_tutorial_sp_choice_1", .y = -400, .value = choicesNeeded}},
        Hold(2402),
        {.phase = 2403,
         .name = "020_select_special_upgrade_popup_show",
         .blocks = true,
         .realWait = 2,
         .speech = Speech{"battle_tutorial_sp_choice_2", -400}},
        End(2404, AsItIs),
    };
}

std::vector<Step> TutorialHeroUsed::Steps() {
    return {
        StartPaused(1200),
        {.phase = 1201,
         .name = "010_summon_warrior_popup_show",
         .target = heroButtonAnchor,
         .focus = kBox.Sized(190, 240),
         .speech = Speech{.key = "battle_tutorial_hero_1", .delay = 0.5f, .isTappableAtOnce = true}},
        End(1202, Resume),
    };
}

std::vector<Step> TutorialSelectChoice::Steps() {
    return {
        {200},
        {.phase = 201,
         .name = "010_choose_upgrade_popup_show",
         .blocks = true,
         .realWait = 1,
         .battle = Pause,
         .speech = Speech{"battle_tutorial_choice_1", -400}},
        {.phase = 202,
         .name = "020_upgrade_type_popup_show",
         .battle = Pause,
         .target = categoryInfo,
         .focus = kBox.Sized(300, 100),
         .speech = Speech{"battle_tutorial_choice_2", -400}},
        End(203, AsItIs),
    };
}

std::vector<Step> TutorialSpecialStage_CannonFortress::Steps() {
    return {
        StartPaused(1900),
        Explain(1901, "010_destroy_enemy_cannon_popup_show", focusCannonTransform, kOnLandmark,
                "battle_tutorial_special_cannon_1"),
        Explain(1902, "020_stop_cannon_fire_popup_show", cannonGauge, kOnIcon, "battle_tutorial_special_cannon_2"),
        End(1903, Resume),
    };
}

std::vector<Step> TutorialSpecialStage_ChaseThief::Steps() {
    return {
        StartPaused(2200),
        Explain(2201, "010_kill_running_enemy_popup_show", focusThiefTransform, kOnLandmark,
                "battle_tutorial_special_thief_1"),
        Explain(2202, "020_defeat_conditions_popup_show", thiefHp, kOnBar, "battle_tutorial_special_thief_2"),
        End(2203, Resume),
    };
}

std::vector<Step> TutorialSpecialStage_HeroAppearance::Steps() {
    return {
        StartPaused(2000),
        Explain(2001, "010_allied_will_arrive_popup_show", heroIcon, kOnIcon, "battle_tutorial_special_hero_1"),
        End(2002, Resume),
    };
}

std::vector<Step> TutorialSpecialStage_Smog::Steps() {
    return {
        StartPaused(2300),
        Say(2301, "010_fog_field_popup_show", "battle_tutorial_smog_1", -350),
        Say(2302, "020_ranged_attacks_reduced_half_popup_show", "battle_tutorial_smog_2", -350),
        End(2303, Resume),
    };
}

std::vector<Step> TutorialSpeicalStage_RescueInjured::Steps() {
    return {
        StartPaused(2100),
        Explain(2101, "010_rescue_soldier_popup_show", focusInjuredTransform, kOnLandmark,
                "battle_tutorial_special_save_1"),
        Explain(2102, "020_defeat_conditions_popup_show", injuredHp, kOnBar, "battle_tutorial_special_save_2"),
        End(2103, Resume),
    };
}

// The lecture at 101 has paused the battle, and game time stands still then. So 102 first resumes,
// lets four seconds of game time pass, and pauses again before it speaks. The Hold at 103 lets the
// battle run on.
std::vector<Step> TutorialUnitSummon::Steps() {
    return {
        {100},
        Lecture(101, "010_welcome_popup_show", "battle_tutorial_product_1", -300),
        {.phase = 102,
         .name = "020_enemy_notification_popup_show",
         .beforeWait = Resume,
         .gameWait = 4,
         .battle = Pause,
         .target = focusUnitTransform,
         .focus = kOnUnit,
         .speech = Speech{"battle_tutorial_product_2", -300, 0.5f}},
        Hold(103, Resume),
    };
}

}  // namespace bf
