// The demonstrations of units that fight hand to hand.
#include "battle/combat/effects/FxManager.h"
#include "battle/units/classes/DragonFighter.h"
#include "core/Constants.h"
#include "engine/time/Random.h"
#include "preview/Placements.h"
#include "preview/PreviewManager.h"
#include "preview/Steps.h"

namespace bf {

using namespace preview;
using BFR::Constants::HalfSeconds, BFR::Constants::OneSecond;

// Five against three: the two in front fall, and numbers win.
Routine PreviewManager::PlayHobbitPreview() {
    const Cast allies = Spawn(kHobbit, hobbitPreview_allyHobbitTransform);
    const Cast enemies = Spawn(kEnemyHobbit, hobbitPreview_enemyHobbitTransform);
    // Both ends count, so these are allies 0 and 1, and From(2) below is exactly the rest.
    const Cast front = allies.Range(0, 1);
    co_await HalfSeconds;
    for (int i = 0; i < allies.Size(); ++i) {
        const Vec2 jitter{Random::Cosmetic().Range(0.01f, 0.1f), 0};
        // The front two arrive after 1.2 seconds, together with the enemies, and the others 0.3
        // later. The jitter is added to x alone, so each keeps the y of his mark.
        WalkTo(allies[i], hobbitPreview_allyHobbitTargetTransform.at(i) + jitter, i < front.Size() ? 1.2f : 1.5f);
    }
    WalkToMarks(enemies, hobbitPreview_enemyHobbitTargetTransform, 1.2f);
    co_await WaitSeconds(1.2f);
    Attack(front + enemies);
    co_await WaitSeconds(0.15f);
    // These are 1.35 seconds into a walk of 1.5. The clip changes at once, and the move carries
    // them through the last 0.15.
    Attack(allies.From(2));
    co_await WaitSeconds(0.15f);
    PlaySfx(&Sfx::Sfx_Unit01_Attack);
    PlaySfx(&Sfx::Sfx_Unit01_Attack);
    Kill(front);
    // allies[0] has just been killed, but Atk reads the table and needs no living actor. The
    // middle enemy is left for the latecomers.
    Kill({enemies[0], enemies[2]}, Atk(allies[0]));
    co_await WaitSeconds(0.3f);
    Kill(enemies[1], Atk(allies[0]));
    co_await HalfSeconds;
}

// Two knights take the blows of three and outlast them.
Routine PreviewManager::PlayKnightPreview() {
    const Cast knights = Spawn(kKnight, knightPreview_knightTransform);
    const Cast hobbits = Spawn(kEnemyHobbit, knightPreview_hobbitTransform);
    co_await HalfSeconds;
    WalkToMarks(knights, knightPreview_knightTargetTransform, 1);
    WalkToMarks(hobbits, knightPreview_hobbitTargetTransform, 1);
    co_await OneSecond;
    Attack(knights + hobbits);
    co_await WaitSeconds(0.6f);
    PlaySfx(&Sfx::Sfx_Unit03_Attack);
    PlaySfx(&Sfx::Sfx_Unit01_Attack);
    // The wounds differ, leaving 0.7 and 0.4 of full health, and no number is passed for either.
    Wound(knights[0], 0.3f);
    Wound(knights[1], 0.6f);
    Kill(hobbits.Range(0, 1), Atk(knights[0]));
    co_await WaitSeconds(0.6f);
    // Only the second knight swings again, as one hobbit is left. The number below may still come
    // from knights[0], since both share one row of the table.
    Attack(knights[1]);
    co_await HalfSeconds;
    PlaySfx(&Sfx::Sfx_Unit03_Attack);
    Kill(hobbits[2], Atk(knights[0]));
    co_await OneSecond;
}

// One slow swing flattens the whole crowd.
Routine PreviewManager::PlayGiantPreview() {
    const Actor giant = GetUnit(kGiant, giantPreview_giantTransform);
    const Cast hobbits = Spawn(kEnemyHobbit, giantPreview_hobbitTransform);
    co_await HalfSeconds;
    WalkBy(giant, 0.2f, 0.7f);
    WalkToMarks(hobbits, giantPreview_hobbitTargetTransform, 0.7f);
    // The walks last 0.7 seconds, so the blows start while everyone still has 0.2 to go.
    co_await HalfSeconds;
    Attack(hobbits + giant);
    co_await WaitSeconds(0.6f);
    PlaySfx(&Sfx::Sfx_Unit01_Attack);
    Wound(giant, 0.4f);
    // The giant's blow lands 0.6 + 1.1 = 1.7 seconds into his clip, long after the hobbits' own at
    // 0.6.
    co_await WaitSeconds(1.1f);
    PlaySfx(&Sfx::Sfx_Unit06_Attack_2);
    // hobbits[1] takes the full attack here and the others the splash, so the order of the marks
    // decides who stands at the centre.
    KillBySplash(hobbits, giant);
    co_await OneSecond;
}

// Two rush ahead and fall; the rest of the pack finishes the knights.
Routine PreviewManager::PlayGoblinPreview() {
    const Cast goblins = Spawn(kGoblin, goblinPreview_goblinTransform);
    const Cast knights = Spawn(kEnemyKnight, goblinPreview_knightTransform);
    const Cast rushers = goblins.Range(2, 3);
    co_await HalfSeconds;
    for (int i = 0; i < goblins.Size(); ++i) {
        // Goblins 2 and 3 cover their way in 1 second and the others in 2, which gives the rushers
        // time to fight and fall alone.
        WalkTo(goblins[i], goblinPreview_goblinTargetTransform.at(i), Contains(rushers, goblins[i]) ? 1 : 2);
    }
    co_await OneSecond;
    Attack(rushers);
    co_await WaitSeconds(0.2f);
    Attack(knights);
    co_await HalfSeconds;
    PlaySfx(&Sfx::Sfx_Unit03_Attack);
    Kill(rushers);
    Wound(knights, 0.33f, Atk(goblins[0]));
    co_await WaitSeconds(0.4f);
    Idle(knights);
    // It is now 1 + 0.2 + 0.5 + 0.4 = 2.1 seconds since they set out, so the slower goblins have
    // arrived. Standing keeps the dead rushers out of the attack.
    Attack(goblins.Standing());
    co_await HalfSeconds;
    PlaySfx(&Sfx::Sfx_Unit08_Attack);
    PlaySfx(&Sfx::Sfx_Unit08_Attack);
    Kill(knights, Atk(goblins[0]) * 2);
    co_await HalfSeconds;
}

// He trades blows with a giant, and his third is critical.
Routine PreviewManager::PlaySamuraiPreview() {
    const Actor samurai = GetUnit(kSamurai, samuraiPreview_samuraiTransform);
    const Actor giant = GetUnit(kEnemyGiant, samuraiPreview_giantTransform);
    co_await HalfSeconds;
    // The giant's swing starts here but lands only with the samurai's second stroke, at 0.6 + 0.5
    // + 0.6 = 1.7 seconds.
    Attack({samurai, giant});
    co_await WaitSeconds(0.6f);
    PlaySfx(&Sfx::Sfx_Unit11_Attack_1);
    Wound(giant, 0.25f, Atk(samurai));
    co_await HalfSeconds;
    Attack(samurai);
    co_await WaitSeconds(0.6f);
    PlaySfx(&Sfx::Sfx_Unit06_Attack_2);
    Wound(samurai, 0.6f);
    PlaySfx(&Sfx::Sfx_Unit11_Attack_1);
    Wound(giant, 0.25f, Atk(samurai));
    co_await HalfSeconds;
    // The giant stops fighting after one blow, so the third stroke meets no answer.
    Idle(giant);
    Attack(samurai);
    co_await WaitSeconds(0.6f);
    PlaySfx(&Sfx::Sfx_Unit11_Attack_2);
    // Two strokes of 0.25 have left him half his health. CutDown removes him regardless, and shows
    // twice the attack in red.
    CutDown(giant, samurai);
    co_await OneSecond;
}

// One thrust goes through the whole middle rank.
Routine PreviewManager::PlayLancerPreview() {
    const Actor lancer = GetUnit(kLancer, lancerPreview_lancerTransform);
    const Cast knights = Spawn(kEnemyKnight, lancerPreview_knightTransform);
    co_await OneSecond;
    Attack(lancer);
    co_await HalfSeconds;
    PlaySfx(&Sfx::Sfx_Unit12_Attack);
    // With ranks of three, indices 3 to 5 are the second one. The knights before and after it are
    // left standing.
    Kill(knights.Range(3, 5), Atk(lancer));
    co_await HalfSeconds;
}

// The sappers take their killers with them.
Routine PreviewManager::PlayGoblinSapperPreview() {
    const Cast sappers = Spawn(kSapper, goblinsapperPreview_goblinsapperTransform);
    const Cast hobbits = Spawn(kEnemyHobbit, goblinsapperPreview_hobbitTransform);
    co_await OneSecond;
    // Only the first two hobbits strike, but the blast below takes the whole cast.
    Attack(hobbits.Range(0, 1));
    co_await HalfSeconds;
    PlaySfx(&Sfx::Sfx_Unit01_Attack);
    Kill(sappers);
    co_await WaitSeconds(0.15f);
    PlaySfx(&Sfx::Sfx_Unit14_Attack_2);
    // The sappers are already hidden, yet keep their positions, so each blast can still be placed
    // by its sapper.
    for (const Actor sapper : sappers) FxManager::Instance()->GoblinExplosionFx(sapper->Position() + Vec2{0.35f, 0});
    Kill(hobbits, Atk(sappers[0]) * 2);
    co_await HalfSeconds;
}

// It rolls up to a group and smashes it.
Routine PreviewManager::PlayGolemPreview() {
    const Actor golem = GetUnit(kGolem, golemPreview_golemTransform);
    const Cast hobbits = Spawn(kEnemyHobbit, golemPreview_hobbitTransform);
    Loop(golem, "roll");
    // MoveTo and not WalkTo, which would replace the roll with the walking clip. For a hobbit at x
    // 4 the golem stops at 4 - 0.6 - 0.3 = 3.1.
    MoveTo(golem, Before(hobbits[0], {0.6f, 0}), 1);
    co_await OneSecond;
    Attack(golem);
    co_await HalfSeconds;
    PlaySfx(&Sfx::Sfx_Unit16_Attack_2);
    Kill(hobbits, Atk(golem));
    co_await HalfSeconds;
    Idle(golem);
    co_await HalfSeconds;
}

// His second stroke throws a giant back.
Routine PreviewManager::PlayDragonFighterPreview() {
    const Actor fighter = GetUnit(kDragonFighter, dragonFighterPreview_dragonFighterTransform);
    const Actor giant = GetUnit(kEnemyGiant, dragonFighterPreview_giantTransform);
    co_await HalfSeconds;
    WalkTo(fighter, dragonFighterPreview_dragonFighterTargetTransform, 1.2f);
    WalkTo(giant, dragonFighterPreview_giantTargetTransform, 1.2f);
    co_await WaitSeconds(1.2f);
    // His strokes have clips of their own, so Play names them where Attack would ask for "attack".
    Play(fighter, "attack_A");
    Attack(giant);
    co_await WaitSeconds(1.2f);
    Play(fighter, "attack_B");
    fighter.As<DragonFighter>()->PlayAttackFx();
    co_await WaitSeconds(0.1f);
    // MoveTo leaves the giant's clip alone, so he is pushed 1.5 back without walking.
    MoveTo(giant, giant->Position() + Vec2{1.5f, 0}, 0.3f);
    // This matches the length of the push. Kill stops moves, so an earlier one would cut the throw
    // short.
    co_await WaitSeconds(0.3f);
    Kill(giant, Atk(fighter));
    co_await OneSecond;
}

// He charges through the arrows and rides the archers down one by one.
Routine PreviewManager::PlayHorsePreview() {
    const Actor rider = GetUnit(kHorseRider, horsePreview_horseTransform);
    const Cast archers = Spawn(kEnemyArcher, horsePreview_archerTransform);
    // Taking a cast lets the same function serve a volley from all the archers and a shot from a
    // single one.
    const auto shootRider = [this, rider](const Cast& shooters) {
        PlaySfx(&Sfx::Sfx_Unit02_Attack_1);
        for (const Actor archer : shooters) {
            Fire(archer, rider, [rider] {
                PlaySfx(&Sfx::Sfx_Unit02_Attack_2);
                // With three archers the rider is hit 3 + 1 = 4 times, which takes 0.8 of his
                // health and leaves 0.2. Another volley at this share would use it up.
                Wound(rider, 0.2f);
            });
        }
    };
    const auto rideDown = [rider](Actor archer) {
        PlaySfx(&Sfx::Sfx_Unit04_Attack);
        Kill(archer, Atk(rider));
    };
    co_await HalfSeconds;
    WalkTo(rider, Before(archers[1], {0.4f, 0}), 0.55f);
    co_await WaitSeconds(0.55f);
    Attack(archers);
    Play(rider, "attack1");
    co_await HalfSeconds;
    shootRider(archers);
    // The first archer falls in the moment he shoots. His arrow still counts, because its callback
    // needs only the rider.
    rideDown(archers[0]);
    co_await WaitSeconds(0.7f);
    Play(rider, "attack1");
    // The second archer is about to be ridden down, so the third alone prepares another shot.
    Attack(archers[2]);
    co_await HalfSeconds;
    rideDown(archers[1]);
    shootRider(archers[2]);
    co_await HalfSeconds;
    // The gap is subtracted, so its negative y puts the rider higher: for an archer at (6, 2) he
    // stops at (5.5, 2.1).
    WalkTo(rider, Before(archers[2], {0.2f, -0.1f}), 0.55f);
    co_await WaitSeconds(0.55f);
    Play(rider, "attack1");
    co_await HalfSeconds;
    rideDown(archers[2]);
    co_await OneSecond;
}

// On guard, he strikes down whoever walks up to him.
Routine PreviewManager::PlayPatrolKnightPreview() {
    const Actor knight = GetUnit(kKnight, patrolPreview_knightTransform);
    const Cast hobbits = Spawn(kEnemyHobbit, patrolPreview_hobbitTransform);
    for (int i = 0; i < hobbits.Size(); ++i) {
        // The delays make them arrive at 4, 5.2 and 6.4 seconds. Only the move is delayed: WalkTo
        // starts the walking clip at once.
        WalkTo(hobbits[i], patrolPreview_hobbitTargetTransform.at(i), 4).SetDelay(1.2f * static_cast<float>(i));
    }
    co_await WaitSeconds(4);
    for (int i = 0; i < 3; ++i) {
        Attack(knight);
        co_await HalfSeconds;
        Kill(hobbits[i]);
        // A round of 0.5 + 0.7 = 1.2 seconds equals the delay between two hobbits, so each swing
        // starts as the next one arrives. Change one and the other must follow. After the last
        // there is nobody to wait for.
        co_await WaitSeconds(i < 2 ? 0.7f : 0.5f);
    }
    Idle(knight);
    co_await WaitSeconds(2);
}

}  // namespace bf
