/*
 * Pairs the names of the army screens with actions that open them on fixed sample units, heroes
 * and skills. Building the table opens nothing, because an entry looks up its controller when it
 * is run. Simple screens are opened by a lambda in the table. Those that need data changed or
 * widgets built beforehand go through the helpers above it.
 */
#include "drive/openers/Openers.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/bars/BottomTabUIController.h"
#include "ui/progression/heroes/HeroInfoUIController_New.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/progression/skills/SkillInfoUIController.h"
#include "ui/progression/skills/SkillItem.h"
#include "ui/progression/units/AbilityUpgradeUIController.h"
#include "ui/progression/units/UnitCard.h"
#include "ui/progression/units/UnitInfoUIController.h"
#include "ui/progression/units/UnitInfoUIController_New.h"
#include "ui/progression/units/UnitPromotionUIController.h"
#include "ui/progression/units/UnitSummonInfo.h"

namespace bf {
namespace {

using ArmyTab = UnitHeroUIController::TabType;
using UnitInfo = UnitInfoUIController_New;

constexpr int kKnight = 3;
constexpr int kSamurai = 11;

// Switches the bottom bar first, because the inner tab belongs to the page which that bar brings
// up. The three looks of UnitHeroUIController differ just in the tab passed here.
void OpenArmy(ArmyTab tab) {
    BottomTabUIController::Instance()->SetTab(BottomTabUIController::Tab::UnitHero);
    UnitHeroUIController::Instance()->SetTab(tab);
}

void CelebratePromotion() {
    auto& promotion = UnitCard(kSamurai).state.promotion_level;
    // Lifts the level to at least 1 and keeps a higher one: 0 becomes 1, while 4 stays 4. It is
    // written before SetOnUI, so the screen opens on a unit that has been promoted.
    promotion.SetValue(std::max(1, promotion.Value()));
    UnitPromotionUIController::Instance()->SetOnUI(kSamurai);
}

void RevealAbility() {
    // Takes the last ability in the knight's list, which must not be empty, since back() has no
    // defined result on an empty container.
    const auto* ability = LevelAbilitiesOf(kKnight).back();
    AbilityUpgradeUIController::Instance()->SetOnUI(kKnight, ability->upgrade_child, ability->choice_id, {});
}

/// No screen holds these two widgets, so they are put on a layer of their own.
void PlaceLooseWidgets() {
    scene::BuildApart([] {
        // Hangs the layer under the parent of the unit info node, so it is a sibling of that
        // screen and not part of it.
        auto row = kit::Layer(*UnitInfo::Instance()->GetNode().Parent(), "LooseWidgets", 190).Row();
        // UnitType::None is included on purpose as a third case, to show the widget without a unit
        // beside the two real ones.
        for (const auto type : {Enums::UnitType::Knight, Enums::UnitType::Goblin, Enums::UnitType::None}) {
            UnitSummonInfo::Build(row).SetUnit(type);
        }
        SkillIconItem::Build(row).SetSkill(Enums::Skill::Freeze);
    });
}

}  // namespace

Openers ArmyOpeners() {
    return {
        {"UnitHeroUIController", [] { OpenArmy(ArmyTab::Unit); }},
        {"UnitHeroUIController:heroes", [] { OpenArmy(ArmyTab::Hero); }},
        {"UnitHeroUIController:skills", [] { OpenArmy(ArmyTab::Skill); }},
        {"UnitInfoUIController_New", [] { UnitInfo::Instance()->SetOnUI(kKnight, false, UnitInfo::Tab::Card); }},
        {"UnitInfoUIController_New:preview",
         [] { UnitInfo::Instance()->SetOnUI(kSamurai, true, UnitInfo::Tab::Preview); }},
        {"UnitInfoUIController_New:promotion",
         [] { UnitInfo::Instance()->SetOnUI(kKnight, false, UnitInfo::Tab::Promotion); }},
        {"UnitInfoUIController", [] { UnitInfoUIController::Instance()->SetUI(kKnight); }},
        {"UnitPromotionUIController", CelebratePromotion},
        {"AbilityUpgradeUIController", RevealAbility},
        {"HeroInfoUIController_New",
         [] { HeroInfoUIController_New::Instance()->SetOnUI(Enums::HeroType::Hero_Knight); }},
        {"SkillInfoUIController", [] { SkillInfoUIController::Instance()->SetOnUI(Enums::Skill::Meteor); }},
        {"UnitSummonInfo", PlaceLooseWidgets},
    };
}

}  // namespace bf
