/*
 * Builds the unit, hero and skill screens on the canvas in a fixed order and keeps no references
 * to them. The order matters only between screens of equal sorting order: UnitInfoUIController,
 * for example, would cover UnitInfoUIController_New, and SkillInfoUIController, built last, would
 * cover all the others here.
 */
#include "app/screens/Screens.h"
#include "ui/progression/heroes/FreeShardUIController.h"
#include "ui/progression/heroes/HeroInfoUIController_New.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/progression/skills/SkillInfoUIController.h"
#include "ui/progression/units/AbilityUpgradeUIController.h"
#include "ui/progression/units/UnitInfoUIController.h"
#include "ui/progression/units/UnitInfoUIController_New.h"
#include "ui/progression/units/UnitPreviewUIController.h"
#include "ui/progression/units/UnitPromotionUIController.h"

namespace bf {

void BuildProgressionScreens(Node& canvas) {
    UnitHeroUIController::Build(canvas);
    UnitInfoUIController_New::Build(canvas);
    UnitInfoUIController::Build(canvas);
    UnitPromotionUIController::Build(canvas);
    UnitPreviewUIController::Build(canvas);
    AbilityUpgradeUIController::Build(canvas);
    HeroInfoUIController_New::Build(canvas);
    FreeShardUIController::Build(canvas);
    FreeEpicUnitUIController::Build(canvas);
    SkillInfoUIController::Build(canvas);
}

}  // namespace bf
