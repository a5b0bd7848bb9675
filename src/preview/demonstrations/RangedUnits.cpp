// The demonstrations of units that shoot.
#include "battle/combat/effects/FxManager.h"
#include "battle/units/classes/Wizard.h"
#include "battle/units/classes/WolfRider.h"
#include "core/Constants.h"
#include "preview/Placements.h"
#include "preview/PreviewManager.h"
#include "preview/Steps.h"

namespace bf {

using namespace preview;
using BFR::Constants::HalfSeconds, BFR::Constants::OneSecond;

namespace {

/// What a deadly shot does when it arrives.
Action Fells(Actor target, Actor shooter, Sound impact) {
    // The action runs after this function has returned, so it holds copies. The attack is looked
    // up when the shot lands.
    return [=] {
        PlaySfx(impact);
        Kill(target, Atk(shooter));
    };
}

// The effect is played before the ninja is moved, so that it stays where he vanished. Place moves
// him in one step, without a tween, and he goes idle once the clip's length has passed.
void VanishTo(Actor ninja, Vec2 point) {
    PlaySfx(&Sfx::Sfx_Unit20_Skill_1);
    FxManager::Instance()->PlayNinjaSkillFx(ninja->Position());
    Wound(ninja, 0.2f);
    Place(ninja, point);
    Play(ninja, "skill_B1");
    tween::Delay(ninja->GetNode(), ninja->skeleton->Duration("skill_B1"), [ninja] { Idle(ninja); }).RealTime();
}

// The wolf is an actor with a skeleton of its own, so a clip played on the rider does not reach
// it. Whoever changes the one has to change the other too.
void LoopWolves(const Cast& riders, std::string_view clip) {
    for (const Actor rider : riders) Loop(Actor(rider.As<WolfRider>()->wolf), clip);
}

}  // namespace

// Each runner falls to an arrow before he gets there.
Routine PreviewManager::PlayArcherPreview() {
    const Cast archers = Spawn(kArcher, archerPreview_archerTransform);
    const Cast hobbits = Spawn(kEnemyHobbit, archerPreview_hobbitTransform);
    // Archer i shoots hobbit i. References are enough here, as shoot is called only while the
    // routine holds both casts, and the action from Fells has its own copies.
    const auto shoot = [&](int i) {
        Fire(archers[i], hobbits[i], Fells(hobbits[i], archers[i], &Sfx::Sfx_Unit02_Attack_2));
    };
    co_await HalfSeconds;
    Attack({archers[0], archers[2]});
    for (int i = 0; i < hobbits.Size(); ++i) {
        // The first hobbit runs at the first archer, and the others at the third. The run takes
        // 1.5 seconds, while the arrows leave at 0.5 and 0.8.
        WalkTo(hobbits[i], archers[i == 0 ? 0 : 2]->Position() + Vec2{0.2f, 0}, 1.5f);
    }
    co_await WaitSeconds(0.3f);
    // He starts 0.3 seconds after the other two and looses 0.3 after them, so each arrow leaves
    // half a second into its clip.
    Attack(archers[1]);
    co_await WaitSeconds(0.2f);
    PlaySfx(&Sfx::Sfx_Unit02_Attack_1);
    shoot(0);
    shoot(2);
    co_await WaitSeconds(0.3f);
    PlaySfx(&Sfx::Sfx_Unit02_Attack_1);
    shoot(1);
    co_await WaitSeconds(1.5f);
}

// A charged fireball takes the whole group.
Routine PreviewManager::PlayWizardPreview() {
    const Actor wizard = GetUnit(kWizard, wizardPreview_wizardTransform);
    const Cast hobbits = Spawn(kEnemyHobbit, wizardPreview_hobbitTransform);
    co_await HalfSeconds;
    Attack(wizard);
    // The charge is switched on with the clip and must be switched off by the matching call below,
    // just before the fireball leaves.
    wizard.As<Wizard>()->AttackFx(true);
    co_await WaitSeconds(1.3f);
    wizard.As<Wizard>()->AttackFx(false);
    PlaySfx(&Sfx::Sfx_Unit05_Attack_1);
    Fire(wizard, hobbits[0], [wizard, hobbits] {
        PlaySfx(&Sfx::Sfx_Unit05_Attack_2);
        FxManager::Instance()->PlayWizardHitFx(false, hobbits[0]->RealCenter(), 1);
        // The shot flies at hobbits[0], but the full attack goes to hobbits[1] and the splash to
        // the rest.
        KillBySplash(hobbits, wizard);
    });
    co_await WaitSeconds(1.5f);
}

// They outrange the archers that walk towards them.
Routine PreviewManager::PlayMusketPreview() {
    const Cast musketeers = Spawn(kMusketeer, musketPreview_musketTransform);
    const Cast archers = Spawn(kEnemyArcher, musketPreview_archerTransform);
    co_await HalfSeconds;
    // The musketeers stop 1.5 short of the archers' goal and get there in 2 seconds, while the
    // archers need 5. The shots at 2.5 therefore find the archers only halfway through their walk,
    // and Kill ends it.
    WalkToX(musketeers, meetingTransform.x - 1.5f, 2);
    WalkToX(archers, meetingTransform.x, 5);
    co_await WaitSeconds(2);
    Attack(musketeers);
    co_await HalfSeconds;
    PlaySfx(&Sfx::Sfx_Unit07_Attack_1);
    PlaySfx(&Sfx::Sfx_Unit07_Attack_1);
    ShowBulletHits(archers, true);
    Kill(archers, Atk(musketeers[0]));
    co_await OneSecond;
}

// Two volleys on a column that cannot strike back.
Routine PreviewManager::PlayHawkPreview() {
    const Cast hawks = Spawn(kHawk, hawkPreview_hawkTransform);
    const Cast hobbits = Spawn(kEnemyHobbit, hawkPreview_hobbitTransform);
    // Hawk i takes target i, so the cast passed in must have at least as many actors as there are
    // hawks.
    const auto volley = [&](const Cast& targets, Shot shot) {
        PlaySfx(&Sfx::Sfx_Unit09_Attack_1);
        for (int i = 0; i < hawks.Size(); ++i) {
            Fire(hawks[i], targets[i], Fells(targets[i], hawks[i], &Sfx::Sfx_Unit09_Attack_2), shot);
        }
    };
    co_await HalfSeconds;
    // The walk takes 9 seconds and the rest of the routine about 3.5, so the column is still
    // moving at the end.
    WalkBy(hobbits, -4, 9);
    Attack(hawks);
    co_await HalfSeconds;
    volley(hobbits, Shot::AtFeet);
    co_await HalfSeconds;
    Idle(hawks);
    co_await OneSecond;
    Attack(hawks);
    co_await HalfSeconds;
    // From(2) skips the two hit by the first volley, and pairs the hawks with hobbits 2 and 3.
    volley(hobbits.From(2), Shot::AtCenter);
    co_await OneSecond;
}

// Two riders trade spears for the arrows of four archers.
Routine PreviewManager::PlayWolfRiderPreview() {
    const Cast riders = Spawn(kWolfRider, wolfRiderPreview_wolfRiderTransform);
    const Cast archers = Spawn(kEnemyArcher, wolfRiderPreview_archerTransform);
    const auto throwSpears = [&](const Cast& targets) {
        PlaySfx(&Sfx::Sfx_Unit13_Attack_1);
        for (int i = 0; i < riders.Size(); ++i) {
            Fire(riders[i], targets[i], Fells(targets[i], riders[i], &Sfx::Sfx_Unit13_Attack_2));
        }
    };
    LoopWolves(riders, "idle_wolf");
    co_await HalfSeconds;
    // WalkBy loops this clip on the riders in place of "walk", and the wolves get theirs from the
    // next call.
    WalkBy(riders, 1.3f, 1, "walk_man");
    LoopWolves(riders, "walk_wolf");
    WalkBy(archers, -0.5f, 1);
    co_await OneSecond;
    Play(riders, "attack_man");
    LoopWolves(riders, "idle_wolf");
    Attack(archers);
    co_await HalfSeconds;
    // The spears leave first, but their targets fall only on impact, so all the archers still
    // shoot below.
    throwSpears(archers.From(1));
    PlaySfx(&Sfx::Sfx_Unit02_Attack_1);
    for (int i = 0; i < archers.Size(); ++i) {
        // With four archers, 0 and 1 hit the first rider and 2 and 3 the second. Each rider loses
        // 2 * 0.2 = 0.4 of his health.
        const Actor rider = riders[i < 2 ? 0 : 1];
        Fire(archers[i], rider, [rider] {
            PlaySfx(&Sfx::Sfx_Unit02_Attack_2);
            Wound(rider, 0.2f);
        });
    }
    co_await HalfSeconds;
    Loop(riders, "idle_man");
    // Archers already felled are left out.
    Idle(archers.Standing());
    co_await WaitSeconds(0.7f);
    Play(riders, "attack_man");
    co_await HalfSeconds;
    // The first spears went to archers 1 and 2, so these are the two that remain. The braces make
    // a cast of them, in the order of the riders.
    throwSpears({archers[0], archers[3]});
    co_await WaitSeconds(1.5f);
}

// One breath burns the whole group.
Routine PreviewManager::PlayDragonPreview() {
    const Actor dragon = GetUnit(kDragon, dragonPreview_dragonTransform);
    const Cast hobbits = Spawn(kEnemyHobbit, dragonPreview_hobbitTransform);
    co_await OneSecond;
    Attack(dragon);
    co_await WaitSeconds(0.65f);
    PlaySfx(&Sfx::Sfx_Unit19_Attack_1);
    // One shot aimed at the first hobbit burns them all, so the action holds the whole cast. Each
    // shows the full attack, with no splash.
    const Action burn = [dragon, hobbits] {
        PlaySfx(&Sfx::Sfx_Unit19_Attack_2);
        FxManager::Instance()->PlayDragonHitFx(hobbits[0]->Position());
        Kill(hobbits, Atk(dragon));
    };
    Fire(dragon, hobbits[0], burn, Shot::AtFeet);
    co_await WaitSeconds(0.55f);
    Idle(dragon);
    co_await OneSecond;
}

// Struck from close by, they vanish and finish their knights from afar.
Routine PreviewManager::PlayNinjaPreview() {
    const Cast ninjas = Spawn(kNinja, ninjaPreview_ninjaTransform);
    const Cast knights = Spawn(kEnemyKnight, ninjaPreview_knightTransform);
    // The throw is shared and the effect on impact is passed in: a wound the first time, a kill
    // the second. std::bind_front stores the knight and the damage at the throw, which leaves an
    // action without arguments.
    const auto throwStars = [&](auto onHit) {
        PlaySfx(&Sfx::Sfx_Unit20_Attack_1);
        for (int i = 0; i < ninjas.Size(); ++i) {
            Fire(ninjas[i], knights[i], std::bind_front(onHit, knights[i], Atk(ninjas[i])));
        }
    };
    co_await HalfSeconds;
    Attack(ninjas);
    co_await HalfSeconds;
    // Half of the health goes here, so the knights live to strike back.
    throwStars([](Actor knight, float damage) { Wound(knight, 0.5f, damage); });
    co_await HalfSeconds;
    Idle(ninjas);
    // Each knight keeps his own y and stops 0.3 + 0.3 = 0.6 to the right of his ninja.
    for (int i = 0; i < knights.Size(); ++i) WalkToX(knights[i], ninjas[i]->Position().x + 0.3f + kElbowRoom, 1);
    co_await OneSecond;
    Attack(knights);
    co_await HalfSeconds;
    PlaySfx(&Sfx::Sfx_Unit03_Attack);
    // The ninjas vanish as the knights' blow lands, half a second into the clip. Each needs a mark
    // of his own to reappear at.
    for (int i = 0; i < ninjas.Size(); ++i) VanishTo(ninjas[i], ninjaSkillPosition.at(i));
    co_await HalfSeconds;
    Attack(ninjas);
    co_await HalfSeconds;
    throwStars([](Actor knight, float damage) { Kill(knight, damage); });
    co_await OneSecond;
}

// His beam goes through three ranks and weakens on the way.
Routine PreviewManager::PlayDestroyerPreview() {
    const Actor destroyer = GetUnit(kDestroyer, destroyerPreview_destroyerTransform);
    const Cast knights = Spawn(kEnemyKnight, destroyerPreview_knightTransform);
    co_await OneSecond;
    Attack(destroyer);
    co_await WaitSeconds(0.25f);
    PlaySfx(&Sfx::Sfx_Unit21_Attack_1);
    // The ranks are three knights each, so nine are needed. With an attack of 80 they show 80, 40
    // and 20. Only the first rank falls, and the others lose a half and a quarter of their full
    // health.
    Kill(knights.Range(0, 2), Atk(destroyer));
    Wound(knights.Range(3, 5), 0.5f, Atk(destroyer) * 0.5f);
    Wound(knights.Range(6, 8), 0.25f, Atk(destroyer) * 0.25f);
    co_await OneSecond;
}

// Two aimed shots, then three in quick succession.
Routine PreviewManager::PlayFreischutzPreview() {
    constexpr float kQuickShotStart = 0.7f;  // seconds into its clip
    const Actor freischutz = GetUnit(kFreischutz, freischutzPreview_freischutzTransform);
    const Cast hobbits = Spawn(kEnemyHobbit, freischutzPreview_hobbitTransform);
    co_await HalfSeconds;
    // The walk of 3.5 seconds runs beneath all the shots. The aimed ones hit at 0.5 and 1.9, and
    // the quick ones at 3.05, 3.3 and 3.55, so the last hobbit falls just after he arrives.
    WalkToMarks(hobbits, freischutzPreview_hobbitTargetTransform, 3.5f);
    for (int i = 0; i < 2; ++i) {
        Play(freischutz, "attack_A");
        co_await HalfSeconds;
        Kill(hobbits[i], Atk(freischutz));
        co_await WaitSeconds(0.9f);
    }
    for (int i = 2; i < 5; ++i) {
        Play(freischutz, "attack_B");
        // Skips the start of the clip, and has to follow Play, which starts it afresh for each
        // shot. The hit then comes 0.7 + 0.25 = 0.95 seconds into the clip.
        freischutz->skeleton->SetTrackTime(kQuickShotStart);
        co_await WaitSeconds(0.25f);
        Kill(hobbits[i], Atk(freischutz));
    }
    co_await OneSecond;
}

}  // namespace bf
