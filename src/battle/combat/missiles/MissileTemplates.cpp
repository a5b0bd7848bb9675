/*
 * Describes how each projectile is built and fills the tables from which
 * `MissileManager::OnCreate` makes its pools. `Of` turns a short design into a builder, with the
 * attacker and flight classes chosen by template arguments. The key of an entry is what the
 * getters pass to `Take`, so a shooter without an entry cannot shoot.
 */
#include "battle/combat/missiles/MissileManager.h"
#include "battle/units/field/Battlefield.h"
#include "core/Constants.h"
#include "engine/physics/Collider.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace bf {
namespace {

/// Over everything that stands on the field.
constexpr int kMissileOrder = field::kObjectOrder + 10;

// The defaults suit a light, slightly arched shot, and the tables name only what differs. A
// `height` of 0 flies straight, while 0.35 lifts the middle of the flight by 0.35.
struct Design {
    const char* skeleton;
    float speed = 5;
    float height = 0.25f;
    float rotate = 0;
    float radius = 0.08f;
};

// The returned builder runs later and possibly many times, so it holds its own copy of the design.
// `skeleton` is copied as a bare pointer and needs text that lives as long as the program, such as
// a literal.
template <class Hits = Attacker, class Flight = Missile>
scene::Template<Missile> Of(Design design) {
    return [design](Node& parent) -> Ref<Missile> {
        Node& node = parent.AddChild(design.skeleton);
        node.tag = BFR::Constants::Tag_Missile;
        auto& missile = node.Add<Flight>();
        missile.speed = design.speed;
        missile.height = design.height;
        missile.rotate = design.rotate;
        missile.collider = node.Add<Collider>(Shape::Circle(design.radius));
        missile.collider->isTrigger = true;
        missile.attacker = node.Add<Hits>();

        // The art has a node of its own, so that spinning or flipping it does not turn the
        // collider's node.
        missile.spineTransform = node.AddChild("Art");
        auto& art = missile.spineTransform->template Add<SkeletonRenderer>();
        art.sortingOrder = kMissileOrder;
        art.startingClip = "fly";
        art.SetData(design.skeleton);
        missile.missileSkeleton = art;
        return missile;
    };
}

MissileDictionary UnitTemplates() {
    // The spin is applied once per frame: the hammer's -24 degrees make a full turn in 15 frames.
    MissileDictionary templates{
        {2, Of({.skeleton = "missile_arrow", .height = 0.35f})},
        {5, Of({.skeleton = "missile_fireball", .speed = 4, .radius = 0.12f})},
        {9, Of({.skeleton = "missile_feather", .height = 0.05f})},
        {12, Of<LancerMissileAttacker>({.skeleton = "missile_spear", .speed = 6, .height = 0, .radius = 0.15f})},
        {13, Of<WolfRiderMissileAttacker>({.skeleton = "missile_javelin", .height = 0.15f, .radius = 0.12f})},
        {15, Of({.skeleton = "missile_hammer", .height = 0, .rotate = -24, .radius = 0.15f})},
        {18, Of({.skeleton = "missile_holy_light", .speed = 4})},
        {19, Of({.skeleton = "missile_dragon_fire", .speed = 4, .height = 0, .radius = 0.15f})},
        {20, Of({.skeleton = "missile_shuriken", .speed = 6.5f, .height = 0.05f, .rotate = -32})},
        {30, Of<FreischutzMissileAttacker>({.skeleton = "missile_bullet", .speed = 8, .height = 0, .radius = 0.12f})},
        {1002, Of({.skeleton = "missile_bone_arrow", .height = 0.35f})},
        {1005, Of({.skeleton = "missile_hex", .speed = 4, .radius = 0.12f})},
        {1010, Of({.skeleton = "missile_screech", .speed = 3.5f, .height = 0})},
        {1021, Of({.skeleton = "missile_spit", .speed = 3.5f, .height = 0.5f, .radius = 0.12f})},
        {1024, Of({.skeleton = "missile_sting", .height = 0})},
        {1025, Of({.skeleton = "missile_web", .speed = 4, .rotate = 8, .radius = 0.12f})},
        {10002, Of({.skeleton = "missile_ghost_fire", .speed = 4, .radius = 0.18f})},
    };
    // Champions and the other bosses shoot what their kind does.
    constexpr std::pair<int, int> kSameAs[] = {{5002, 1002}, {5005, 1005}, {5010, 1010},  {5021, 1021},
                                               {5024, 1024}, {5025, 1025}, {10003, 1021}, {10004, 1025}};
    // The copied template is a separate entry and so gets a separate pool: 5002 shoots the bone
    // arrow of 1002. `at` throws if the kind is missing from the table above.
    for (const auto& [id, kind] : kSameAs) templates[id] = templates.at(kind);
    return templates;
}

}  // namespace

MissileManager::MissileManager() : unitMissileDict(UnitTemplates()) {
    heroMissileDict = {
        {ToInt(Enums::HeroType::Hero_Archer), Of({.skeleton = "missile_hero_arrow", .speed = 7, .height = 0.2f})},
        {ToInt(Enums::HeroType::Hero_Kreek), Of({.skeleton = "missile_mortar", .height = 0.6f, .radius = 0.14f})},
    };
    // `GetFortressMissile` needs the `FortressMissile` class, so a new shell for it must name that
    // class here.
    towerMissileDict = {
        {kTowerShot, Of<Attacker, FortressMissile>({.skeleton = "missile_cannonball"})},
        {kHeavyShot, Of<Attacker, FortressMissile>({.skeleton = "missile_cannonball", .speed = 4, .height = 0.6f})},
        {kCursedShot, Of<Attacker, FortressMissile>({.skeleton = "missile_cursed_ball"})},
        {kCannonShot, Of({.skeleton = "missile_great_shell", .height = 1.6f, .radius = 0.25f})},
    };
    // Counts on boss values running from 1 to `Boss_GrimReaper` without a gap. A boss numbered
    // above it would have no projectile until the bound is raised.
    for (int boss = 1; boss <= ToInt(Enums::RaidBossType::Boss_GrimReaper); ++boss) {
        raidBossMissileDict[boss] = Of<Attacker, RaidBossMissile>({.skeleton = "missile_raid", .radius = 0.3f});
    }
}

}  // namespace bf
