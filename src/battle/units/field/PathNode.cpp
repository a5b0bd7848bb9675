/*
 * Sets up one grid cell at the start of a battle. Initialized stores the cell's coordinates and
 * gimmick row, decides whether the cell is an obstacle, drops the old routes and then has
 * PlaceGimmick put the matching gimmick at the cell's position. Paths are filled in from outside
 * afterwards.
 */
#include "battle/units/field/PathNode.h"

#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/combat/gimmicks/Gimmick_NeutralArmory.h"
#include "battle/combat/gimmicks/Gimmick_NeutralTower.h"
#include "battle/combat/gimmicks/Gimmick_PoisonSwamp.h"
#include "battle/combat/gimmicks/Gimmick_Rock.h"
#include "engine/render/SpriteRenderer.h"

namespace bf {

void PathNode::Initialized(int x, int y, const GimmickConfig::Gimmick* gimmick) {
    gimmickData = gimmick;
    X = x;
    Y = y;
    const bool isRock = gimmick && gimmick->gimmick_type == Enums::GimmickType::Rock;
    // Only a rock makes the cell an obstacle; towers, armories and damage fields leave it at None.
    SetNodeType(isRock ? Enums::NodeType::Obstacle : Enums::NodeType::None);
    // Until this is filled again, PathTo gives an empty route.
    PathDict.clear();
    if (gimmick) PlaceGimmick(*gimmick);
}

void PathNode::SetNodeType(Enums::NodeType type) {
    NodeType = type;
    // Hidden for either type, so a tint shows only once the tile is enabled again.
    tileImage->SetEnabled(false);
}

void PathNode::PlaceGimmick(const GimmickConfig::Gimmick& row) {
    // Called only inside a matching case, so a gimmick type without one requests no obstacle.
    const auto place = [&] { return GimmickManager::Instance()->GetObstacle(row.gimmick_type, GetNode().Position()); };
    switch (row.gimmick_type) {
        using enum Enums::GimmickType;
        case Rock: place()->Get<Gimmick_Rock>()->SetRock(row.resource_id); break;
        case Neutral_Tower:
            place()->Get<Gimmick_NeutralTower>()->Initialized(row.collision_size, row.atk, row.hp, row.atk_spd,
                                                              row.atk_range, row.factor_1, row.factor_2);
            break;
        case Neutral_Armory:
            place()->Get<Gimmick_NeutralArmory>()->Initialized(row.resource_id, row.collision_size, row.hp,
                                                               row.factor_1);
            break;
        case Damage_Field:
            place()->Get<Gimmick_PoisonSwamp>()->Initialized(row.resource_id, row.atk, row.atk_spd);
            break;
        default: break;
    }
}

void PathNode::Tint(Color color) { tileImage->color = color; }

}  // namespace bf
