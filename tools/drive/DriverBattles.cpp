// The ways of Driver to start, play and end a battle.
#include "battle/combat/fortress/Fortress.h"
#include "battle/combat/skills/SkillAreaSpriteManager.h"
#include "battle/combat/skills/SkillDrag.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceItem.h"
#include "battle/flow/choices/ChoiceUIController_AB.h"
#include "battle/flow/choices/ChoiceUIController_AB_Boss.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/hud/SkillButton.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/modes/NormalMode.h"
#include "battle/units/roster/UnitManager.h"
#include "config/heroes/HeroConfig.h"
#include "data/roster/HeroDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "drive/Driver.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "support/collections/Lists.h"
#include "support/text/Strings.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/tutorial/TutorialManager.h"

namespace bf {
namespace {

/// How often a player looks at the screen.
constexpr double kGlanceSeconds = 0.25;
// LeaveResult throws once the result has stood for longer than this; at a glance each 0.25 s that
// is about 240 rounds of the buttons below.
constexpr double kResultSeconds = 60;

/// What leads on from each screen that can follow a battle.
constexpr const char* kResultButtons[] = {
    "HouseAdSheet/finish",
    "HouseAdSheet/close",
    "StagePlayRewardUIController/next",
    "StagePlayRewardUIController/receive",
    "StagePlayRewardUIController/retry",
    "DeathTipUIcontroller/exit",
    "DungeonResultUIController/receive",
    "PVE_ResultPopupUIController/receive",
};

// Paths number their matches from 1 while the code here counts from 0, so index 0 of "card"
// becomes "card#1".
std::string Nth(const std::string& path, int index) { return fmt::format("{}#{}", path, index + 1); }

/// An Epic special first, then a new kind of unit, then a new skill, then the higher tier; within a tier attack and HP
/// come first and speed and a larger squad last.
int WorthOf(int choiceId) {
    using enum Enums::NewChoiceType;
    const auto& choice = NewChoiceConfig_AB::Get(choiceId);
    // Unlocks are told apart before the tier is looked at, so an Epic choice that unlocks a skill
    // is worth 10, not 30.
    if (choice.IsUnlock()) return choice.IsForUnit() ? 20 : 10;
    if (choice.choice_tier == Enums::ChoiceTier::Epic) return 30;
    const auto kind = choice.choice_type;
    const int byKind = kind == Atk_Up || kind == Hp_Up                       ? 2
                       : kind == MoveSpd_Up || kind == Unit_Product_Count_Up ? 0
                                                                             : 1;
    // A tier weighs three and the kind two at most, so the kind decides only within a tier: attack
    // in tier 1 gives 1 * 3 + 2 = 5, still below speed in tier 2 with 2 * 3 + 0 = 6.
    return static_cast<int>(choice.choice_tier) * 3 + byKind;
}

/// A card on offer: its choice and its place from the left.
struct Offer {
    int choiceId;
    // The sibling index of the card's node, from 0; it stays with the offer however the offers are
    // reordered, so the tap still finds the right card.
    int slot;
};

/// Each way to pick puts the offers in the order in which to try them. The bot's comes first; the others are there to
/// tell how much its judgement is worth.
struct ChoicePolicyRow {
    std::string_view name;
    // Reorders the offers in place. Only "random" draws from the dice; the other ways give the
    // same order for the same offers.
    void (*order)(std::vector<Offer>& offers, RandomGenerator& dice);
};

// Driver keeps its policy as an index into this table, starting at 0, so whichever row stands
// first is the default.
constexpr ChoicePolicyRow kChoicePolicies[] = {
    {"worth",
     [](std::vector<Offer>& offers, RandomGenerator&) {
         // Stable, so that offers of equal worth are tried in the order in which the popup lists
         // them.
         std::ranges::stable_sort(offers, std::greater(), [](const Offer& offer) { return WorthOf(offer.choiceId); });
     }},
    {"random", [](std::vector<Offer>& offers, RandomGenerator& dice) { dice.Shuffle(offers); }},
    {"leftmost", [](std::vector<Offer>& offers, RandomGenerator&) { std::ranges::sort(offers, {}, &Offer::slot); }},
    {"reversed",
     [](std::vector<Offer>& offers, RandomGenerator&) {
         // Ties keep the popup's order here too, so among equals this tries the same card first as
         // "worth" does.
         std::ranges::stable_sort(offers, {}, [](const Offer& offer) { return WorthOf(offer.choiceId); });
     }},
};

}  // namespace

bool Driver::TapIfReachable(std::string_view path) {
    // Tap throws for a path that a tap would not reach, so the check comes first and turns that
    // case into false.
    if (!ScreenReader::IsTappable(path)) return false;
    Tap(path);
    return true;
}

void Driver::StartBattle(const Stage& stage) {
    // Looked up before anything is closed or ended, so that an unknown stage throws with the game
    // left as it was.
    const auto* progress = StageDataArchive::Instance()->GetStageData(stage);
    if (!progress) throw std::runtime_error(fmt::format("there is no stage {}-{}", stage.chapter_id, stage.stage_id));

    const auto game = GameManager::Instance();
    PanelController::ClosePanelList();
    GuideManager::Interrupt();
    TutorialManager::Instance()->Abort();
    // A battle under way is put into the End state before the mode and stage change, so the new
    // one never starts from within Play.
    if (GameManager::IsPlaying()) game->SetGameState(Enums::GameState::End, true);
    BrackenfellManager::Instance()->IsGamePause(false);
    GameModeManager::Instance()->ChangeGameMode(Enums::GameMode::NormalMode);
    game->SetGameState(Enums::GameState::Main, true);
    game->SetCurrentStage(stage);
    GameModeManager::Instance()->GetNormalModeController()->SetDefaultReward(progress->GetRepetitionReward(1));
    game->SetGameState(Enums::GameState::Play);
    // One frame runs in the new state before the caller goes on.
    Frames(1);
}

bool Driver::AnswerChoice() {
    // While the ad's sheet is open its buttons alone are tried, and the choice popups have to wait
    // for a later call.
    if (ScreenReader::IsOpen("HouseAdSheet"))
        return TapIfReachable("HouseAdSheet/finish") || TapIfReachable("HouseAdSheet/close");
    if (ChoiceUIController_AB_Boss::Instance()->IsOpen()) {
        return TapIfReachable("ChoiceUIController_AB_Boss/ok") || TapIfReachable("ChoiceUIController_AB_Boss/card");
    }
    const auto popup = ChoiceUIController_AB::Instance();
    if (!popup->IsOpen()) return false;
    // A tutorial's hand that can be tapped goes before the policy, and this tap is the whole
    // answer of the call.
    if (TapIfReachable("TutorialUIController/hand")) return true;

    std::vector<Offer> offers;
    for (const int id : popup->Choices()) {
        if (const auto item = popup->GetChoiceItem(id)) offers.push_back({id, item->GetNode().SiblingIndex()});
    }
    kChoicePolicies[choicePolicy].order(offers, choiceRandom);
    // Stops at the first card that takes the tap, so one card is picked at most; a later offer
    // gets its turn only when those before it could not be reached. No offers gives false.
    return std::ranges::any_of(
        offers, [&](const Offer& offer) { return TapIfReachable(Nth("ChoiceUIController_AB/card", offer.slot)); });
}

// The views point at the table's string literals, so they stay valid after the vector is gone, as
// ChoicePolicy needs. Their order is the table's, which makes choicePolicy an index into both.
std::vector<std::string_view> Driver::ChoicePolicies() {
    std::vector<std::string_view> names;
    for (const auto& policy : kChoicePolicies) names.push_back(policy.name);
    return names;
}

void Driver::SetChoicePolicy(std::string_view name) {
    const auto* policy = std::ranges::find(kChoicePolicies, name, &ChoicePolicyRow::name);
    // An unknown name throws before choicePolicy is touched, so the policy in force stays.
    if (policy == std::end(kChoicePolicies)) {
        throw std::runtime_error(
            fmt::format("there is no choice policy '{}': try {}", name, fmt::join(ChoicePolicies(), ", ")));
    }
    choicePolicy = policy - std::begin(kChoicePolicies);
}

void Driver::SummonHero() {
    constexpr double kOpeningSeconds = 0.4;
    if (!WaitUntil([] { return ScreenReader::IsTappable("MainBattleUIController/summonHero"); }, 10))
        throw std::runtime_error("no hero is ready");
    Tap("MainBattleUIController/summonHero");
    Wait(kOpeningSeconds);
    // Another popup may have taken the tap.
    if (!ScreenReader::IsTappable("HeroChoiceUIController/close")) return;
    // Goes through locked and used heroes as well, because the index is also the hero's place in
    // the popup: when the first two are passed over, index 2 taps "hero#3".
    for (int index = 0; index < static_cast<int>(HeroConfig::HeroDict.size()); ++index) {
        const auto hero = HeroConfig::HeroDict.Keys()[index];
        if (!HeroDataArchive::Instance()->IsUnlocked(hero) ||
            UnitManager::Instance()->alreadySelectedHeroDict.ValueOr(hero))
            continue;
        Tap(Nth("HeroChoiceUIController/hero", index));
        return TapOnceReachable("HeroChoiceUIController/summon");
    }
    // Nobody was left to summon, so the popup is closed again instead of staying over the battle.
    TapOnceReachable("HeroChoiceUIController/close");
}

void Driver::CastSkill(Enums::Skill skill, Vec2 target) {
    const auto button = MainBattleUIController::Instance()->GetSkillButton(skill);
    if (!button) throw std::runtime_error(fmt::format("this battle has not unlocked {}", EnumName(skill)));
    // The finger ends below the target by the lift of a dragged skill: for a target at (1, 2) it
    // goes to (1, 2 - kLift).
    const Vec2 finger = target - Vec2{0, SkillDrag::kLift};
    // The button stands on the canvas and the target on the field, so each goes through its own
    // projection before both become pixels.
    Drag(Screen::ToPixel(Canvas::WorldToScreen(button->GetNode().Position())),
         Screen::ToPixel(Camera::Main()->WorldToScreen(finger)));
}

void Driver::UsePowers() {
    const auto hud = MainBattleUIController::Instance();
    const auto roster = UnitManager::Instance();
    const int heroesUsed = static_cast<int>(std::ranges::count(roster->alreadySelectedHeroDict.Values(), true));
    // An enabled button is not enough: with every unlocked hero used, SummonHero would open the
    // popup only to close it.
    if (hud->heroSummonState() == MainBattleUIController::HeroSummonState::Enabled &&
        heroesUsed < HeroDataArchive::Instance()->GetUnlockedHeroCount() && ScreenReader::IsTappable("summonHero")) {
        return SummonHero();
    }
    for (const auto skill : GameManager::Instance()->UnlockedSkills) {
        // ForTheKing is aimed at the player's own units and any other skill at the enemy's; with
        // nobody to aim at, the skill is passed over.
        const auto& targets = skill == Enums::Skill::ForTheKing ? roster->unitList : roster->enemyList;
        if (targets.empty() || hud->GetSkillButton(skill)->skillState() != SkillButton::SkillState::Active) continue;
        const Vec2 at = targets.front()->GetNode().Position();
        // The aim is kept within x -3 to 3 and y 1.4 to 3, so a unit at (4.2, 0.5) is aimed at as
        // (3, 1.4). Returning here leaves the other skills to later glances.
        return CastSkill(skill, {std::clamp(at.x, -3.f, 3.f), std::clamp(at.y, 1.4f, 3.f)});
    }
}

bool Driver::PlayBattle(double seconds) {
    WatchFortresses();
    // Only the glances are counted, not the time that a summons or a drag takes, so the battle's
    // clock may move on by more than the given seconds.
    for (double played = 0; played < seconds && GameManager::IsPlaying(); played += kGlanceSeconds) {
        // A popup whose cards cannot be tapped yet makes AnswerChoice return false, so the second
        // test keeps powers from being used while it is open.
        if (!AnswerChoice() && !GameManager::IsChoicePopupOpen()) UsePowers();
        Wait(kGlanceSeconds);
        WatchFortresses();
    }
    // Also true when no battle was running at the call.
    return !GameManager::IsPlaying();
}

void Driver::EndBattle(bool isVictory) {
    if (!GameManager::IsPlaying()) throw std::runtime_error("no battle is running");
    PanelController::ClosePanelList();
    BrackenfellManager::Instance()->IsGamePause(false);
    GameModeManager::Instance()->CurrentModeController()->EndMode(isVictory);
    Frames(1);
}

void Driver::LeaveResult() {
    // Returns at once when the game is not in the End state.
    for (double waited = 0; GameManager::Instance()->CurrentGameState() == Enums::GameState::End;
         waited += kGlanceSeconds) {
        if (waited > kResultSeconds) {
            throw std::runtime_error(
                fmt::format("the result does not end (open: {})", fmt::join(ScreenReader::Panels(), ", ")));
        }
        // Buttons of screens that are not up merely give false, so the whole list is tried each
        // round and the screens may come in any order.
        for (const char* button : kResultButtons) TapIfReachable(button);
        Wait(kGlanceSeconds);
    }
}

}  // namespace bf
