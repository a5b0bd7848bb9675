/*
 * Assembles the game objects of troops, heroes and walkers from tables of classes and bodies. A
 * builder looks up the row where there is a table, adds a hidden node with the class on it, and
 * passes it to `Assemble`, which adds colliders, figure, attack modules, gauges and effects. That
 * order matters, because later steps use the type, figure and skeleton that earlier ones stored in
 * the unit. The objects are still inactive when they are returned, and whoever takes them has to
 * activate them.
 */
#include "battle/units/roster/UnitTemplates.h"

#include "battle/combat/FieldArt.h"
#include "battle/combat/attacks/HitscanAttackModule.h"
#include "battle/combat/attacks/MeleeAttackModule.h"
#include "battle/combat/attacks/RangeAttackModule.h"
#include "battle/combat/effects/UnitFxController.h"
#include "battle/combat/heroes/ArcherHero.h"
#include "battle/combat/heroes/KnightHero.h"
#include "battle/combat/heroes/KreekHero.h"
#include "battle/combat/heroes/SeraphHero.h"
#include "battle/combat/heroes/WhirlwindHero.h"
#include "battle/combat/heroes/WizardHero.h"
#include "battle/units/classes/Destroyer.h"
#include "battle/units/classes/DiamondGolem.h"
#include "battle/units/classes/Dragon.h"
#include "battle/units/classes/DragonFighter.h"
#include "battle/units/classes/Dwarf_Blacksmith.h"
#include "battle/units/classes/ElfArcher.h"
#include "battle/units/classes/Flytrap.h"
#include "battle/units/classes/Freischutz.h"
#include "battle/units/classes/Giant.h"
#include "battle/units/classes/Goblin.h"
#include "battle/units/classes/GoblinSapper.h"
#include "battle/units/classes/GoldenKnight.h"
#include "battle/units/classes/Golem.h"
#include "battle/units/classes/GuardianKnight.h"
#include "battle/units/classes/Hawk.h"
#include "battle/units/classes/HobbitWarrior.h"
#include "battle/units/classes/HorseRiding.h"
#include "battle/units/classes/Knight.h"
#include "battle/units/classes/KnightGoblin.h"
#include "battle/units/classes/Lancer.h"
#include "battle/units/classes/Musket.h"
#include "battle/units/classes/Ninja.h"
#include "battle/units/classes/NinjaLog.h"
#include "battle/units/classes/Priest.h"
#include "battle/units/classes/Samurai.h"
#include "battle/units/classes/Shielder.h"
#include "battle/units/classes/TemplePriest.h"
#include "battle/units/classes/VampireBat.h"
#include "battle/units/classes/Wizard.h"
#include "battle/units/classes/WolfRider.h"
#include "battle/units/hero/Hero.h"
#include "battle/units/unit/UnitHitBox.h"
#include "battle/units/walkers/GoldGoblin.h"
#include "battle/units/walkers/InjuredSoldier.h"
#include "core/Constants.h"
#include "core/assets/ItemSpineContainer.h"
#include "core/gauges/VitalGaugeController.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

using Enums::HeroType;
using Enums::UnitType;

/// The measures of a figure that faces right, from its feet.
struct Body {
    /// Of the round body that others cannot enter. Two of these must fit within the shortest weapon's reach.
    float radius;
    Vec2 hitSize;
    /// The middle of the hit box, which projectiles aim at.
    float centerY;
    /// Where its shots start.
    Vec2 muzzle;
};

// On the ground bodies `centerY` is about half the height of the hit box, as 0.45 is of 0.9 for
// `kFoot`; change the two together.
constexpr Body kSmall{0.21f, {0.4f, 0.8f}, 0.4f, {0.25f, 0.4f}};
constexpr Body kFoot{0.24f, {0.45f, 0.9f}, 0.45f, {0.35f, 0.45f}};
constexpr Body kRider{0.28f, {0.75f, 1.05f}, 0.52f, {0.3f, 0.85f}};
// This has the largest radius. Two such bodies in touch have their centers 0.58 apart, so it is
// the first to break the rule on reach if it grows.
constexpr Body kBrute{0.29f, {0.8f, 1.3f}, 0.65f, {0.45f, 0.7f}};
constexpr Body kCrawler{0.27f, {0.7f, 0.8f}, 0.4f, {0.35f, 0.4f}};
// The center lies higher than the box is tall, 0.78 against 0.6, which lifts the hit box off the
// ground.
constexpr Body kFlier{0.28f, {0.6f, 0.6f}, 0.78f, {0.3f, 0.78f}};
constexpr Body kHero{0.28f, {0.55f, 1.1f}, 0.55f, {0.4f, 0.6f}};

/// The height of a thrust: low enough to meet every hit box on the ground.
constexpr Vec2 kWeaponHand{0, 0.3f};

// Turns the adding of a component into a plain function with one signature, so that different
// classes fit into one constant table. `Class` must derive from `Base`; heroes name `Hero` as the
// base to get that type back.
template <class Class, class Base = BaseUnit>
Base& Add(Node& node) {
    return node.Add<Class>();
}

struct UnitKind {
    UnitType type;
    BaseUnit& (*addClass)(Node&);
    Body body;
};

// Both `PooledUnitTypes` and `BuildUnit` read this table, so a new row makes a kind pooled and
// buildable at once. Give each type one row only, or it would be listed twice among the pooled
// types. Kinds without behavior of their own use `BaseUnit` itself, and a class may serve two
// kinds with different bodies, as `Goblin` does.
constexpr UnitKind kUnits[] = {
    {UnitType::Hobbit_Warrior, Add<HobbitWarrior>, kSmall},
    {UnitType::Elf_Archer, Add<ElfArcher>, kFoot},
    {UnitType::Knight, Add<Knight>, kFoot},
    {UnitType::Dwarf_HorseRiding, Add<HorseRiding>, kRider},
    {UnitType::Wizard, Add<Wizard>, kFoot},
    {UnitType::Giant, Add<Giant>, kBrute},
    {UnitType::Musket, Add<Musket>, kFoot},
    {UnitType::Goblin, Add<Goblin>, kSmall},
    {UnitType::Hawk, Add<Hawk>, kFlier},
    {UnitType::Bat, Add<BaseUnit>, kFlier},
    {UnitType::Samurai, Add<Samurai>, kFoot},
    {UnitType::Lancer, Add<Lancer>, kFoot},
    {UnitType::WolfRider, Add<WolfRider>, kRider},
    {UnitType::Goblin_Sapper, Add<GoblinSapper>, kSmall},
    {UnitType::Shielder, Add<Shielder>, kFoot},
    {UnitType::Golem, Add<Golem>, kBrute},
    {UnitType::Mini_Golem, Add<BaseUnit>, kSmall},
    {UnitType::Priest, Add<Priest>, kFoot},
    {UnitType::Dragon, Add<Dragon>, kFlier},
    {UnitType::Ninja, Add<Ninja>, kFoot},
    {UnitType::Big_Frog, Add<BaseUnit>, kCrawler},
    {UnitType::Baby_Frog, Add<BaseUnit>, kSmall},
    {UnitType::Flytrap, Add<Flytrap>, kFoot},
    {UnitType::Bee, Add<BaseUnit>, kFlier},
    {UnitType::Spider, Add<BaseUnit>, kCrawler},
    {UnitType::Destroyer, Add<Destroyer>, kFoot},
    {UnitType::GuardianKnight, Add<GuardianKnight>, kBrute},
    {UnitType::Dwarf_Blacksmith, Add<Dwarf_Blacksmith>, kFoot},
    {UnitType::DiamondGolem, Add<DiamondGolem>, kBrute},
    {UnitType::VampireBat, Add<VampireBat>, kFlier},
    {UnitType::Freischutz, Add<Freischutz>, kFoot},
    {UnitType::DragonFighter, Add<DragonFighter>, kFoot},
    {UnitType::TemplePriest, Add<TemplePriest>, kFoot},
    {UnitType::King_Goblin, Add<Goblin>, kFoot},
    {UnitType::Golden_Knight, Add<GoldenKnight>, kFoot},
    {UnitType::Knight_Goblin, Add<KnightGoblin>, kSmall},
    {UnitType::NinjaLog, Add<NinjaLog>, kSmall},
};

// Has no body, since every hero is assembled with `kHero`.
struct HeroKind {
    HeroType type;
    Hero& (*addClass)(Node&);
};

constexpr HeroKind kHeroes[] = {
    {HeroType::Hero_Knight, Add<KnightHero, Hero>}, {HeroType::Hero_Whirlwind, Add<WhirlwindHero, Hero>},
    {HeroType::Hero_Archer, Add<ArcherHero, Hero>}, {HeroType::Hero_Wizard, Add<WizardHero, Hero>},
    {HeroType::Hero_Kreek, Add<KreekHero, Hero>},   {HeroType::Hero_Seraph, Add<SeraphHero, Hero>},
};

// Serves both tables, as their rows each have a `type`. The reference points into a constant table
// and stays valid for the whole run; a type without a row throws instead of giving null.
template <class Table, class Type>
const auto& RowOf(const Table& table, Type type) {
    const auto* row = FindIf(table, [type](const auto& kind) { return kind.type == type; });
    if (!row) throw std::invalid_argument("no template for " + EnumName(type));
    return *row;
}

Node& AddHidden(Node& parent, std::string name) {
    Node& node = parent.AddChild(std::move(name));
    // Happens before the caller adds any component, so the object is not active while half built.
    node.SetActive(false);
    return node;
}

// Gives the unit two colliders with separate jobs. The round one keeps others out and watches no
// trigger layers; the box registers hits and pushes nobody. The round one sits at `kBodyOffset`,
// the same offset that the target searches add to a unit's position, so they measure from its
// middle.
void AddColliders(BaseUnit& unit, const Body& body) {
    unit.bodyRadius = body.radius;
    unit.circleColl = unit.GetNode().Add<Collider>(Shape::Circle(body.radius), BaseUnit::kBodyOffset);
    unit.circleColl->isKinematic = false;
    unit.circleColl->triggerLayers = 0;

    Node& hitNode = unit.GetNode().AddChild("HitBox");
    // The tag goes on this child rather than on the unit's own node, which keeps the box apart
    // from the round body.
    hitNode.tag = BFR::Constants::Tag_Unit;
    unit.hitBox = hitNode.Add<Collider>(Shape::Box(body.hitSize), Vec2{0, body.centerY});
    unit.hitBox->pushes = 0;
    unit.hitBoxCont = hitNode.Add<UnitHitBox>();
}

// Must run before the attack modules are added, because it creates the `unitObj` they hang from
// and the skeleton they share.
void AddFigure(BaseUnit& unit, Node& looks, const SkeletonData* figure) {
    field::SortAsObject(unit.GetNode());
    unit.unitObj = looks.AddChild("Figure");
    Node& node = unit.unitObj->AddChild("Skeleton");
    unit.skeleton = node.Add<SkeletonRenderer>();
    // `figure` is null for pooled troops other than the ninja's log; the renderer is created all
    // the same, so that others can already hold on to it.
    unit.skeleton->SetData(figure);
    unit.SpineRenderCont = node.Add<SpineRenderController>(unit.skeleton);
}

// Every unit gets all three modules, whatever its attack type. Their points are children of the
// figure and so move along with it. `unit.UnitType` must be set by now, as the melee module is
// made for that type.
void AddAttackModules(BaseUnit& unit, const Body& body) {
    unit.meleeModule = MeleeAttackModule::AddFor(field::AddPoint(*unit.unitObj, "Melee", kWeaponHand), unit.UnitType);
    unit.rangeModule = field::AddPoint(*unit.unitObj, "Range", body.muzzle).Add<RangeAttackModule>();
    unit.hitscanModule = field::AddPoint(*unit.unitObj, "Hitscan", body.muzzle).Add<HitscanAttackModule>();
    unit.meleeModule->skeleton = unit.rangeModule->skeleton = unit.hitscanModule->skeleton = unit.skeleton;
}

void AddGauges(BaseUnit& unit, Node& looks) {
    using Gauge = VitalGaugeController;
    unit.gaugeObject = looks.AddChild("Gauges");
    // `hpCont` starts out as the normal gauge; the gauge for heroes and bosses is built beside it
    // but not chosen here.
    unit.hpCont = unit.normalUnitHpCont = Gauge::Build(*unit.gaugeObject, Gauge::GaugeType::Unit);
    unit.heroBossHpCont = Gauge::Build(*unit.gaugeObject, Gauge::GaugeType::Hero);
}

void AddStatusEffects(BaseUnit& unit, Node& looks) {
    unit.fxController = UnitFxController::Build(unit.GetNode());
    unit.fxParent = unit.fxController->fxParent;
    // The controller stays on the unit's node, while the parent of its effects moves below the
    // looks so that the effects are scaled with the figure.
    unit.fxParent->SetParent(looks);
}

/// Troops have no figure yet: they take that of their row at every spawn.
template <class Unit>
Unit& Assemble(Unit& unit, UnitType type, const Body& body, const SkeletonData* figure) {
    // Has to come first, because `AddAttackModules` reads the type from the unit.
    unit.UnitType = type;
    AddColliders(unit, body);
    // All that is below this node takes the scale of the unit's row.
    Node& looks = unit.GetNode().AddChild("Looks");
    // Hangs below the looks, so it rises with the scale: at 0.45, a scale of 2 puts it 0.9 above
    // the feet.
    unit.RealCenterAnchor = field::AddPoint(looks, "Center", {0, body.centerY});
    AddFigure(unit, looks, figure);
    AddAttackModules(unit, body);
    AddGauges(unit, looks);
    AddStatusEffects(unit, looks);
    // Comes last, so that the parts a class adds for itself can build on everything above.
    unit.BuildParts();
    return unit;
}

/// Walkers and the ninja's log have no row, and their figures are numbered by their kind.
const SkeletonData* FigureOf(UnitType type) { return ItemSpineContainer::Instance()->GetUnitSpine(ToInt(type)); }

template <class Class>
Class& BuildWalkerOf(Node& parent, UnitType type) {
    Node& node = AddHidden(parent, EnumName(type));
    // The sorting is set up within this call, by `AddFigure`, so the order can be raised only
    // afterwards.
    Class& walker = Assemble(node.Add<Class>(), type, kFoot, FigureOf(type));
    // The battle turns on it, so the crowd that gathers round must not hide it.
    node.Get<SortingGroup>()->sortingOrder = field::kObjectOrder + 1;
    return walker;
}

}  // namespace

// Gives the types in the order of the table, as a new list on every call.
std::vector<UnitType> PooledUnitTypes() {
    std::vector<UnitType> types;
    for (const auto& kind : kUnits) types.push_back(kind.type);
    return types;
}

BaseUnit& BuildUnit(Node& parent, UnitType type) {
    // The lookup comes before the node is added, so an unknown type throws without leaving an
    // empty node under the parent.
    const auto& kind = RowOf(kUnits, type);
    // The log is the one pooled kind that gets its figure now; the others pass null and are
    // dressed when they spawn.
    const auto* figure = type == UnitType::NinjaLog ? FigureOf(type) : nullptr;
    return Assemble(kind.addClass(AddHidden(parent, EnumName(type))), type, kind.body, figure);
}

Hero& BuildHero(Node& parent, HeroType type) {
    Hero& hero = RowOf(kHeroes, type).addClass(AddHidden(parent, EnumName(type)));
    // Set before `Assemble`, whose `BuildParts` may need to know the hero. The unit type is `None`
    // for all heroes, so only this field tells them apart.
    hero.HeroType = type;
    return Assemble(hero, UnitType::None, kHero, ItemSpineContainer::Instance()->GetHeroSpine(type));
}

InjuredSoldier& BuildWalker(Node& parent, bool isThief) {
    // Both walkers share one class, and the type alone decides the figure and the name of the
    // node.
    return BuildWalkerOf<InjuredSoldier>(parent, isThief ? UnitType::Thief : UnitType::InjuredSoldier);
}

GoldGoblin& BuildGoldGoblin(Node& parent) { return BuildWalkerOf<GoldGoblin>(parent, UnitType::GoldGoblin); }

}  // namespace bf
