// The demonstrations of units that protect and heal.
#include "battle/units/classes/Shielder.h"
#include "core/Constants.h"
#include "preview/Placements.h"
#include "preview/PreviewManager.h"
#include "preview/Steps.h"

namespace bf {

using namespace preview;
using BFR::Constants::HalfSeconds, BFR::Constants::OneSecond;

// A volley hardly scratches him.
Routine PreviewManager::PlayShielderPreview() {
    const Actor shielder = GetUnit(kShielder, shielderPreview_shielderTransform);
    const Cast archers = Spawn(kEnemyArcher, shielderPreview_archerTransform);
    co_await OneSecond;
    Attack(archers);
    co_await HalfSeconds;
    for (const Actor archer : archers) {
        PlaySfx(&Sfx::Sfx_Unit02_Attack_1);
        // Whether this is the first archer is settled now and captured by value. Every hit costs
        // the shielder 0.05, but only the first archer's raises the shield, so a volley raises it
        // once.
        Fire(archer, shielder, [shielder, isFirst = archer == archers[0]] {
            PlaySfx(&Sfx::Sfx_Unit02_Attack_2);
            Wound(shielder, 0.05f);
            if (isFirst) shielder.As<Shielder>()->GetShield();
        });
    }
    co_await OneSecond;
}

// He holds four knights while the musketeers behind him shoot them.
Routine PreviewManager::PlayGuardianKnightPreview() {
    constexpr float x = meetingTransform.x + kElbowRoom;
    // One mark for each of the four knights, beyond the guardian's own stopping point by the elbow
    // room and 0.4 or 0.5 more, staggered so that they do not stand in one line.
    const Marks melee = {{x + 0.4f, 2.1f}, {x + 0.5f, 2.05f}, {x + 0.4f, 1.98f}, {x + 0.5f, 1.85f}};
    const Actor guardian = GetUnit(kGuardian, guardianKnightPreview_guardianKnightTransform);
    const Cast musketeers = Spawn(kMusketeer, guardianKnightPreview_musketTransform);
    const Cast knights = Spawn(kEnemyKnight, guardianKnightPreview_knightTransform);
    // Capturing by reference works because the lambda is called only from this coroutine's body,
    // while the musketeers are still in its frame. The first musketeer's attack stands for the
    // whole volley.
    const auto shootDown = [&](const Cast& targets) {
        PlaySfx(&Sfx::Sfx_Unit07_Attack_1);
        ShowBulletHits(targets, false);
        Kill(targets, Atk(musketeers[0]));
    };
    co_await HalfSeconds;
    Attack(musketeers);
    WalkTo(guardian, meetingTransform, 1);
    WalkToMarks(knights, melee, 1);
    co_await HalfSeconds;
    shootDown(knights.Range(0, 1));
    co_await HalfSeconds;
    // His walk of one second ends here, after two half-second waits.
    Idle(guardian);
    PlaySfx(&Sfx::Sfx_Unit07_Attack_2);
    // The standing knights are asked for anew before each blow, so that those shot down by the
    // first volley do not swing again.
    Attack(knights.Standing());
    co_await HalfSeconds;
    PlaySfx(&Sfx::Sfx_Unit1013_Attack_1);
    Wound(guardian, 0.1f);
    co_await OneSecond;
    Attack(knights.Standing());
    co_await HalfSeconds;
    PlaySfx(&Sfx::Sfx_Unit1013_Attack_1);
    Wound(guardian, 0.1f);
    Attack(musketeers);
    co_await HalfSeconds;
    shootDown(knights.Standing());
    co_await OneSecond;
}

// Behind the shields that he forges, he and a rider charge the archers.
Routine PreviewManager::PlayBlacksmithPreview() {
    const Actor smith = GetUnit(kBlacksmith, blacksmithPreview_blacksmithTransform);
    const Actor rider = GetUnit(kHorseRider, blacksmithPreview_horseTransform);
    const Cast archers = Spawn(kEnemyArcher, blacksmithPreview_archerTransform);
    co_await HalfSeconds;
    PlaySfx(&Sfx::Sfx_Unit22_Skill_1);
    for (const Actor ally : {smith, rider}) {
        ally->DwarfBlacksmithFx();
        // Each shield is measured by its bearer's own health: a MaxHp of 200 gives 60. Both are up
        // before the first arrow is fired.
        ally->SetShield(ally->stat->MaxHp * 0.3f);
    }
    // The rider arrives after 0.5 seconds, just as his attack starts below (0.3 + 0.2). The smith
    // needs 1.3 and strikes at 1.5.
    WalkTo(rider, Before(archers[2], {0.4f, 0}), 0.5f);
    WalkTo(smith, Before(archers[0], {0.4f, 0.1f}), 1.3f);
    co_await WaitSeconds(0.3f);
    Attack(archers);
    co_await WaitSeconds(0.2f);
    Play(rider, "attack1");
    co_await WaitSeconds(0.3f);
    PlaySfx(&Sfx::Sfx_Unit02_Attack_1);
    for (const Actor archer : archers) {
        Fire(archer, rider, [rider] {
            rider->SetDamage_Preview(1);
            PlaySfx(&Sfx::Sfx_Unit02_Attack_2);
        });
    }
    co_await WaitSeconds(0.2f);
    PlaySfx(&Sfx::Sfx_Unit04_Attack);
    // The rider's target falls first, then the other two half a second and more later, so the
    // scene needs at least three archers.
    Kill(archers[2], Atk(rider));
    co_await HalfSeconds;
    Attack(smith);
    Play(rider, "attack1");
    co_await HalfSeconds;
    PlaySfx(&Sfx::Sfx_Unit22_Attack_1);
    Kill(archers[0], Atk(smith));
    PlaySfx(&Sfx::Sfx_Unit22_Attack_1);
    Kill(archers[1], Atk(rider));
    co_await OneSecond;
}

// One heal carries a samurai through a fight with three knights.
Routine PreviewManager::PlayPriestPreview() {
    const Actor samurai = GetUnit(kSamurai, priestPreview_allySamuraiTransform);
    const Actor priest = GetUnit(kPriest, priestPreview_priestTransform);
    const Cast knights = Spawn(kEnemyKnight, priestPreview_enemyKnightTransform);
    // Both blows land together: the knight dies and the samurai loses the given share. The two
    // shares used below, 0.7 and 0.3, add up to 1, so the heal of 0.6 of his MaxHp has to come
    // between them.
    const auto tradeBlows = [samurai](Actor knight, float shareLost) {
        PlaySfx(&Sfx::Sfx_Unit11_Attack_1);
        PlaySfx(&Sfx::Sfx_Unit03_Attack);
        Kill(knight, Atk(samurai));
        Wound(samurai, shareLost);
    };
    co_await HalfSeconds;
    Attack(knights + samurai + priest);
    co_await WaitSeconds(0.6f);
    tradeBlows(knights[0], 0.7f);
    co_await WaitSeconds(0.6f);
    PlaySfx(&Sfx::Sfx_Unit18_Attack_1);
    samurai->GetHealed(samurai->stat->MaxHp * 0.6f);
    // Attacks are started again without the fallen knight, and without the priest, whose part is
    // over.
    Attack(knights.Standing() + samurai);
    co_await WaitSeconds(0.6f);
    tradeBlows(knights[1], 0.3f);
    co_await WaitSeconds(0.6f);
    Attack(samurai);
    co_await WaitSeconds(0.6f);
    // The last knight does not go through the exchange above, so the samurai is dealt no third
    // wound here.
    CutDown(knights[2], samurai);
    co_await HalfSeconds;
}

// He heals the whole front at once, which decides an even fight.
Routine PreviewManager::PlayTemplePriestPreview() {
    const Cast allies = Spawn(kKnight, templepriestPreview_allyKnightTransform);
    const Cast enemies = Spawn(kEnemyKnight, templepriestPreview_enemyKnightTransform);
    const Actor priest = GetUnit(kTemplePriest, templepriestPreview_templepriestTransform);
    Attack(allies + enemies);
    co_await WaitSeconds(0.6f);
    PlaySfx(&Sfx::Sfx_Unit03_Attack);
    Wound(allies, 0.3f);
    // Both sides lose the same share, which keeps the fight even until the heal.
    Wound(enemies, 0.3f, Atk(allies[0]));
    co_await WaitSeconds(0.68f);
    // Both lines stop fighting while the priest casts. Afterwards only the allies attack again,
    // and the enemies stay idle until they are killed.
    Idle(allies + enemies);
    Attack(priest);
    co_await WaitSeconds(0.75f);
    PlaySfx(&Sfx::Sfx_Unit18_Attack_2);
    priest->GetHealedTemplepriestFx();
    Attack(allies);
    // The amount is each knight's own full health, which more than covers the 0.3 lost. The priest
    // is passed along as the healer.
    for (const Actor ally : allies) ally->GetHealed(ally->stat->MaxHp, priest);
    co_await HalfSeconds;
    PlaySfx(&Sfx::Sfx_Unit03_Attack);
    Kill(enemies, Atk(allies[0]));
    co_await OneSecond;
}

}  // namespace bf
