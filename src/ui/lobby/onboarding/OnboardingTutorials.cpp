/*
 * Runs the seven onboarding tutorials, each a row of numbered phases driven by OnboardingTutorial.
 * Phase 0 marks a tutorial as playing, the phases between go to PlayStep, and the end phase clears
 * the mark. Point does the usual step: it shows a hand, and the touch reports, raises the flag,
 * presses the real button and plays the next phase. The box, trait and skill tutorials add work of
 * their own around this, such as waiting for popups, saving before a press or listening to battle
 * events.
 */
#include "ui/lobby/onboarding/OnboardingTutorials.h"

#include "battle/combat/skills/SkillDrag.h"
#include "battle/combat/skills/SkillManager.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceItem.h"
#include "battle/flow/choices/ChoiceUIController_AB.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/hud/SkillButton.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/unit/BaseUnit.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "engine/ui/Button.h"
#include "services/analytics/PollenEventController.h"
#include "ui/gacha/boxes/DropBoxItem.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/icons/ContentIcons.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/onboarding/OnboardingSteps.h"
#include "ui/lobby/tutorial/TutorialUIController.h"
#include "ui/progression/deck/DeckCells.h"
#include "ui/progression/deck/DeployUIController.h"
#include "ui/progression/deck/DeployUnitMenuUI.h"
#include "ui/progression/traits/UpgradeTechTree.h"
#include "ui/progression/traits/UpgradeTraitInfo.h"
#include "ui/progression/traits/UpgradeUIController.h"
#include "ui/shop/window/ShopNormalTabUIController.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

constexpr int kHobbitChoice = 414;
constexpr float kGuideDelay = 0.3f;  // seconds
constexpr int kMeteorChoice = 439;

PlayerData_1_13& Flags() { return PlayerDataArchive::Instance()->Data_1_13; }

// Empty when the card is not on offer; Point then ends the tutorial instead of pointing at
// nothing.
Ref<Button> CardButton(int choiceId) {
    const auto card = ChoiceUIController_AB::Instance()->GetChoiceItem(choiceId);
    return card ? card->ChoiceButton() : Ref<Button>();
}

/// In a full deck, the last one.
Ref<Button> FirstEmptySlot() {
    const auto editor = DeployUIController::Instance();
    int position = 0;
    // The bound stops one short of the count, so the last slot is returned without being tested.
    // With five slots and units in the first two, position ends at 2; with all five taken it ends
    // at 4.
    while (position < BFR::Constants::MaxSelectedUnitCount - 1 && editor->GetUnitSlot(position)->unit_id != 0)
        ++position;
    return editor->GetUnitSlot(position)->unitButton;
}

// Empty when the menu has no wizard, which Point handles like a missing card.
Ref<Button> WizardInMenu() {
    const int wizard = UnitConfig::GetUnitId(Enums::UnitType::Wizard);
    const auto item = DeployUIController::Instance()->unitMenuUI->GetUnitItem(wizard);
    return item ? item->itemButton : Ref<Button>();
}

bool HasCastMeteor() { return SkillManager::Instance()->GetSkillCont(Enums::Skill::Meteor)->SkillUseCount > 0; }

}  // namespace

// Ties each TutorialType to the class that plays it. A type that the guide chain teaches needs its
// line here.
void RegisterOnboardingTutorials(TutorialManager& manager) {
    using enum TutorialManager::TutorialType;
    manager.Register<v1_13_TutorialFirstDropBox>(v1_13_FirstDropBox);
    manager.Register<v1_13_TutorialDeploy>(v1_13_Deploy);
    manager.Register<v1_13_TutorialSkillDropBox>(v1_13_SkillDropBox);
    manager.Register<v1_13_TutorialSkillUse>(v1_13_SkillUse);
    manager.Register<v1_13_TutorialTrait>(v1_13_Trait);
    manager.Register<v1_13_TutorialChallenge>(v1_13_Challenge);
    manager.Register<v1_13_TutorialHobbitUse>(v1_13_HobbitUse);
}

// The end phase is the last value of each tutorial's enum. For the deck it is 4, so phases 1 to 3
// reach PlayStep. A phase added to an enum must therefore stand before EndTutorial.
Routine OnboardingTutorial::CoroutineTutorialPhase(int phase) {
    if (phase == 0) {
        TutorialManager::Instance()->SetIsTutorialPlaying(true);
        PlayNextPhase();
    } else if (phase == endPhase) {
        TutorialManager::Instance()->SetIsTutorialPlaying(false);
    } else {
        co_await PlayStep(phase);
    }
}

// Tutorials without a funnel leave their step names empty, so nothing is sent for them.
void OnboardingTutorial::Report(const std::string& step) const {
    if (!step.empty()) PollenEventController::TutorialStep(funnel, step);
}

void OnboardingTutorial::Point(const HandStep& step) {
    if (!Require(static_cast<bool>(step.button))) return;
    Report(step.guideStep);
    auto& overlay = *TutorialUIController::Instance();
    // The step is captured by value, because callers pass a temporary that is gone by the time the
    // player touches the hand.
    overlay.SetHand(step.button->GetNode(), step.delay, [this, step] {
        Report(step.selectStep);
        // Comes before the press, so the flag is already set when the button's own handler runs.
        if (step.onTouch) step.onTouch();
        step.button->OnClick();
        PlayNextPhase();
    });
    overlay.SetTouchPanel(false, 0);
}

// The drop boxes

v1_13_TutorialFirstDropBox::v1_13_TutorialFirstDropBox()
    : DropBoxTutorial(OnboardingSteps::kShopAndDeck, [] { Flags().SetIsFirstDropboxTutorial(); }) {}

v1_13_TutorialSkillDropBox::v1_13_TutorialSkillDropBox()
    : DropBoxTutorial(OnboardingSteps::kSkillBox, [] { Flags().SetIsSkillDropBoxTutorial(); }) {}

Routine DropBoxTutorial::CoroutineTutorialPhase(int phase) {
    co_await OnboardingTutorial::CoroutineTutorialPhase(phase);
    // The base has cleared the playing mark by now, so the IsTutorialPlay check in
    // LeadBackToBattle can only meet another tutorial that has started since.
    if (phase == EndTutorial) co_await LeadBackToBattle();
}

// The box opens over the shop, and the next guide of the chain waits in the lobby. A hand over the box's screens would
// wait beneath them and end as they close, so it shows once they have; a player who has gone on meanwhile needs none.
Routine DropBoxTutorial::LeadBackToBattle() {
    const auto noPopups = [] { return PanelController::layerControllPanelList.empty(); };
    // Waits for the box to appear first. Without this the next wait would pass at once if no popup
    // had opened yet, and the hand would show too early.
    co_await WaitWhile(noPopups);
    co_await WaitUntil(noPopups);
    const auto tabs = BottomTabUIController::Instance();
    if (tabs->CurrentTab() != BottomTabUIController::Tab::Shop || TutorialManager::Instance()->IsTutorialPlay())
        co_return;
    GuideManager::Instance()->PlayGuideSimple(tabs->battleTab->tabButton->GetNode(), true, kGuideDelay);
}

Routine DropBoxTutorial::PlayStep(int phase) {
    if (phase == Focus_Shop_Tab) {
        Point(
            {BottomTabUIController::Instance()->shopTab->tabButton, 0, "010_menu_shop_guide", "020_menu_shop_select"});
    } else {
        // The flag goes up at the touch on the key button, before the purchase is pressed.
        Point({ShopUIController::Instance()->NormalTabUI->normalDropBoxItem->buyButton_Key, 0.5f,
               "030_normal_chest_silverkey_guide", "040_normal_chest_silverkey_select", setFlag});
    }
    co_return;
}

// The deck

v1_13_TutorialDeploy::v1_13_TutorialDeploy() : OnboardingTutorial(EndTutorial, OnboardingSteps::kShopAndDeck) {}

Routine v1_13_TutorialDeploy::PlayStep(int phase) {
    if (phase == Focus_Deploy_Icon) {
        Point({MainMenuUIController::Instance()->deployButton, 0, "110_deck_guide", "120_deck_select"});
    } else if (phase == Focus_Empty_Slot) {
        Point({FirstEmptySlot(), 0.3f});
    } else {
        // Keeps the clear panel up without a hand for the one frame that the screen gets to react
        // to the press on the slot, before the wizard is looked up in the menu.
        TutorialUIController::Instance()->SetTouchPanel(false, 0);
        co_await WaitFrame();
        // Only this last touch raises the flag, so a player who stops at the slot is taught again.
        Point({WizardInMenu(), 0.3f, "130_deck_insert_wizard_guide", "140_deck_insert_wizard_select",
               [] { Flags().SetIsDeployTutorial(); }});
    }
}

// Traits

v1_13_TutorialTrait::v1_13_TutorialTrait() : OnboardingTutorial(EndTutorial, OnboardingSteps::kTrait) {}

Routine v1_13_TutorialTrait::CoroutineTutorialPhase(int phase) {
    if (phase == EndTutorial) {
        // The tab was pressed just before this phase began; the frame lets the trait screen come
        // up before its first row is looked for.
        co_await WaitFrame();
        PointAtFirstTrait();
    }
    co_await OnboardingTutorial::CoroutineTutorialPhase(phase);
}

// Sets the hand itself instead of using Point, because the tab must be pressed only after the
// save, not at the touch.
Routine v1_13_TutorialTrait::PlayStep(int) {
    Report("010_upgrade_menu_guide");
    TutorialUIController::Instance()
        ->SetHand(BottomTabUIController::Instance()->traitTab->tabButton->GetNode(), 0, [this] { SaveAndOpenTraits(); })
        .SetTouchPanel(false, 0);
    co_return;
}

void v1_13_TutorialTrait::SaveAndOpenTraits() {
    TutorialUIController::Instance()->SetIsHandTouch(false);
    Flags().SetIsTraitTutorial();
    Report("020_upgrade_menu_select");
    // The press comes before the end phase, since that phase looks for a row on the screen the
    // press opens.
    const auto openTraits = [this] {
        BottomTabUIController::Instance()->traitTab->tabButton->OnClick();
        PlayTutorialPhase(EndTutorial);
    };
    BFNetworkManager::Instance()->SaveData(this, openTraits, true);
}

void v1_13_TutorialTrait::PointAtFirstTrait() {
    const auto row = UpgradeUIController::Instance()->GetTraitInfo(1);
    if (!row) return;
    const auto item = row->Normal_TraitItem();
    // The tap on the trait itself moves the guide on to the card's button; by then the tutorial
    // has already ended and only the guide's hand is left.
    item->OnClick.Add(this, [this] {
        Report("040_1st_upgrade_option_select");
        PointAtTakeButton();
    });
    Report("030_1st_upgrade_option_guide");
    GuideManager::Instance()->PlayGuideSimple(item->TraitButton()->GetNode(), true, 0.3f);
}

void v1_13_TutorialTrait::PointAtTakeButton() {
    // A tap that closed the card leaves the button hidden, and so no hand.
    const auto button = UpgradeUIController::Instance()->Details()->TakeButton();
    GuideManager::Instance()->PlayGuideSimple(button->GetNode(), true, 0.3f);
}

// Quests

Routine v1_13_TutorialChallenge::PlayStep(int) {
    Point({.button = MainMenuUIController::Instance()->challengeIcon->challengeButton,
           .onTouch = [] { Flags().SetIsChallengeTutorial(); }});
    co_return;
}

// In battle

Routine v1_13_TutorialHobbitUse::PlayStep(int) {
    Point({.button = CardButton(kHobbitChoice), .delay = 0.5f});
    co_return;
}

v1_13_TutorialSkillUse::v1_13_TutorialSkillUse() : OnboardingTutorial(EndTutorial, OnboardingSteps::kSkillUse) {}

Routine v1_13_TutorialSkillUse::PlayStep(int phase) {
    // Every phase starts by dropping the listeners of the one before, so a late drag or death
    // cannot act on the wrong phase.
    Disarm();
    if (phase == Select_Skill_Choice) {
        Point({CardButton(kMeteorChoice), 0.5f, "010_skill_selection_guide", "020_skill_selection_select"});
    } else if (phase == Wait_Enemy) {
        co_await WaitSeconds(5);
        PlayNextPhase();
    } else if (phase == Drag_Skill_Use) {
        co_await ShowDrag();
    } else {
        // Reached in Skill_Using, which only reports and moves on to EndTutorial.
        Report("050_skill_use_complete");
        PlayNextPhase();
    }
}

Routine v1_13_TutorialSkillUse::ShowDrag() {
    while (!HasCastMeteor() && UnitManager::Instance()->GetTotalEnemyList().empty()) co_await WaitFrame();
    // The player may cast the meteor before any hand appears, and then the lesson completes
    // without one. Past this check the loop can only have ended because an enemy exists, so
    // front() below has something to return.
    if (HasCastMeteor()) {
        Complete();
        co_return;
    }
    const auto button = MainBattleUIController::Instance()->GetSkillButton(Enums::Skill::Meteor);
    if (!Require(static_cast<bool>(button))) co_return;

    // Kept in fields so that Disarm can find the same two objects again and take the listeners
    // off.
    drag = button->skillDrag;
    enemy = UnitManager::Instance()->GetTotalEnemyList().front();
    // Whichever comes first, the end of the drag or the enemy's death, completes the lesson, and
    // Complete then removes both listeners.
    drag->onEndDrag.Add(this, &v1_13_TutorialSkillUse::Complete);
    enemy->OnDeath.Add(this, &v1_13_TutorialSkillUse::Complete);
    Report("030_skill_use_guide");
    // The hand ends where letting go drops the meteor on the enemy, which is not the enemy itself: the meteor falls
    // above the finger, and a finger let go over the lane's far side casts nothing.
    TutorialUIController::Instance()->SetHandMove(button->GetNode(), enemy->RealCenterAnchor,
                                                  &SkillDrag::ReleasePointFor);
}

// Tests the phase and the manager's current tutorial, because saves and battle events can arrive
// after the lesson has moved on or another one has begun.
bool v1_13_TutorialSkillUse::IsAwaitingDrag() const {
    const auto manager = TutorialManager::Instance();
    return Phase == Drag_Skill_Use && manager->IsTutorialPlay() && manager->CurrentTutorial() == TutorialType;
}

// Empties each field as it removes the listener, so a second call, or one before anything was
// armed, does nothing.
void v1_13_TutorialSkillUse::Disarm() {
    if (const auto armed = std::exchange(drag, {})) armed->onEndDrag.RemoveAll(this);
    if (const auto armed = std::exchange(enemy, {})) armed->OnDeath.RemoveAll(this);
}

void v1_13_TutorialSkillUse::Complete() {
    Disarm();
    if (!IsAwaitingDrag()) return;
    Flags().SetIsSkillUseTutorial();
    const auto finish = [this] {
        // Checked again because the save answers later. If the lesson has left the drag phase
        // meanwhile, neither the pause nor the phase may be touched.
        if (!IsAwaitingDrag()) return;
        // A popup that has opened meanwhile keeps its pause.
        if (!GameManager::IsPopupOverBattle()) BrackenfellManager::Instance()->IsGamePause(false);
        PlayNextPhase();
    };
    BFNetworkManager::Instance()->SaveData(this, finish, false);
}

}  // namespace bf
