/*
 * Shows the picture for one enemy's type and, on a tap, hands the unit last set to the stage
 * information.
 */
#include "core/widgets/ItemEnemyInfo.h"

#include "config/units/UnitConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "support/collections/Lists.h"
#include "ui/lobby/stage/StageInfoUIController.h"

namespace bf {
namespace {

using enum Enums::UnitType;

constexpr std::array kPicturedTypes{Hobbit_Warrior, Elf_Archer, Knight,   Dwarf_HorseRiding, Wizard, Giant,
                                    Musket,         Bat,        Big_Frog, Flytrap,           Bee,    Spider,
                                    DiamondGolem,   VampireBat};

}  // namespace

void ItemEnemyInfo::OnCreate() {
    // The id is read at the tap, so a cell given another enemy needs no new handler.
    OnTap(frameButton, this, [this] { StageInfoUIController::Instance()->SetInfoTag(unitId, GetNode().Position()); });
}

void ItemEnemyInfo::SetEnemy(int id) {
    unitId = id;
    const Enums::UnitType type = UnitConfig::UnitDict.at(unitId).unit_type;
    const int commonEnemy = UnitConfig::kFirstEnemyId + ToInt(type);
    // A type outside the list gets an empty sprite, which also clears the picture of the enemy set
    // before.
    enemyImage->sprite =
        Contains(kPicturedTypes, type) ? ItemSpriteContainer::Instance()->GetUnitAImage(commonEnemy) : Sprite();
}

}  // namespace bf
