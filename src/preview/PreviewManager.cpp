/*
 * Runs a demonstration in a loop. `PlayPreview` frames the stage, clears it through `Reset`, and
 * looks up a script by state and id; `PlayPass` awaits that script, fades the picture and calls
 * `PlayPreview` again with the same values. Whatever a pass borrows adds its own return to
 * `OnPreviewEnd`, which `Reset` fires, so scripts need no cleanup of their own. The counter `pass`
 * tells late callbacks that their pass is over.
 */
#include "preview/PreviewManager.h"

#include "battle/combat/attacks/RangeAttackModule.h"
#include "battle/combat/missiles/MissileManager.h"
#include "battle/combat/skills/SkillManager.h"
#include "battle/flow/GameManager.h"
#include "battle/units/roster/UnitManager.h"
#include "engine/render/Camera.h"
#include "preview/PreviewUIController.h"
#include "preview/Steps.h"
#include "ui/progression/widgets/PreviewTab.h"

namespace bf {

using namespace preview;

namespace {

struct Framing {
    float orthographicSize;
    /// Of the camera above the middle of the road.
    float height;
};

/// By `PreviewState`.
constexpr Framing kFramings[] = {{4, 0.65f}, {4, 0.65f}, {7.2f, 0.65f}, {2, 0.42f}};
// Limits how long a shot follows its target; after that the missile keeps the last point it was
// given.
constexpr float kLongestFlight = 5;  // seconds

// Kreek has to be tested before the general hero case, which would otherwise be free to take him.
// `isIntensified` counts for him alone.
Ref<Missile> Launch(Actor shooter, Vec2 target, bool isIntensified) {
    // There is no fortress on the stage, so the shot flies through everyone to its point.
    constexpr auto kTargeting = Enums::TargetingType::Only_Fortress;
    const auto missiles = MissileManager::Instance();
    // The shooter must have a range module, since the shot starts at that module's node.
    const Vec2 muzzle = shooter->rangeModule->GetNode().Position();
    if (shooter->HeroType == Enums::HeroType::Hero_Kreek) {
        return missiles->GetHeroKreekMissile(isIntensified, 0, false, shooter, muzzle, target, kTargeting);
    }
    if (shooter->IsHero()) return missiles->GetHeroMissile(0, false, shooter, muzzle, target, kTargeting);
    return missiles->GetUnitMissile(0, shooter->IsEnemy, shooter, muzzle, target, kTargeting);
}

}  // namespace

void PreviewManager::OnStart() {
    // Needs the three tabs that `ConnectScreens` fills in.
    for (const auto& tab : {unitInfo_previewUI, heroInfo_previewUI, skillInfo_previewUI}) {
        tab->OnPreviewClose = [this] { Close(); };
    }
    // The patrol screen leaves the camera on, and a battle should not pay for filming an empty stage.
    GameManager::Instance()->OnChangeGameState.Add(this, [this](Enums::GameState state) {
        if (state == Enums::GameState::Play) renderCamera->SetEnabled(false);
    });
}

void PreviewManager::PlayPreview(PreviewState state, int shownId) {
    currentPreviewState = state;
    id = shownId;
    renderCamera->SetEnabled(true);
    // The enum value is the row number, so the table must keep the enum's order: `Skill` is 2 and
    // gets the wide 7.2. A new state needs a row of its own.
    const Framing& framing = kFramings[ToInt(state)];
    renderCamera->orthographicSize = framing.orthographicSize;
    renderCamera->GetNode().SetLocalPosition({0, framing.height});
    // Has to come before the script starts, or it would take back the new actors and stop the new
    // routine.
    Reset();
    switch (state) {
        case PreviewState::Unit: return PlayUnitPreview();
        case PreviewState::Hero: return PlayHeroPreview();
        case PreviewState::Skill: return PlaySkillPreview();
        case PreviewState::Patrol: return PlayPatrolPreview();
    }
}

void PreviewManager::Reset() {
    // Comes first because the lines below can release missiles. Their callbacks then see an old
    // number and neither report an arrival nor change `OnPreviewEnd` while it is firing.
    ++pass;
    OnPreviewEnd();
    OnPreviewEnd.Clear();
    // The exchange empties the member at once, so the next pass starts with an empty list, and the
    // borrowed skeletons go back to game time.
    for (const auto& skeleton : std::exchange(unscaledSkeletonList, {})) skeleton->unscaledTime = false;
    tween::Kill(skillHandRect);
    SkillManager::Instance()->AllSkillReset();
    std::exchange(currentPreviewCoroutine, {}).Stop();
    previewUI->CloseUI();
}

void PreviewManager::Close() {
    Reset();
    renderCamera->SetEnabled(false);
}

// Choosing the script

void PreviewManager::PlayUnitPreview() {
    using enum Enums::UnitType;
    // Holds member pointers and no instance, so one table built on first use is enough.
    static const OrderedMap<Enums::UnitType, Script> scripts = {
        {Hobbit_Warrior, &PreviewManager::PlayHobbitPreview},
        {Elf_Archer, &PreviewManager::PlayArcherPreview},
        {Knight, &PreviewManager::PlayKnightPreview},
        {Dwarf_HorseRiding, &PreviewManager::PlayHorsePreview},
        {Wizard, &PreviewManager::PlayWizardPreview},
        {Giant, &PreviewManager::PlayGiantPreview},
        {Musket, &PreviewManager::PlayMusketPreview},
        {Goblin, &PreviewManager::PlayGoblinPreview},
        {Hawk, &PreviewManager::PlayHawkPreview},
        {Samurai, &PreviewManager::PlaySamuraiPreview},
        {Lancer, &PreviewManager::PlayLancerPreview},
        {WolfRider, &PreviewManager::PlayWolfRiderPreview},
        {Goblin_Sapper, &PreviewManager::PlayGoblinSapperPreview},
        {Shielder, &PreviewManager::PlayShielderPreview},
        {Golem, &PreviewManager::PlayGolemPreview},
        {Priest, &PreviewManager::PlayPriestPreview},
        {Dragon, &PreviewManager::PlayDragonPreview},
        {Ninja, &PreviewManager::PlayNinjaPreview},
        {Destroyer, &PreviewManager::PlayDestroyerPreview},
        {GuardianKnight, &PreviewManager::PlayGuardianKnightPreview},
        {Dwarf_Blacksmith, &PreviewManager::PlayBlacksmithPreview},
        {Freischutz, &PreviewManager::PlayFreischutzPreview},
        {DragonFighter, &PreviewManager::PlayDragonFighterPreview},
        {TemplePriest, &PreviewManager::PlayTemplePriestPreview},
    };
    unitInfo_previewUI->PreviewStart();
    // The id is mapped to a type first, so ids of the same type share a script. A type without an
    // entry yields a null script.
    Start(scripts.ValueOr(UnitConfig::GetUnitType(id)));
}

void PreviewManager::PlayHeroPreview() {
    using enum Enums::HeroType;
    static const OrderedMap<Enums::HeroType, Script> scripts = {
        {Hero_Knight, &PreviewManager::PlayElianPreview}, {Hero_Whirlwind, &PreviewManager::PlayBritaPreview},
        {Hero_Archer, &PreviewManager::PlaySylphPreview}, {Hero_Wizard, &PreviewManager::PlayZairPreview},
        {Hero_Kreek, &PreviewManager::PlayKreekPreview},  {Hero_Seraph, &PreviewManager::PlaySeraphPreview},
    };
    heroInfo_previewUI->PreviewStart();
    // Here the id is the enum value itself, with no lookup in between.
    Start(scripts.ValueOr(static_cast<Enums::HeroType>(id)));
}

void PreviewManager::PlaySkillPreview() {
    using enum Enums::Skill;
    static const OrderedMap<Enums::Skill, Script> scripts = {
        {Meteor, &PreviewManager::PlayMeteorPreview},
        {Freeze, &PreviewManager::PlayFreezePreview},
        {ForTheKing, &PreviewManager::PlayForthekingPreview},
        {Attack, &PreviewManager::PlayAttackPreview},
    };
    const auto skill = static_cast<Enums::Skill>(id);
    skillPreviewObject->SetActive(true);
    skillInfo_previewUI->PreviewStart();
    // `Reset` has just closed the overlay, so each skill pass opens it again.
    previewUI->SetOnUI();
    previewUI->SetSkillUI(skill);
    Start(scripts.ValueOr(skill));
}

void PreviewManager::PlayPatrolPreview() { Start(&PreviewManager::PlayPatrolKnightPreview); }

// The loop

void PreviewManager::Start(Script script) {
    // A null script starts nothing, and with no routine there is no fade and no repeat either.
    if (script) currentPreviewCoroutine = StartRoutine(PlayPass(script));
}

Routine PreviewManager::PlayPass(Script script) {
    co_await (this->*script)();
    // The number is captured when the script ends. If pass 7 is fading and another preview is
    // chosen, `Reset` makes it 8, and the old callback does nothing. Keep this the last step: for
    // the patrol the callback runs at once and begins the next pass from inside this routine.
    FadeOut([this, ended = pass] {
        if (ended == pass) PlayPreview(currentPreviewState, id);
    });
}

void PreviewManager::FadeOut(Action onComplete) {
    switch (currentPreviewState) {
        case PreviewState::Unit: return unitInfo_previewUI->PreviewEnd(onComplete);
        case PreviewState::Hero: return heroInfo_previewUI->PreviewEnd(onComplete);
        case PreviewState::Skill: return skillInfo_previewUI->PreviewEnd(onComplete);
        case PreviewState::Patrol: return onComplete();
    }
}

// Borrowing from the battle

Actor PreviewManager::GetUnit(int UnitId, Vec2 spawnPosition) {
    const auto& row = UnitConfig::UnitDict.at(UnitId);
    const Actor unit = UnitManager::Instance()->GetUnit_Preview(UnitId, spawnPosition, row.hp, row.atk);
    unit->SetPreview(UnitId);
    Loop(unit, UnitId == kWolfRider ? "idle_man" : "idle");
    // Registered as soon as the unit is taken, so it goes back even if the script is cut short.
    OnPreviewEnd.Add(this, [unit] { UnitManager::Instance()->ReturnUnit_Preview(unit); });
    return unit;
}

Actor PreviewManager::GetHero(Enums::HeroType heroType, Vec2 spawnPosition) {
    const Actor hero = UnitManager::Instance()->GetHero_Preview(heroType, spawnPosition);
    hero->SetPreview(heroType);
    // Heroes run on real time from the start, whereas units do so only when a script passes them
    // to `OnRealTime`.
    Idle(OnRealTime(hero));
    OnPreviewEnd.Add(this, [hero] {
        hero->Retire();
        hero->SetActive(false);
    });
    return hero;
}

Cast PreviewManager::Spawn(int UnitId, const Marks& marks) {
    Cast cast;
    for (const Vec2 mark : marks) cast.Add(GetUnit(UnitId, mark));
    return cast;
}

Cast PreviewManager::OnRealTime(Cast cast) {
    for (const Actor actor : cast) {
        actor->skeleton->unscaledTime = true;
        // Remembered so that `Reset` can undo the flag before the skeleton is used elsewhere.
        // Listing one twice does no harm.
        unscaledSkeletonList.push_back(actor->skeleton);
    }
    return cast;
}

void PreviewManager::Fire(Actor shooter, Actor target, Action onArrival, Shot shot) {
    // Reads the target's position anew at each call, and captures by value because it outlives
    // `Fire`.
    const auto aim = [target, shot] { return shot == Shot::AtFeet ? target->Position() : target->RealCenter(); };
    const auto missile = Launch(shooter, aim(), shot == Shot::Intensified);
    // It follows a running target, who would otherwise fall to a shot that lands behind him.
    tween::Delay(missile->GetNode(), kLongestFlight, {})
        .OnUpdate([missile, aim] { missile->targetPos = aim(); })
        .RealTime();
    // Copied once, so `OnRealTime` has to be applied to the shooter before he fires.
    missile->unscaledTime = shooter->skeleton->unscaledTime;
    const auto recall = OnPreviewEnd.Add(this, [missile] { missile->RemoveMissile(false); });
    missile->OnReleaseMissile.Add(this, [this, recall, onArrival, firedIn = pass] {
        // A missile recalled by `Reset` ends here, so its arrival is not reported to a script that
        // is over.
        if (firedIn != pass) return;
        // The shot has landed by itself, so the end of the pass must not remove it a second time.
        OnPreviewEnd.Remove(recall);
        onArrival();
    });
}

}  // namespace bf
