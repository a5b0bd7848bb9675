// The HUD as a whole. HeroSummon.cpp has its hero summon and debug/DeveloperTools.cpp its developer buttons.

#include "battle/flow/hud/MainBattleUIController.h"

#include <numeric>
#include "battle/combat/effects/GainFxController.h"
#include "battle/combat/fortress/CannonFortress.h"
#include "battle/combat/fortress/GoldMine.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/choices/SelectedChoiceOverviewUIController.h"
#include "battle/flow/debug/DisplayUnitSpecUI.h"
#include "battle/flow/hud/ReduceCooltimeAdsUIController.h"
#include "battle/flow/hud/SkillButton.h"
#include "battle/flow/hud/UnitSummonButton.h"
#include "battle/flow/modes/GameModeManager.h"
#include "battle/flow/modes/GoldRushMode.h"
#include "config/battle/BattleConfig.h"
#include "config/shop/AdsControllerConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/popups/ExitUIController.h"
#include "data/player/PlayerDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "ui/events/dungeons/DungeonExitUIController.h"
#include "ui/lobby/guide/GuideManager.h"
#include "ui/lobby/stage/PauseUIController.h"

namespace bf {
namespace {

namespace Constants = BFR::Constants;
using Mode = Enums::GameMode;

constexpr float kEmptyExpBarWidth = 40;
constexpr float kExpBarSeconds = 0.15f;
constexpr float kNarrowestBoostBar = 17;
constexpr int kUnitsForBoost = 3;
constexpr float kGuideDelay = 0.2f;

Mode CurrentMode() { return GameModeManager::Instance()->CurrentGameMode(); }
bool HasReached(const StageState& threshold) { return StageDataArchive::Instance()->IsSameStageState(threshold); }

// Only the width moves; the bar keeps the height it has when the tween is made.
Tween ResizeBar(Ref<Node> bar, float width) {
    return tween::SizeDelta(bar, {width, bar->SizeDelta().y}, kExpBarSeconds);
}

// The stage, the three units and the game's own switch must all agree. UnlockUnit redraws the icon
// after adding a unit, so the third one can bring the offer up at once.
bool IsBoostUnlocked() {
    const auto game = GameManager::Instance();
    const Stage gate = BattleConfig::NormalStageAt(AdsControllerConfig::TimerBoost().stage_idx);
    return StageDataArchive::Instance()->IsStageClear(gate) && Count(game->UnlockedUnits) >= kUnitsForBoost &&
           game->IsBoostAds;
}

}  // namespace

void MainBattleUIController::OnCreate() {
    // The button that shows while the speed-up is on turns it off, and its twin turns it on.
    OnTap(speedup_purchasedButton_on, this, [this] { SetSpeedUp(false); });
    OnTap(speedup_purchasedButton_off, this, [this] { SetSpeedUp(true); });
    OnTap(pauseButton, this, &MainBattleUIController::OpenPause);
    OnTap(selectedChoiceButton, this, [this] { selectedChoiceOverviewUI->SetOnUI(); });
    OnTap(timerBoostAdsButton, this, &MainBattleUIController::TakeTimerBoost);
    OnTap(heroSummonButton, this, &MainBattleUIController::SummonHero);
    BindDeveloperTools();
}

void MainBattleUIController::OnFrame() {
    // This node stays active when the screen is hidden, so frames keep coming. Without the check
    // the hero cooldown would run on after CloseUI.
    if (!screen->IsActiveSelf()) return;
    ShowGainedExp();
    CountHeroCooldown();
}

void MainBattleUIController::SetUI() {
    screen->SetActive(true);
    for (int slot = 0; slot < Count(unitSummonButtonList); ++slot) {
        // Each slot starts without a unit, and those past the open count are marked locked: with
        // three open, slots 0 to 2 get false and the rest true. UnlockUnit fills them from the
        // left.
        unitSummonButtonList[slot]->SetUnit(Enums::UnitType::None, slot >= GameManager::OpenUnitSlotCount());
    }
    SetSkillButton();
    SetHeroSummonObject();
    RefreshSpeedUp();
    ApplyGameMode();
    SetOffSkillInformation();
    selectedChoiceOverviewUI->Initialize();
    RefreshTimerBoostIcon();
    pauseButton->SetActive(HasReached(Constants::UnlockBattleTop_PauseStage));
    // Amounts still queued from the last battle would otherwise rise as a number on the first
    // frame of this one.
    gainedExpQueue.clear();
    displayUnitSpecUI->Reset();
    ShowUnitSpecs(false);

    // SetUI runs again for later battles and meets the same senders. A handler registered twice
    // would unlock a unit twice for one choice.
    ChoiceManager_AB::Instance()->OnGetChoice.AddOnce(this, &MainBattleUIController::OnChoiceTaken);
    const auto game = GameManager::Instance();
    game->OnChangeTimerBoostActive.AddOnce(this, &MainBattleUIController::RefreshTimerBoostIcon);
    game->OnChangeTimerBoostRemainTime.AddOnce(this, &MainBattleUIController::RefreshTimerBoostRemainTime);
}

// The boost's offer goes with the battle: the back key beneath it can give the battle up, and left open over the lobby
// it would keep the game paused there, its free gift the only way out. So do the pause and the question whether to
// give up, which a tap or the back key heard early in a frame opens as a blow later in it ends the battle: they would
// hold the fortress's fall still and offer to give up a battle already won or lost.
void MainBattleUIController::CloseUI() {
    screen->SetActive(false);
    timerBoostUI->CloseUI();
    // These three popups are looked up through their instances, which may be empty, whereas the
    // boost popup is a member of the HUD and needs no test.
    if (const auto pause = PauseUIController::Instance()) pause->CloseUI();
    if (const auto question = ExitUIController::Instance()) question->CloseUI();
    if (const auto question = DungeonExitUIController::Instance()) question->CloseUI();
}

void MainBattleUIController::RefreshUI() {
    for (const auto& slot : unitSummonButtonList) slot->RefreshUI();
}

// The unlock comes before the two redraws so that they already see the new unit or skill. For a
// choice that is not about a unit, require_unit_id holds the number of a skill. A choice that
// unlocks nothing only redraws.
void MainBattleUIController::OnChoiceTaken(int choiceId) {
    const auto& choice = NewChoiceConfig_AB::Get(choiceId);
    if (choice.IsUnlock() && choice.IsForUnit()) UnlockUnit(choice.require_unit_id);
    if (choice.IsUnlock() && !choice.IsForUnit()) UnlockSkill(static_cast<Enums::Skill>(choice.require_unit_id));
    RefreshUI();
    selectedChoiceOverviewUI->RefreshUI(choiceId);
}

void MainBattleUIController::UnlockUnit(int unitId) {
    auto& units = GameManager::Instance()->UnlockedUnits;
    // The number of units unlocked so far is the index of the next free slot: with two unlocked,
    // the third goes to slot 2. This must therefore run before the push_back, and at() throws if
    // the slots have run out.
    unitSummonButtonList.at(units.size())->SetUnit(UnitConfig::GetUnitType(unitId), false);
    units.push_back(unitId);
    RefreshTimerBoostIcon();
}

void MainBattleUIController::UnlockSkill(Enums::Skill skill) {
    GameManager::Instance()->UnlockedSkills.push_back(skill);
    AddSkillButton(skill);
}

// Shows the parts of the HUD that belong to the current mode, puts the experience bar back to
// empty and connects the mode's own sources: the gold rush timer, the mine's experience and the
// cannon's charge.
void MainBattleUIController::ApplyGameMode() {
    const auto mode = GameModeManager::Instance()->CurrentModeController();
    PveTopUI->SetActive(mode->Mode == Mode::RaidMode);
    timerObject->SetActive(mode->Mode == Mode::GoldRushMode);
    cannonGaugeObject->SetActive(mode->Mode == Mode::ConquerorMode);
    titleText->SetActive(mode->Mode != Mode::RaidMode);
    mode->ShowTitle(*titleText);

    // A tween still running from the last battle would go on changing the width set on the next
    // line.
    tween::Kill(needPointGauge);
    needPointGauge->SetWidth(kEmptyExpBarWidth);
    gaugeText->SetText("0%");
    // A raid shows a full bar marked MAX. SetExp leaves it alone in that mode and updates only the
    // level text.
    if (mode->Mode == Mode::RaidMode) SetMaxExp();

    // The cast gives null in the other modes, which skips the block. The full time is drawn here
    // so that the label is right before the first tick.
    if (auto* goldRush = dynamic_cast<GoldRushMode*>(mode.Get())) {
        SetTimer(GoldRushMode::kSeconds);
        goldRush->OnUpdateTimer.AddOnce(this, &MainBattleUIController::SetTimer);
    }
    // May be null. A dynamic_cast of null is null again, so a mode without an enemy fortress
    // passes both blocks below.
    Fortress* enemy = mode->enemyFortress.Get();
    if (auto* mine = dynamic_cast<GoldMine*>(enemy)) mine->OnExpUpdate.AddOnce(this, &MainBattleUIController::SetExp);
    // Emptied by hand, so that the last cannon's charge does not show until the new one reports.
    cannonGaugeFillImage->fillAmount = 0;
    if (auto* cannon = dynamic_cast<CannonFortress*>(enemy)) {
        cannon->OnChangeAttackCooltime.Add(this,
                                           [this](float ratio) { cannonGaugeFillImage->fillAmount = Clamp01(ratio); });
    }
}

void MainBattleUIController::SetExp(float currentExp, float maxExp) {
    // Growth from an earlier call stops where it is, and the comparison below then works with the
    // width the bar has at that moment.
    tween::Kill(needPointGauge);
    choiceLevelText->SetText(ToText(ChoiceManager_AB::Instance()->ChoiceLevel.Value()));
    if (CurrentMode() == Mode::RaidMode) return;

    const float ratio = currentExp / maxExp;
    // The bar runs from 40 to 700, not from 0: 150 of 300 experience gives a ratio of 0.5 and a
    // width of 370.
    const float width = Lerp(kEmptyExpBarWidth, kExpBarWidth, Clamp01(ratio));
    // A target narrower than the bar means that a level was gained. From 600 with a new ratio of
    // 0.1, the bar first fills to 700, drops to 0 and then grows to 106, so it never appears to
    // shrink.
    if (width < needPointGauge->Size().x) {
        ResizeBar(needPointGauge, kExpBarWidth).OnComplete([this, width] {
            needPointGauge->SetWidth(0);
            ResizeBar(needPointGauge, width);
        });
    } else {
        ResizeBar(needPointGauge, width);
    }
    // The percentage is cut, not rounded: 0.999 reads 99%.
    gaugeText->SetText(fmt::format("{}%", static_cast<int>(ratio * 100)));
}

void MainBattleUIController::SetMaxExp() {
    tween::Kill(needPointGauge);
    needPointGauge->SetWidth(kExpBarWidth);
    gaugeText->SetText("MAX");
}

// Adds up what AddExpList queued since the last frame and shows the sum as one number. An empty
// queue leaves the numbers on screen untouched.
void MainBattleUIController::ShowGainedExp() {
    if (gainedExpQueue.empty()) return;
    const int sum = std::accumulate(gainedExpQueue.begin(), gainedExpQueue.end(), 0);
    gainedExpQueue.clear();

    const auto number = gainedExpFxList[currentGainedExpListIndex];
    // The number objects are used in turn: with three, the order is 0, 1, 2 and 0 again. The list
    // must not be empty, or the remainder would divide by zero.
    currentGainedExpListIndex = (currentGainedExpListIndex + 1) % gainedExpFxList.size();
    // The numbers rise from one place: one still rising fades as the next comes, so that no two are read as one.
    for (const auto& other : gainedExpFxList) {
        if (other != number && other->IsActiveSelf()) other->GiveWay();
    }
    // After a full round this object may still be rising. It is hidden first, given its release
    // handler and the new sum, and shown only then, so it starts again with the right amount.
    number->SetActive(false);
    number->OnRelease = [number] { number->SetActive(false); };
    number->SetUI(sum, GainFxController::FxType::Exp);
    number->SetActive(true);
}

void MainBattleUIController::SetTimer(float time) {
    // Fractions are dropped: 125.9 seconds show as 02:05.
    const int seconds = static_cast<int>(time);
    const std::string text = fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
    timerText->SetText(text);
    cheatTimerText->SetText(text);
}

void MainBattleUIController::SetSpeedUp(bool isOn) {
    PlayerDataArchive::Instance()->SetOnOffSpeedUp(isOn);
    // The buttons are redrawn from the archive, not from isOn, so they show the setting that was
    // stored.
    RefreshSpeedUp();
}

void MainBattleUIController::RefreshSpeedUp() {
    const bool isOn = PlayerDataArchive::Instance()->IsSpeedUpOn;
    speedupButtonObject->SetActive(HasReached(Constants::UnlockSpeedUpStage));
    speedup_purchasedButton_on->SetActive(isOn);
    speedup_purchasedButton_off->SetActive(!isOn);
}

void MainBattleUIController::OpenPause() {
    BrackenfellManager::Instance()->IsGamePause(false);
    PauseUIController::Instance()->SetOnUI();
}

// Leaves the boost in one of three looks: running, on offer, or hidden while it is locked or its
// uses are spent. It runs at the start of a battle, after each unit unlocked and when the boost
// starts or ends.
void MainBattleUIController::RefreshTimerBoostIcon() {
    const auto game = GameManager::Instance();
    const auto player = PlayerDataArchive::Instance();
    const bool isUnlocked = IsBoostUnlocked();
    const bool isOffered =
        isUnlocked && !game->timerBoostActive() && game->timerBoostAdsCount() < AdsControllerConfig::TimerBoost().use;
    timerBoostActiveObject->SetActive(isUnlocked && game->timerBoostActive());
    timerBoostAdsButton->SetActive(isOffered);
    // UseFreeTimerBoost is true once the free boost has been spent, so the ad icon appears from
    // the second boost on.
    timerBoostAdsButton_adsIconObject->SetActive(player->UseFreeTimerBoost);

    const bool isGift = isOffered && !player->UseFreeTimerBoost && player->Is_1_13_NewOnBoardingUser();
    // There are three cases, not two. While a choice popup is open over a gift, the guide is
    // neither started nor cancelled, and a later refresh can still start it.
    if (isGift && !GameManager::IsChoicePopupOpen()) {
        GuideManager::Instance()->PlayGuideSimple(timerBoostAdsButton->GetNode(), true, kGuideDelay);
    } else if (!isGift) {
        // Once the free boost is spent the button plays an ad, and no hand may lead there.
        GuideManager::Instance()->CancelGuideAt(timerBoostAdsButton->GetNode());
    }
}

void MainBattleUIController::RefreshTimerBoostRemainTime(float remainTime) {
    // factor_2 is the boost's full length in seconds. With half of it left the bar is 35 wide, and
    // below about a quarter it stays at 17. The text rounds up, so 0.2 seconds read 1s.
    const float share = Clamp01(remainTime / AdsControllerConfig::TimerBoost().factor_2);
    timerBoostRemainGauge->SetWidth(std::max(kNarrowestBoostBar, kBoostBarWidth * share));
    timerBoostRemainText->SetText(fmt::format("{}s", static_cast<int>(std::ceil(remainTime))));
}

void MainBattleUIController::TakeTimerBoost() {
    // Once the free boost is spent, a tap goes straight to the ad and the popup does not open.
    // Before that, the popup makes the free offer.
    if (PlayerDataArchive::Instance()->UseFreeTimerBoost) {
        timerBoostUI->BoostForAd();
    } else {
        timerBoostUI->SetOnUI();
    }
}

// Hands the last battle's buttons back to the pool, from which AddSkillButton takes them again as
// skills are unlocked.
void MainBattleUIController::SetSkillButton() { skillButtonPool.ReleaseAll(currentSkillButtonList); }

void MainBattleUIController::AddSkillButton(Enums::Skill skill) {
    // A skill that already has a button is passed over, so a repeated unlock shows no second one.
    if (skill == Enums::Skill::None || GetSkillButton(skill)) return;
    const auto button = currentSkillButtonList.emplace_back(skillButtonPool.Get());
    button->SetSkillButton(skill);
    // A button from the pool may still have its old place among its siblings. Moving it to the end
    // keeps the row in the order of unlocking.
    button->GetNode().SetAsLastSibling();
}

Ref<SkillButton> MainBattleUIController::GetSkillButton(Enums::Skill skill) const {
    const auto* button = FindIf(currentSkillButtonList, [&](const auto& each) { return each->skillType() == skill; });
    return button ? *button : Ref<SkillButton>();
}

void MainBattleUIController::SetOnSkillInformation(Enums::Skill skill) {
    // Skill 1 has entry 0. A skill of value 0 would wrap to the largest index, and at() would
    // throw before any entry is changed.
    const auto shown = skillInformationObjectList.at(static_cast<size_t>(skill) - 1);
    for (const auto& entry : skillInformationObjectList) entry->SetActive(entry == shown);
    shown->SetSkillInformation(skill);
    // The container comes last, when the right entry is already filled.
    skillInformationObject->SetActive(true);
}

void MainBattleUIController::SetOffSkillInformation() { skillInformationObject->SetActive(false); }

}  // namespace bf
