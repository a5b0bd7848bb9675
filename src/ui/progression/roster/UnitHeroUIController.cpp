/*
 * Switches between the unit, hero and skill lists and works out the red dot of each tab. Taps pass
 * through the Tap methods, which check progress and then call SetTab; other callers may use SetTab
 * directly. Dots are computed from the stored records on each call, so nothing has to be cleared
 * when a reason for one goes away. Wallet events recompute the unit and hero dots, while opening
 * or refreshing the screen recomputes all three.
 */
#include "ui/progression/roster/UnitHeroUIController.h"

#include "core/Constants.h"
#include "core/panel/Controls.h"
#include "core/popups/InstantMsgUIController.h"
#include "data/player/TutorialDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "ui/progression/heroes/HeroUIController.h"
#include "ui/progression/heroes/RainbowGemUI.h"
#include "ui/progression/skills/SkillUIController.h"
#include "ui/progression/units/CardUIController.h"
#include "ui/progression/units/UnitCard.h"

namespace bf {
namespace {

using namespace BFR::Constants;
using Enums::ItemIndex;

bool HasReached(const StageState& threshold) { return StageDataArchive::Instance()->IsSameStageState(threshold); }

template <class Records, class Test>
bool AnyRecord(const Records& records, Test test) {
    // Tests the value of each map entry and stops at the first match; an empty map gives false.
    return std::any_of(records.begin(), records.end(), [&](const auto& entry) { return test(entry.second); });
}

bool OwnsASkill() {
    return AnyRecord(SkillDataArchive::Instance()->SkillDict, [](const auto& skill) { return skill.is_unlocked; });
}

bool WantsAttention(const CardDataArchive::CardData& card) { return UnitCard(card.card_id).WantsAttention(); }

// Returns the state it has set, so that the Refresh methods can show the dot and report it in one
// statement.
bool ShowDot(Node& dot, bool isOn) {
    dot.SetActive(isOn);
    return isOn;
}

}  // namespace

void UnitHeroUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(unitTabButton, this, &UnitHeroUIController::TapUnitTab);
    // The hero and skill handlers play the button sound themselves after their checks, so a
    // refused tap does not reach it.
    heroTabButton->OnClick.Add(this, &UnitHeroUIController::TapHeroTab);
    skillTabButton->OnClick.Add(this, &UnitHeroUIController::TapSkillTab);
}

void UnitHeroUIController::OnStart() {
    for (const auto kind :
         {ItemIndex::Gold, ItemIndex::Normal_Currency, ItemIndex::Rare_Currency, ItemIndex::Epic_Currency}) {
        // Gold and the three currencies feed the unit dot, and the gems below feed the hero dot,
        // so a changed balance updates the tab it matters to.
        WalletDataArchive::Of(kind).OnRefreshWealth.Add(this, &UnitHeroUIController::RefreshUnitTabNoti);
    }
    for (const auto gem : RainbowGemUI::kGems) {
        WalletDataArchive::Of(gem).OnRefreshWealth.Add(this, &UnitHeroUIController::RefreshHeroTabNoti);
    }
    RefreshDots();
}

void UnitHeroUIController::SetOnUI_CustomSortingOrder() {
    backButtonType = BackButtonType::None;
    // A second call while the screen is open keeps the current tab instead of jumping back to the
    // units.
    if (IsOpen()) return;
    SetOnPanelImmediate_CustomSortingOrder();
    // The hero and skill lists are refreshed although they are not on show, so their contents are
    // current from the start. The unit list is left to SetTab.
    heroUI->RefreshUI();
    skillUI->RefreshUI();
    SetTab(TabType::Unit);
    RefreshDots();
}

void UnitHeroUIController::SetTab(TabType tabType) {
    currentTabType = tabType;
    const bool hasHeroes = HasReached(UnlockUnit_HeroStage);
    const bool hasSkills = OwnsASkill();
    unitTabActiveObject->SetActive(tabType == TabType::Unit);
    // A tab that is still locked shows its lock and no highlight, even when it is the one
    // selected.
    heroTabActiveObject->SetActive(hasHeroes && tabType == TabType::Hero);
    heroTabLockObject->SetActive(!hasHeroes);
    skillTabActiveObject->SetActive(hasSkills && tabType == TabType::Skill);
    skillTabLockObject->SetActive(!hasSkills);

    // Everything is hidden first, so that exactly one list is left on show whichever tab was open
    // before.
    unitUI->SetActive(false);
    heroUI->SetActive(false);
    skillUI->SetActive(false);
    switch (tabType) {
        case TabType::Unit: return unitUI->SetOnUI();
        case TabType::Hero: return heroUI->SetOnUI();
        case TabType::Skill: return skillUI->SetOnUI();
    }
}

void UnitHeroUIController::TapUnitTab() {
    if (HasReached(UnlockUnit_WarriorStage)) SetTab(TabType::Unit);
}

void UnitHeroUIController::TapHeroTab() {
    if (!HasReached(UnlockUnit_HeroStage)) return;
    // Past the stage, the Knight must also be unlocked. Too early a stage is refused silently,
    // whereas a missing Knight brings up a message.
    if (!HeroDataArchive::Instance()->IsUnlocked(Enums::HeroType::Hero_Knight)) {
        InstantMsgUIController::Instance()->PlayLocalKeyMsg("pu_text_hero_open");
        return;
    }
    SfxController::PlayButtonSound();
    SetTab(TabType::Hero);
}

void UnitHeroUIController::TapSkillTab() {
    // Both conditions count: reaching the stage without owning a skill leaves the tab shut.
    if (!HasReached(UnlockUnit_SkillStage) || !OwnsASkill()) return;
    SfxController::PlayButtonSound();
    SetTab(TabType::Skill);
}

RosterList& UnitHeroUIController::CurrentList() const {
    if (currentTabType == TabType::Hero) return *heroUI;
    if (currentTabType == TabType::Skill) return *skillUI;
    return *unitUI;
}

void UnitHeroUIController::RefreshUI() {
    CurrentList().RefreshUI();
    RefreshDots();
}

void UnitHeroUIController::RefreshDots() {
    RefreshUnitTabNoti();
    RefreshHeroTabNoti();
    RefreshSkillTabNoti();
}

bool UnitHeroUIController::RefreshUnitTabNoti() {
    // The tutorial flag lets the unit dot appear before the stage that normally opens the tab.
    const bool isTabOpen =
        HasReached(UnlockUnit_WarriorStage) || TutorialDataArchive::Instance()->IsNewCardTabOpenTutorial;
    return ShowDot(*unitUINotiObject, isTabOpen && AnyRecord(CardDataArchive::Instance()->CardDict, WantsAttention));
}

bool UnitHeroUIController::RefreshHeroTabNoti() {
    const bool hasNews = AnyRecord(HeroDataArchive::Instance()->HeroDict, [](const auto& hero) {
        // A locked hero never lights the dot, even if it is flagged as new. An unlocked one does
        // so when it is flagged or can be upgraded.
        return hero.is_unlocked && (hero.is_noti || hero.AvailableHeroUpgrade());
    });
    return ShowDot(*heroUINotiObject, hasNews && HasReached(UnlockUnit_HeroStage));
}

bool UnitHeroUIController::RefreshSkillTabNoti() {
    const bool hasNews = AnyRecord(SkillDataArchive::Instance()->SkillDict, [](const auto& skill) {
        return skill.is_unlocked && (skill.is_noti || skill.IsUpgradable());
    });
    // Before the stage is reached the dot stays off, whatever the skill records say.
    return ShowDot(*skillUINotiObject, hasNews && HasReached(UnlockUnit_SkillStage));
}

}  // namespace bf
