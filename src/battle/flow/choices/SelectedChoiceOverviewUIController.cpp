/*
 * Keeps the overview's unit and skill rows in step with the battle and filters the upgrade cards
 * by the tapped slot. Initialize empties the rows, and RefreshUI(choiceId) fills or updates them
 * after each choice. The cards are rebuilt through SetHistory, on opening and on each tap, from
 * the choices ChoiceManager_AB holds. Choices taken while the panel is closed therefore need no
 * card work.
 */
#include "battle/flow/choices/SelectedChoiceOverviewUIController.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceItem.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/choices/StarController.h"
#include "config/units/UnitConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "services/ads/AdMgr.h"

namespace bf {

void UnitSummonButton_Overview::OnCreate() {
    OnTap(button, this, [this] {
        if (!IsEmpty()) OnClick();
    });
}

// Drops the selection frame, since the slot may now show something else.
void UnitSummonButton_Overview::SetUnit(Enums::UnitType unit, bool isLock) {
    SetSelectedObject(false);
    ShowUnit(unit, isLock);
}

void SkillButton_Overview::OnCreate() {
    OnTap(button, this, [this] {
        if (skill != Enums::Skill::None) OnClick();
    });
}

void SkillButton_Overview::SetSkill(Enums::Skill newSkill) {
    skill = newSkill;
    const bool isEmpty = skill == Enums::Skill::None;
    SetSelectedObject(false);
    emptyObject->SetActive(isEmpty);
    skillImage->SetActive(!isEmpty);
    starController->SetActive(!isEmpty);
    if (!isEmpty) skillImage->sprite = ItemSpriteContainer::Instance()->skillFrameDict[skill];
    RefreshUI();
}

void SkillButton_Overview::RefreshUI() {
    // The skill's number serves as the id that its upgrades are counted under.
    starController->RefreshStar(NewChoiceConfig_AB::kSkillChoice, static_cast<int>(skill));
}

void SelectedChoiceOverviewUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &SelectedChoiceOverviewUIController::CloseUI);
    // The handlers keep the slot index, not its content, so SetHistory reads whatever the slot
    // holds when tapped.
    for (int i = 0; i < Count(unitSummonButtonList); ++i)
        unitSummonButtonList[i]->OnClick = [this, i] { SetHistory(HistoryType::Unit, i); };
    for (int i = 0; i < Count(skillButtonList); ++i)
        skillButtonList[i]->OnClick = [this, i] { SetHistory(HistoryType::Skill, i); };
}

void SelectedChoiceOverviewUIController::Initialize() {
    for (int i = 0; i < Count(unitSummonButtonList); ++i) {
        // Slots from the open count upwards are locked: with three open, indices 0 to 2 are free
        // and 3 onwards locked.
        unitSummonButtonList[i]->SetUnit(Enums::UnitType::None, i >= GameManager::OpenUnitSlotCount());
    }
    for (const auto& place : skillButtonList) place->SetSkill(Enums::Skill::None);
}

void SelectedChoiceOverviewUIController::RefreshUI(int choiceId) {
    const auto& choice = NewChoiceConfig_AB::Get(choiceId);
    const auto game = GameManager::Instance();
    if (choice.IsUnlock() && choice.IsForUnit()) {
        // The new unit must already be in UnlockedUnits, as its slot is the last index: the third
        // unit gives size 3 and slot 2. The skill branch relies on the same order.
        unitSummonButtonList.at(game->UnlockedUnits.size() - 1)
            ->SetUnit(UnitConfig::GetUnitType(choice.require_unit_id), false);
    } else if (choice.IsUnlock()) {
        skillButtonList.at(game->UnlockedSkills.size() - 1)->SetSkill(game->UnlockedSkills.back());
    }
    // An upgrade fills no slot but can change the stars, so both rows are refreshed for any
    // choice.
    for (const auto& place : unitSummonButtonList) place->RefreshUI();
    for (const auto& place : skillButtonList) place->RefreshUI();
}

void SelectedChoiceOverviewUIController::SetOnUI() {
    PausingPanel::SetOnUI();
    // Clears the last filter and rebuilds the cards. None at index 0 may count as tapped again,
    // which gives None as well.
    SetHistory(HistoryType::None, 0);
    AdMgr::Instance()->HideBanner();
}

void SelectedChoiceOverviewUIController::CloseUI() {
    PausingPanel::CloseUI();
    if (GameManager::IsPlaying()) AdMgr::Instance()->ShowBanner();
}

// Tapping unit 1 selects it and tapping it again gives None; a third tap selects it anew, because
// the stored history no longer matches. For None, currentSelectedId keeps its old value, which
// IsListed does not read.
void SelectedChoiceOverviewUIController::SetHistory(HistoryType history, int index) {
    const bool isTappedAgain = history == currentHistory && index == currentIndex;
    currentHistory = isTappedAgain ? HistoryType::None : history;
    currentIndex = index;
    if (currentHistory == HistoryType::Unit) currentSelectedId = unitSummonButtonList[index]->unitId();
    if (currentHistory == HistoryType::Skill) currentSelectedId = static_cast<int>(skillButtonList[index]->skillType());

    for (int i = 0; i < Count(unitSummonButtonList); ++i)
        unitSummonButtonList[i]->SetSelectedObject(currentHistory == HistoryType::Unit && i == index);
    for (int i = 0; i < Count(skillButtonList); ++i)
        skillButtonList[i]->SetSelectedObject(currentHistory == HistoryType::Skill && i == index);
    RefreshChoiceItem();
}

bool SelectedChoiceOverviewUIController::IsListed(int choiceId) const {
    const auto& choice = NewChoiceConfig_AB::Get(choiceId);
    if (choice.IsUnlock()) return false;
    if (currentHistory == HistoryType::None) return true;
    // Both parts are needed: require_unit_id is compared with a unit id or a skill number, and the
    // same number could occur on either side.
    return choice.IsForUnit() == (currentHistory == HistoryType::Unit) && choice.require_unit_id == currentSelectedId;
}

void SelectedChoiceOverviewUIController::RefreshChoiceItem() {
    // The pool holds only the card, so its cell is hidden here, while shownCards still lists it.
    for (const auto& card : shownCards) card->GetNode().Parent()->SetActive(false);
    choiceItemPool.ReleaseAll(shownCards);
    for (const int choiceId : ChoiceManager_AB::Instance()->ChoiceList) {
        if (!IsListed(choiceId)) continue;
        const auto card = shownCards.emplace_back(choiceItemPool.Get());
        Node& cell = *card->GetNode().Parent();
        cell.SetActive(true);
        // A reused cell may stand anywhere in the grid; moving each to the end restores the order
        // of ChoiceList.
        cell.SetAsLastSibling();
        card->SetChoice(choiceId);
        card->OnOffCooltimeObject(false);
        card->ChoiceButton()->interactable = false;
    }
    emptyText->SetActive(shownCards.empty());
}

}  // namespace bf
