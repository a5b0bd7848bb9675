// The heroes' demonstrations. All but Elian's run on real time.
#include "battle/combat/effects/Effect.h"
#include "battle/combat/effects/FxManager.h"
#include "battle/combat/effects/UnitFxController.h"
#include "battle/combat/effects/WorldTree.h"
#include "battle/combat/heroes/WizardHero.h"
#include "config/heroes/HeroConfig.h"
#include "core/Constants.h"
#include "preview/Placements.h"
#include "preview/PreviewManager.h"
#include "preview/Steps.h"

namespace bf {

using namespace preview;
using BFR::Constants::OneSecond;

using Enums::HeroType;

// His guard appears between him and the enemy.
Routine PreviewManager::PlayElianPreview() {
    GetHero(HeroType::Hero_Knight, elianPreview_elianTransform);
    const Cast guard = Spawn(kGoldenKnight, elianPreview_allyKnightTransform);
    // They are spawned ahead of time and hidden, so that the loop below has only to switch them
    // on.
    for (const Actor knight : guard) knight->SetActive(false);
    Spawn(kEnemyKnight, elianPreview_enemyKnightTransform);
    co_await OneSecond;
    for (const Actor knight : guard) {
        knight->SetActive(true);
        knight->SummonFx();
        PlaySfx(&Sfx::Sfx_Hero01_Skill_01);
    }
    co_await OneSecond;
}

// She cuts down one knight, and whirls through those who close in.
Routine PreviewManager::PlayBritaPreview() {
    const Actor brita = GetHero(HeroType::Hero_Whirlwind, britaPreview_britaTransform);
    // The waits in this routine are in real seconds, so the knights must be on the same clock, and
    // before WalkToMarks starts tweens that read it.
    const Cast knights = OnRealTime(Spawn(kEnemyKnight, britaPreview_knightTransform));
    const Cast crowd = knights.From(1);
    co_await WaitRealSeconds(1);
    Attack(brita);
    co_await WaitRealSeconds(0.6f);
    PlaySfx(&Sfx::Sfx_Hero02_Attack_1);
    Kill(knights[0], Atk(brita));
    // Marks are counted from the start of the cast passed in, so knights[1], the first of the
    // crowd, goes to mark 0.
    WalkToMarks(crowd, britaPreview_knightMovingTransform, 1);
    // With the half second after the next clip starts, this makes 1.2 seconds, so the walk of 1
    // second is over before the whirl begins.
    co_await WaitRealSeconds(0.7f);
    Play(brita, "skill_start");
    co_await WaitRealSeconds(0.5f);
    const auto whirr = Sfx::Instance()->Sfx_Hero02_Skill_01();
    whirr->Play();
    // The sound is stopped below when the routine runs to its end. This covers a preview that is
    // ended while she is still whirling.
    OnPreviewEnd.Add(whirr, &AudioSource::Stop);
    Loop(brita, "skill");
    // Three ticks of 0.3 take 0.9 of each one's full health, so the crowd is still on its feet
    // when Kill removes it.
    for (int tick = 0; tick < 3; ++tick) {
        co_await WaitRealSeconds(0.2f);
        Wound(crowd, 0.3f, Atk(brita));
    }
    Kill(crowd, Atk(brita));
    Play(brita, "skill_end");
    co_await WaitRealSeconds(0.5f);
    whirr->Stop();
    Idle(brita);
    co_await WaitRealSeconds(1);
}

// In her aura the musketeers reload first, and win their duel.
Routine PreviewManager::PlaySylphPreview() {
    const Actor sylph = GetHero(HeroType::Hero_Archer, sylphPreview_sylphTransform);
    const Cast allies = OnRealTime(Spawn(kMusketeer, sylphPreview_allyMusketTransform));
    const Cast enemies = OnRealTime(Spawn(kEnemyMusketeer, sylphPreview_enemyMusketTransform));
    // OnRealTime gives back a cast even for a single unit, hence the index.
    const Actor hobbit = OnRealTime(GetUnit(kEnemyHobbit, sylphPreview_hobbitTransform))[0];
    for (const Actor ally : allies + sylph) ShowEffect(*ally->fxController->sylphBuffFx, "FX_aura_buff", true);
    co_await WaitRealSeconds(0.5f);
    // She heads for a point 1 short of the hobbit's, so the two would not end on the same spot.
    // Her walk is cut off before that.
    WalkTo(sylph, sylphPreview_meetingTransform - Vec2{1, 0}, 3);
    WalkTo(hobbit, sylphPreview_meetingTransform, 3);
    Attack(allies + enemies);
    co_await WaitRealSeconds(0.6f);
    PlaySfx(&Sfx::Sfx_Unit07_Attack_1);
    Wound(allies, 0.6f);
    ShowBulletHits(allies, true);
    Wound(enemies, 0.6f, Atk(allies[0]));
    ShowBulletHits(enemies, false);
    co_await WaitRealSeconds(0.3f);
    PlaySfx(&Sfx::Sfx_Unit07_Attack_2);
    co_await WaitRealSeconds(0.3f);
    Idle(enemies);
    co_await WaitRealSeconds(0.2f);
    // By now 0.6 + 0.3 + 0.3 + 0.2 = 1.4 of the walk's 3 seconds have passed. Without this she
    // would slide on while she shoots, as a new clip does not end a move. The hobbit keeps walking
    // into the shot.
    StopMoves(sylph);
    // The allies start their second shot while the enemies are still idle, which is what shows the
    // faster reload.
    Attack(allies + sylph);
    co_await WaitRealSeconds(0.5f);
    PlaySfx(&Sfx::Sfx_Hero03_Attack_1);
    // The hobbit dies in the callback, when the arrow lands, and not when it leaves the bow. The
    // actors are captured by value because that comes later.
    Fire(sylph, hobbit, [sylph, hobbit] {
        PlaySfx(&Sfx::Sfx_Hero03_Attack_2);
        Kill(hobbit, Atk(sylph));
    });
    co_await WaitRealSeconds(0.2f);
    PlaySfx(&Sfx::Sfx_Unit07_Attack_1);
    ShowBulletHits(enemies, false);
    // No damage is passed, so they fall without a number. The volley before took 0.6 of their
    // health.
    Kill(enemies);
    co_await WaitRealSeconds(0.3f);
    PlaySfx(&Sfx::Sfx_Unit07_Attack_2);
    co_await WaitRealSeconds(1);
}

// His lightning takes the front, and his storm all the rest.
Routine PreviewManager::PlayZairPreview() {
    const Actor zair = GetHero(HeroType::Hero_Wizard, zairPreview_zairTransform);
    zair.As<WizardHero>()->SkillFx(true);
    const Cast hobbits = OnRealTime(Spawn(kEnemyHobbit, zairPreview_hobbitTransform));
    const Cast archers = OnRealTime(Spawn(kEnemyArcher, zairPreview_archerTransform));
    // Range includes both ends, so this is six hobbits, 0 to 5.
    const Cast front = hobbits.Range(0, 5);
    co_await WaitRealSeconds(1);
    Attack(zair);
    co_await WaitRealSeconds(0.6f);
    PlaySfx(&Sfx::Sfx_Hero04_Attack_1);
    for (const Actor hobbit : front)
        FxManager::Instance()->PlayHeroWizardHitFx(hobbit->Position() + Vec2{0, 0.4f}, true);
    Kill(front, Atk(zair));
    co_await WaitRealSeconds(0.5f);
    Play(zair, "skill");
    zair.As<WizardHero>()->PlaySkillMotion(true);
    co_await WaitRealSeconds(0.6f);
    // The storm is placed on the tenth hobbit, so the cast needs at least ten. He is not among the
    // front six, and is still standing here.
    FxManager::Instance()->PlayHeroWizardSkillFx(hobbits[9]->Position(), true);
    PlaySfx(&Sfx::Sfx_Hero04_Attack_2);
    // Standing leaves out the six already killed, who would otherwise show a second number and
    // puff. The hobbits' number uses the hero's factor_2, while the archers' is twice the attack.
    Kill(hobbits.Standing(), Atk(zair) * HeroConfig::HeroDict.at(zair->HeroType).factor_2);
    Kill(archers, Atk(zair) * 2);
    co_await WaitRealSeconds(1);
}

// A plain shell clears the escort, and a heavy one the giant.
Routine PreviewManager::PlayKreekPreview() {
    const Actor kreek = GetHero(HeroType::Hero_Kreek, kreekPreview_kreekTransform);
    const Actor giant = OnRealTime(GetUnit(kEnemyGiant, kreekPreview_giantTransform))[0];
    const Cast hobbits = OnRealTime(Spawn(kEnemyHobbit, kreekPreview_hobbitTransform));
    // Both hits are written ahead as actions, for Fire to run on impact. They keep copies of the
    // actors and casts, as the routine has moved on by then.
    const Action plainHit = [=] {
        PlaySfx(&Sfx::Sfx_Hero05_Attack_2);
        Kill(hobbits, Atk(kreek));
        // The giant keeps 0.6 of his health, so he is there for the second shell.
        Wound(giant, 0.4f, Atk(kreek));
        FxManager::Instance()->PlayHeroKreekHitFx(false, hobbits[0]->Position() - Vec2{0, 0.2f}, true);
    };
    const Action heavyHit = [=] {
        PlaySfx(&Sfx::Sfx_Hero05_Attack_3);
        Kill(giant, Atk(kreek) * 2);
        FxManager::Instance()->PlayHeroKreekHitFx(false, giant->Position(), true);
    };
    co_await WaitRealSeconds(1);
    Play(kreek, "attack_1");
    co_await WaitRealSeconds(1.3f);
    PlaySfx(&Sfx::Sfx_Hero05_Attack_1);
    Fire(kreek, hobbits[0], plainHit);
    // The clip gets 1.3 seconds up to the shot and as long again after it before he goes idle.
    co_await WaitRealSeconds(1.3f);
    Idle(kreek);
    co_await WaitRealSeconds(1);
    Play(kreek, "attack_2");
    co_await WaitRealSeconds(1.3f);
    PlaySfx(&Sfx::Sfx_Hero05_Attack_1);
    Fire(kreek, giant, heavyHit, Shot::Intensified);
    co_await WaitRealSeconds(1);
}

// Her tree mends two giants under fire until they reach the archers.
Routine PreviewManager::PlaySeraphPreview() {
    constexpr float kTreeSeconds = 5, kHealRange = 3, kHealPeriod = 0.5f;
    const Actor seraph = GetHero(HeroType::Hero_Seraph, seraphPreview_seraphTransform);
    const Cast giants = OnRealTime(Spawn(kGiant, seraphPreview_giantTransform));
    const Cast archers = OnRealTime(Spawn(kEnemyArcher, seraphPreview_archerTransform));
    co_await WaitRealSeconds(0.5f);
    Attack(archers);
    WalkToMarks(giants, seraphPreview_giantTargetTransform, 2);
    co_await WaitRealSeconds(0.5f);
    for (int i = 0; i < archers.Size(); ++i) {
        // Archers 0 to 3 aim at the first giant and the rest at the second. Four arrows at 0.15
        // take 0.6 of the first one's health, before any healing.
        const Actor giant = giants[i < 4 ? 0 : 1];
        // Each arrow keeps its own copy of the giant picked in this turn of the loop.
        Fire(archers[i], giant, [giant] {
            Wound(giant, 0.15f);
            PlaySfx(&Sfx::Sfx_Unit02_Attack_2);
        });
    }
    co_await WaitRealSeconds(0.1f);
    Play(seraph, "skill1");
    co_await WaitRealSeconds(0.4f);
    Idle(archers);
    co_await WaitRealSeconds(0.6f);
    // The tree comes 0.5 + 0.1 + 0.4 + 0.6 = 1.6 seconds after the giants set out. The same length
    // is given to the effect and to the tree's own logic below, so change both through the
    // constant.
    const auto tree = FxManager::Instance()->PlaySeraphSkillFx(seraph->Position() + Vec2{1, 0}, kTreeSeconds, true);
    tree->Initialized(false, kTreeSeconds, Atk(seraph) * 2, kHealRange, kHealPeriod, true);
    // The tree is set for 5 seconds, but the routine has only 1.8 + 1.5 = 3.3 left, so it has to
    // be reset when the preview ends.
    OnPreviewEnd.Add(tree, &WorldTree::WorldTreeReset);
    Attack(giants);
    co_await WaitRealSeconds(1.8f);
    Kill(archers, Atk(giants[0]));
    co_await WaitRealSeconds(1.5f);
}

}  // namespace bf
