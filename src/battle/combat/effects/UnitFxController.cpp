/*
 * Creates the status and buff effects of one unit and fits them to the size of its figure. Build
 * makes the effects under one child node and stores them in fields, where the position in a list
 * decides the role. Initialized later looks up the unit's size class and gives the effects an
 * offset, scale and depth from the placement constants. After that the effects are switched on and
 * off by setters here or through the public fields. The tables, the lists and the order in Build
 * must therefore stay in step.
 */
#include "battle/combat/effects/UnitFxController.h"

#include <array>

#include "battle/combat/effects/Effect.h"
#include "battle/units/roster/UnitManager.h"

namespace bf {
namespace {

// Size types run from 1 to 7 and the tables from 0 to 6. A new class needs a value in each table
// and in All.
constexpr int kSizeClasses = 7;
// The number of tree heals that can show on one unit at the same time.
constexpr int kWorldTreePairs = 3;
// Depths beside the figure's own
constexpr float kFront = -0.1f;
constexpr float kBack = 0.1f;

/// One value for each size class: small, medium and large walkers, big fliers, hornets, bulky walkers, bats.
using BySize = std::array<float, kSizeClasses>;

constexpr BySize All(float value) { return {value, value, value, value, value, value, value}; }

/// Where an effect sits on a unit.
struct Placement {
    // A placement names just what differs from these defaults: in front of the figure, no offset,
    // scale 1.
    float depth = kFront;
    BySize x = All(0);
    BySize y = All(0);
    BySize scale = All(1);
};

// How much higher and larger the figures of each class are drawn than the measures below assume
constexpr BySize kFigureHeight{2.1f, 1.7f, 1.35f, 0.95f, 1, 1.2f, 1};
// Multiplied into the scale of each placement. A freeze on the smallest class gets 0.2 * 2 = 0.4.
constexpr BySize kFigureScale{2, 1.7f, 1.35f, 1.35f, 1.3f, 1.2f, 1.3f};
/// Lifts what would stand on the ground to the underside of a flier.
constexpr BySize kHover{0, 0, 0, 0.45f, 0.4f, 0, 0.4f};

constexpr BySize kRallyScale{0.3f, 0.5f, 0.5f, 0.5f, 0.4f, 0.5f, 0.4f};
constexpr BySize kHeroScale{0.5f, 0.5f, 0.7f, 0.5f, 0.5f, 0.7f, 0.5f};
constexpr BySize kChampionScale{0.4f, 0.5f, 0.7f, 0.5f, 0.5f, 0.7f, 0.5f};
constexpr BySize kHealScale{1, 1, 1.8f, 1.2f, 1.2f, 1.8f, 1.2f};
constexpr BySize kChoiceScale{0.35f, 0.5f, 0.7f, 0.5f, 0.5f, 0.7f, 0.5f};
constexpr BySize kWorldTreeScale{0.6f, 0.6f, 1, 0.7f, 0.7f, 1, 0.7f};

constexpr Placement kFreeze{.y = kHover, .scale = {0.2f, 0.3f, 0.5f, 0.3f, 0.3f, 0.3f, 0.3f}};
constexpr Placement kParalysis{.y = {0.2f, 0.2f, 0.3f, 0.8f, 0.6f, 0.3f, 0.6f}, .scale = {0.7f, 0.7f, 1, 1, 1, 1, 1}};
constexpr Placement kWeb{.depth = kBack, .y = {0, 0, 0, 0.63f, 0.55f, 0, 0.55f}, .scale = {1, 1, 1.3f, 1, 1, 1.3f, 1}};
constexpr Placement kHeal{.y = kHover, .scale = kHealScale};
constexpr Placement kHealBase{.depth = kBack, .scale = kHealScale};
constexpr Placement kStun{.y = {0.4f, 0.55f, 0.95f, 1.23f, 1, 0.95f, 1},
                          .scale = {0.3f, 0.4f, 0.5f, 0.4f, 0.4f, 0.5f, 0.4f}};
constexpr Placement kBlacksmith{.y = {0.18f, 0.3f, 0.5f, 0.85f, 0.85f, 0.6f, 0.85f},
                                .scale = {0.5f, 0.6f, 0.8f, 0.6f, 0.6f, 0.9f, 0.6f}};
// Just behind the figure, yet in front of the effects at kBack.
constexpr Placement kAurora{.depth = 0.01f,
                            .x = {0, 0, 0, 0, 0, -0.1f, 0},
                            .y = {0, 0, 0, 0.35f, 0.33f, 0, 0.5f},
                            .scale = {0.3f, 0.45f, 0.55f, 0.5f, 0.4f, 0.7f, 0.4f}};
// Has no scale of its own, so the figure's scale alone sizes it.
constexpr Placement kSylph{.y = {0.21f, 0.38f, 0.58f, 1.1f, 0.85f, 0.925f, 1.2f}};
constexpr Placement kClaw{.x = {0.03f, 0.046f, 0.118f, 0.049f, 0.138f, 0.118f, 0.138f},
                          .y = {0.292f, 0.47f, 0.757f, 1.012f, 0.778f, 0.757f, 0.778f},
                          .scale = {0.4f, 0.4f, 0.6f, 0.5f, 0.5f, 0.6f, 0.5f}};
constexpr Placement kTurtleShield{.x = {-0.061f, -0.061f, -0.061f, -0.061f, -0.061f, 0, -0.061f},
                                  .y = {0, 0, 0.054f, 0.555f, 0.449f, 0.3f, 0.449f},
                                  .scale = {0.1f, 0.13f, 0.17f, 0.14f, 0.1f, 0.2f, 0.1f}};
constexpr Placement kRallyCrown{.y = {0.45f, 0.7f, 1, 1.25f, 1.1f, 1.25f, 1.1f}, .scale = kRallyScale};
constexpr Placement kRallyRing{
    .depth = kBack, .y = {0.1f, 0.15f, 0.25f, 0.13f, 0.145f, 0.13f, 0.145f}, .scale = kRallyScale};
constexpr Placement kHeroArrivalBack{.depth = kBack, .scale = kHeroScale};
constexpr Placement kHeroArrivalFront{.scale = kHeroScale};
constexpr Placement kHeroAuraRing{
    .depth = kBack, .y = {0.185f, 0.15f, 0.25f, 0.13f, 0.25f, 0.25f, 0.25f}, .scale = kHeroScale};
constexpr Placement kHeroAuraArrow{.y = {0.5f, 0.75f, 1, 1.35f, 1.1f, 1, 1.1f}, .scale = kHeroScale};
constexpr Placement kChampionArrow{.y = {0.55f, 0.75f, 1, 1.35f, 1.1f, 1, 1.1f}, .scale = kChampionScale};
constexpr Placement kChampionRing{.depth = kBack, .scale = kChampionScale};
constexpr Placement kChoiceBack{.depth = kBack, .scale = kChoiceScale};
constexpr Placement kChoiceFront{.scale = kChoiceScale};
constexpr Placement kBurn{.y = kHover, .scale = {0.45f, 0.55f, 0.9f, 0.65f, 0.6f, 0.9f, 0.6f}};
constexpr Placement kWorldTreeBack{.depth = kBack, .scale = kWorldTreeScale};
constexpr Placement kWorldTreeFront{.scale = kWorldTreeScale};

}  // namespace

// Must run before Initialized, which uses the effects made here without checking for them.
UnitFxController& UnitFxController::Build(Node& unitNode) {
    auto& self = unitNode.Add<UnitFxController>();
    self.fxParent = unitNode.AddChild("Effects");
    // An effect with a starting clip plays that whenever it is shown.
    const auto add = [&self](std::string_view skeleton, std::string startingClip = {}, float depth = kFront) -> Fx {
        auto& fx = AddEffect(*self.fxParent, skeleton, kFigureOrder);
        fx.GetNode().depth = depth;
        fx.startingClip = std::move(startingClip);
        fx.Initialize();
        return fx;
    };
    self.freezeFx = add("fx_freeze");
    self.forthekingFx = {add("fx_rally_buff"), add("fx_rally_buff")};
    // Initialized has no placement for this pair, so the depth given here is the one that stays.
    self.summonFx = {add("fx_summon", {}, kBack), add("fx_summon")};
    self.paralysisFx = add("fx_paralysis");
    self.healFx = add("fx_heal");
    // Both lists grow together, because GetWorldTreeHealFx joins a back and a front by their
    // shared index.
    for (int pair = 0; pair < kWorldTreePairs; ++pair) {
        self.worldTreeHealFx_Back.push_back(add("fx_tree_heal"));
        self.worldTreeHealFx_Front.push_back(add("fx_tree_heal"));
    }
    self.webFx = add("fx_web");
    self.stunFx = add("fx_stun");
    // Initialized places these by index: arrival back, arrival front, aura ring, aura arrow.
    // Reordering them would put the clips in the wrong places.
    self.heroAppearanceFx = {add("fx_hero_arrival", "back"), add("fx_hero_arrival", "front"),
                             add("fx_hero_aura", "buff_ground"), add("fx_hero_aura", "buff_arrow")};
    // The two are identical until Initialized places the first as the arrow and the second as the
    // ring.
    self.raidBossBuffFx = {add("fx_champion_aura"), add("fx_champion_aura")};
    self.dwarfBlacksmithFx = add("fx_forge_buff");
    self.clawFx = add("fx_claw")->GetNode();
    self.turtle_shieldFx = add("fx_turtle_shield");
    self.championAuroraFx = add("fx_aurora", "idle");
    self.templePriestHealFx = {add("fx_temple_heal"), add("fx_temple_heal")};
    self.choiceBuffFx = {add("fx_hero_aura", "buff_ground"), add("fx_hero_aura", "buff_arrow")};
    self.BurnFx = add("fx_burn", "idle");
    self.sylphBuffFx = add("fx_wind_buff");
    return self;
}

void UnitFxController::Initialized() {
    // The flag is set before the size is looked up, so a call that leaves early on an unknown size
    // also counts as the first.
    if (std::exchange(isIntiialized, true)) return;
    const int size = UnitManager::GetUnitSizeType(GetNode().Get<BaseUnit>()) - 1;
    // A size type below 1 or above 7 has no column in the tables, and reading one would go past
    // their ends.
    if (size < 0 || size >= kSizeClasses) return;

    const auto place = [size](Node& node, const Placement& placement) {
        // The height factor stretches x as well as y. The claw on the smallest class goes to x
        // 0.03 * 2.1 = 0.063 and y 0.292 * 2.1 = 0.613, at scale 0.4 * 2 = 0.8.
        node.SetLocalPosition(Vec2{placement.x[size], placement.y[size]} * kFigureHeight[size]);
        node.SetScale(placement.scale[size] * kFigureScale[size]);
        node.depth = placement.depth;
    };
    // Pairs effects with placements by hand. An effect left out keeps the position and scale it
    // was created with. The references are to constants that outlive this table.
    const std::pair<Fx, const Placement&> placements[] = {
        {freezeFx, kFreeze},
        {forthekingFx[0], kRallyCrown},
        {forthekingFx[1], kRallyRing},
        {paralysisFx, kParalysis},
        {webFx, kWeb},
        {healFx, kHeal},
        {stunFx, kStun},
        {dwarfBlacksmithFx, kBlacksmith},
        {heroAppearanceFx[0], kHeroArrivalBack},
        {heroAppearanceFx[1], kHeroArrivalFront},
        {heroAppearanceFx[2], kHeroAuraRing},
        {heroAppearanceFx[3], kHeroAuraArrow},
        {raidBossBuffFx[0], kChampionArrow},
        {raidBossBuffFx[1], kChampionRing},
        {turtle_shieldFx, kTurtleShield},
        {championAuroraFx, kAurora},
        {templePriestHealFx[0], kHealBase},
        {templePriestHealFx[1], kHeal},
        {choiceBuffFx[0], kChoiceBack},
        {choiceBuffFx[1], kChoiceFront},
        {sylphBuffFx, kSylph},
        {BurnFx, kBurn},
    };
    for (const auto& [fx, placement] : placements) place(fx->GetNode(), placement);
    // All pairs get the same spot, so several tree heals at once lie over each other.
    for (const auto& fx : worldTreeHealFx_Back) place(fx->GetNode(), kWorldTreeBack);
    for (const auto& fx : worldTreeHealFx_Front) place(fx->GetNode(), kWorldTreeFront);
    place(*clawFx, kClaw);
    SetBurnFx(false);
}

void UnitFxController::SetBurnFx(bool isOn) { BurnFx->SetActive(isOn); }

void UnitFxController::SetChampionAuroraFx(bool isActive) { championAuroraFx->SetActive(isActive); }

std::vector<UnitFxController::Fx> UnitFxController::GetWorldTreeHealFx() const {
    for (size_t i = 0; i < worldTreeHealFx_Back.size(); ++i) {
        // The back alone decides whether a pair is free. The caller has to show it, or the next
        // call returns the same pair. The result holds the back first, then the front.
        if (!worldTreeHealFx_Back[i]->IsActiveSelf()) return {worldTreeHealFx_Back[i], worldTreeHealFx_Front[i]};
    }
    return {};
}

}  // namespace bf
