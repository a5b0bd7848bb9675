/*
 * Announces unlocked units, heroes and skills one at a time. Each SetOnUI overload opens the panel
 * through Open, clears the item's new mark, fills in picture and texts, and picks the effect. A
 * tap goes through Acknowledge to CloseUI, which shows the next queued item or, when the queues
 * are empty, saves and then closes. The overloads do nothing while the panel is open, so the queue
 * closes it before it shows the next item.
 */
#include "ui/progression/unlock/UnitUnlockUIController.h"

#include "config/heroes/HeroConfig.h"
#include "config/quests/ChallengeSpecificConfig.h"
#include "config/skills/SkillConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/QuenUtility.h"
#include "core/assets/ItemSpineContainer.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/widgets/ColorChangeController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/player/PlayerDataArchive.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "services/analytics/PollenEventController.h"
#include "support/collections/Lists.h"
#include "ui/lobby/onboarding/OnboardingSteps.h"
#include "ui/progression/widgets/Progression.h"

namespace bf {
namespace {

using Enums::ChallengeClearType;
using Enums::Tier;

void ShowIdling(SkeletonGraphic& view, const SkeletonData* figure, const std::string& skin) {
    // The data and skin go in first, as the animation to play belongs to that figure. It then
    // loops.
    view.SetData(figure, skin);
    view.Play(BFR::Constants::GetIdleUIAnimName(figure), true);
}

std::string GradeKey(Enums::UnitType unit, Tier tier) {
    // Only these two units get the "_plus" ending, and only at the Epic tier; with tier number 3
    // the key is "unit_select_tier_3_plus".
    const bool isPlus = unit == Enums::UnitType::Freischutz || unit == Enums::UnitType::DragonFighter;
    return fmt::format("unit_select_tier_{}{}", static_cast<int>(tier), tier == Tier::Epic && isPlus ? "_plus" : "");
}

/// 0 when the achievement has reached none.
int HighestStepReached(ChallengeClearType type) {
    const auto* counter = ChallengeDataArchive::Instance()->CurrentChallengeDict.Find(type);
    if (!counter) return 0;
    int highest = 0;
    for (const auto& [number, step] : ChallengeSpecificConfig::ChallengeClearTypeDict.at(type)) {
        // Takes the highest step whose target is met, whatever the order of the entries. With
        // targets of 5, 10 and 20 for steps 1 to 3, a progress of 12 gives step 2.
        if (step.target_count <= counter->current_challenge_progress) highest = std::max(highest, step.step);
    }
    return highest;
}

}  // namespace

void UnitUnlockUIController::OnCreate() {
    PanelController::OnCreate();
    // Leads to Acknowledge rather than straight to CloseUI, so that the closing step is reported
    // only for a tap.
    OnTap(closeButton, this, &UnitUnlockUIController::Acknowledge);
}

template <class Kind>
bool UnitUnlockUIController::ShowNextOf(std::deque<Kind>& queue) {
    if (queue.empty()) return false;
    // Copied and removed before it is shown, so the entry can't come up a second time.
    const Kind next = queue.front();
    queue.pop_front();
    // Calls the base version, because this class's own CloseUI would go back to the queue or start
    // a save. Without closing first, SetOnUI would return at once and the entry would be lost.
    if (IsOpen()) PanelController::CloseUI();
    SetOnUI(next);
    return true;
}

bool UnitUnlockUIController::CheckUnlockQueue() {
    // Stops at the first queue that has an entry, so one call shows a single announcement. Heroes
    // wait until no units are left, and skills until both are done.
    return ShowNextOf(unitUnlockQueue) || ShowNextOf(heroUnlockQueue) || ShowNextOf(skillUnlockQueue);
}

void UnitUnlockUIController::ResetQueue() {
    unitUnlockQueue.clear();
    heroUnlockQueue.clear();
    skillUnlockQueue.clear();
}

void UnitUnlockUIController::Open(UnlockType type, const std::string& titleKey) {
    // From nothing, so that one announcement after another pops in as well.
    popupAnchor->SetScale(0);
    PanelController::SetOnUI();
    unlockType = type;
    // Also cancels the closing of a save still under way, whose callback checks this flag.
    isSavingToClose = false;
    // Drops the report of the previous announcement. ReportToOnboarding must therefore run after
    // Open.
    OnClose = {};
    unitInformationObject->SetActive(type == UnlockType::Unit);
    heroInformationObject->SetActive(type == UnlockType::Hero);
    skillInformationObject->SetActive(type == UnlockType::Skill);
    PlaySfx(&SfxController::Sfx_Unit_Get);
    titleLocalizedTMP->LocalizeByKey(titleKey);
}

void UnitUnlockUIController::SetOnUI(Enums::UnitType unit) {
    using enum Enums::UnitType;
    if (IsOpen()) return;
    auto& owned = UnitDataArchive::Instance()->UnitDict.at(unit);
    Open(UnlockType::Unit, "main_new_pu_title");
    // Set before SetUnlockFx, which reads the tier from it.
    UnitType = unit;
    if (owned.is_new) owned.SetOffNew();

    const auto* card = CardDataArchive::Instance()->CardDict.Find(NewCardConfig::GetCardId(owned.unit_id));
    // A unit without a card is shown in the skin of promotion level 0.
    ShowIdling(*unitSpine, ItemSpineContainer::Instance()->GetUnitSpine(owned.unit_id),
               BFR::Constants::GetPromotionSkinName(card ? card->promotion_level.Value() : 0));
    nameLocalizedTMP->LocalizeByKey(BFR::Constants::GetUnitNameKey(owned.unit_id));
    // These two units have their description under a key that ends in "_ver2".
    const bool isReworded = unit == Golem || unit == Goblin;
    scriptLocalizedTMP->LocalizeByKey(fmt::format("unit_info_{}{}", owned.unit_id, isReworded ? "_ver2" : ""));
    SetUnlockFx();

    const auto player = PlayerDataArchive::Instance();
    const int step = HighestStepReached(ChallengeClearType::UnlockedWarriorCount);
    // The stored step only rises, so progress that was already noted isn't written again.
    if (step > player->UnitUnlockNotifyStep) player->SetUnitUnlockNotifyStep(step);

    if (unit == Wizard) {
        ReportToOnboarding(OnboardingSteps::kShopAndDeck, "070_unlock_wizard_popup", "080_unlock_wizard_popup_ok");
    } else if (unit == Dwarf_HorseRiding) {
        ReportToOnboarding(OnboardingSteps::kShopAndDeck, "050_unlock_cavalry_popup", "060_unlock_cavalry_popup_ok");
    }
}

// Follows the same path as for a unit, but with the default skin and no onboarding report. It also
// refreshes the tab dots, after the new mark has been cleared.
void UnitUnlockUIController::SetOnUI(Enums::HeroType hero) {
    if (IsOpen()) return;
    const int index = HeroConfig::HeroDict.at(hero).hero_idx;
    auto& owned = HeroDataArchive::Instance()->HeroDict.at(hero);
    Open(UnlockType::Hero, "main_new_pu_title_hero");
    HeroType = hero;
    if (owned.is_new) owned.SetOffNew();

    ShowIdling(*heroSpine, ItemSpineContainer::Instance()->GetHeroSpine(index), "default");
    nameLocalizedTMP->LocalizeByKey(BFR::Constants::GetHeroNameKey(hero));
    const bool isReworded = hero == Enums::HeroType::Hero_Archer;
    scriptLocalizedTMP->LocalizeByKey(fmt::format("hero_info_{}{}", index, isReworded ? "_ver2" : ""));
    SetUnlockFx();
    progression::RefreshTabDots();

    const auto player = PlayerDataArchive::Instance();
    const int step = HighestStepReached(ChallengeClearType::UnlockedHeroCount);
    if (step > player->HeroUnlockNotifyStep) player->SetHeroUnlockNotifyStep(step);
}

void UnitUnlockUIController::SetOnUI(Enums::Skill skill) {
    if (IsOpen()) return;
    auto& owned = SkillDataArchive::Instance()->SkillDict.at(skill);
    Open(UnlockType::Skill, "main_new_pu_title_skill");
    // Set before DescribeSkill and SetUnlockFx; the first looks up the skill's numbers by it.
    SKillType = skill;
    if (owned.is_new) owned.SetOffNew();

    skillIconImage->sprite = ItemSpriteContainer::Instance()->skillImageDict[skill];
    nameLocalizedTMP->LocalizeByKey(BFR::Constants::GetSkillNameKey(skill));
    DescribeSkill();
    SetUnlockFx();
    if (skill == Enums::Skill::Meteor) {
        ReportToOnboarding(OnboardingSteps::kSkillBox, "050_unlock_arrowrain_popup", "060_unlock_arrowrain_popup_ok");
    }
}

// The texts take their numbers in different ways, so the arguments must match the key. ForTheKing
// shows factor_1 as a whole percentage, 0.25 as 25, followed by factor_2. Attack replaces "*" with
// the percentage from factor_1 and "#" with factor_3. The others show factor_1 without its
// fraction, 12.8 as 12.
void UnitUnlockUIController::DescribeSkill() {
    const auto& row = SkillConfig::SkillDict.at(SKillType);
    const std::string key = fmt::format("skill_{}_info_ver2", static_cast<int>(SKillType));
    if (SKillType == Enums::Skill::ForTheKing) {
        scriptLocalizedTMP->Localize(key, static_cast<int>(row.factor_1 * 100), fmt::format("{}", row.factor_2));
    } else if (SKillType == Enums::Skill::Attack) {
        scriptLocalizedTMP->LocalizeByKey(
            key, {"*", "#"}, {QuenUtility::GetPercentString(row.factor_1), fmt::format("{}", row.factor_3)});
    } else {
        scriptLocalizedTMP->Localize(key, static_cast<int>(row.factor_1));
    }
}

void UnitUnlockUIController::SetUnlockFx() {
    // Clears what the previous announcement left on, since the same panel serves them all.
    for (const auto& effect : {normalUnlockFx, rareUnlockFx, epicUnlockFx, heroUnlockFx, skillUnlockFx}) {
        effect->SetActive(false);
    }
    heroUnlockFx->SetActive(unlockType == UnlockType::Hero);
    skillUnlockFx->SetActive(unlockType == UnlockType::Skill);
    gradeTextObject->SetActive(unlockType == UnlockType::Unit);
    // Heroes and skills have no grade, and UnitType may still hold an earlier unit.
    if (unlockType != UnlockType::Unit) return;

    const Tier tier = UnitConfig::UnitDict.at(UnitConfig::GetUnitId(UnitType)).unit_tier;
    // The rank is the index into both the effects and the grade's colours: Rare gives 1, so the
    // second of each. A tier outside the three gives a negative rank and no effect.
    const int rank = IndexOf(std::array{Tier::Normal, Tier::Rare, Tier::Epic}, tier);
    if (rank < 0) return;
    std::array{normalUnlockFx, rareUnlockFx, epicUnlockFx}[rank]->SetActive(true);
    gradeTextTMP->LocalizeByKey(GradeKey(UnitType, tier));
    gradeTextColorChangeController->SetColor(rank);
}

// Sends the first step at once and keeps the second in OnClose for the tap. Only players of the
// new onboarding are reported. The strings are captured by value, as the arguments are gone by the
// time of the tap.
void UnitUnlockUIController::ReportToOnboarding(const std::string& funnel, const std::string& shownStep,
                                                const std::string& closedStep) {
    if (!PlayerDataArchive::Instance()->Is_1_13_NewOnBoardingUser()) return;
    PollenEventController::TutorialStep(funnel, shownStep);
    OnClose = [=] { PollenEventController::TutorialStep(funnel, closedStep); };
}

void UnitUnlockUIController::Acknowledge() {
    // Empties OnClose before running it, so a second tap during the save sends nothing. This must
    // come before CloseUI, which may open the next announcement and set a report of its own.
    if (const Action report = std::exchange(OnClose, {})) report();
    CloseUI();
}

void UnitUnlockUIController::CloseUI() {
    // The order of the tests matters, because CheckUnlockQueue already shows the next item when
    // there is one. A closed panel or a running save must be ruled out before the queue is
    // touched.
    if (!IsOpen() || isSavingToClose || CheckUnlockQueue()) return;
    isSavingToClose = true;
    const auto close = [this] {
        // If another announcement has opened from the queue during the save, Open has reset the
        // flag and the panel stays.
        if (isSavingToClose) PanelController::CloseUI();
    };
    // The panel remains open until the save calls back; the flag meanwhile keeps further taps from
    // starting another save.
    BFNetworkManager::Instance()->SaveData(this, close, true);
}

}  // namespace bf
