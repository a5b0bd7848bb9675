/*
 * Takes battle effects from pools, sets them up at a position and sends them back when they end.
 * Skeletal effects are described by constant kinds: Take prepares one from its kind's pool, and
 * Play adds the timer that returns it. Effects with several phases or an open end call Take and
 * arrange their own release. Numbers, flames, the tree and flying coins go back through callbacks,
 * puffs and dropped loot by timers. The timers belong to the manager, and their callbacks use its
 * pools, so it must outlive them.
 */
#include "battle/combat/effects/FxManager.h"

#include "battle/combat/effects/DOTField.h"
#include "battle/combat/effects/DefenceCoinDrop.h"
#include "battle/combat/effects/Effect.h"
#include "battle/combat/effects/GoldLootFx.h"
#include "battle/combat/effects/WorldTree.h"
#include "battle/flow/GameManager.h"
#include "core/gauges/DamageFx.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Random.h"
#include "engine/ui/Canvas.h"
#include "ui/lobby/bars/TopUIController.h"

namespace bf {

// The address of a kind is the key of its pool, and timers keep references to it. A kind must
// therefore be a constant that lives as long as the program; a temporary or a copy would not find
// the same pool.
struct FxManager::Kind {
    std::string_view skeleton;
    std::string_view clip;
    /// Until it returns to its pool; 0 for the length of its clip.
    float seconds = 0;
    int sortingOrder = kBurstFxOrder;
};

namespace {

using Kind = FxManager::Kind;

/// Marks stand above the gauges and below the numbers.
constexpr int kMarkOrder = 90;

constexpr Kind kCritical{"fx_critical", "critical_FX", 1};
constexpr Kind kDodge{"fx_dodge", "dodge_FX", 2, kMarkOrder};
constexpr Kind kCounter{"fx_counter", "counter_text", 2, kMarkOrder};
constexpr Kind kKegBlast{"fx_keg_blast", "die", 1.4f};
// Both bombs use one skeleton but have a pool each, since pools go by kind. Their seconds cover
// only the closing clip, because PlayGoblinBomb starts that timer at the explosion.
constexpr Kind kSmallBomb{"fx_goblin_bomb", "die_FX2_1", 1.333f, field::kObjectOrder};
constexpr Kind kLargeBomb{"fx_goblin_bomb", "die_FX1_1", 1.333f, field::kObjectOrder};
constexpr Kind kGolemBlast{"fx_golem_blast", "die", 1.5f};
// Has no seconds, as PlayPriestSoulFx ends it by its own condition.
constexpr Kind kPriestSoul{"fx_priest_soul", "die_FX1"};
constexpr Kind kWizardHit{"fx_wizard_hit", "attack_B", 1};
constexpr Kind kShamanHit{"fx_shaman_hit", "attack_B", 1};
constexpr Kind kWizardExplosion{"fx_wizard_blast", "attack_C"};
constexpr Kind kMusketHit{"fx_musket_hit", "hurt_eff", 1};
constexpr Kind kBlunderbussHit{"fx_blunderbuss_hit", "hurt_eff", 1};
constexpr Kind kMusketStun{"fx_musket_stun", "stun_FX1", 1.333f};
constexpr Kind kSamuraiHit{"fx_samurai_cut", "critical_FX", 0.5f};
constexpr Kind kDragonHit{"fx_dragon_hit", "attack_B", 0.66f};
constexpr Kind kNinjaSkill{"fx_ninja_smoke", "skill_A1"};
constexpr Kind kToadHit{"fx_toad_hit", "attack_B", 1};
constexpr Kind kDiamondHit{"fx_diamond_hit", "hurt_FX", 1};
constexpr Kind kGiantQuake{"fx_giant_quake", "attack_FX", 1.0666667f};
constexpr Kind kFighterExplosion{"fx_fighter_blast", "attack_explosion", 1.5f, field::kObjectOrder};
constexpr Kind kFighterExecution{"fx_fighter_execution", "attack_skill_FX", 1.2f};
constexpr Kind kTempleBlessing{"fx_temple_blessing", "heal_diyng", 1.333f};
constexpr Kind kChainLightning{"fx_chain_lightning", "idle", 0.5f};
constexpr Kind kLightningCore{"fx_lightning_core", "idle", 0.5f};
constexpr Kind kHammerBlast{"fx_hammer_blast", "skill_hammer_explo", 1};
constexpr Kind kStormHit{"fx_storm_hit", "hurt_effect", 0.5f};
constexpr Kind kStormStrike{"fx_storm_strike", "skill_effect", 1};
constexpr Kind kMortarHit{"fx_mortar_hit", "bomb_explosionA", 1.33f};
constexpr Kind kHeavyMortarHit{"fx_heavy_mortar_hit", "bomb_explosionB", 1.33f};
constexpr Kind kTotemCharge{"fx_totem_charge", "voodoo_energyball_ready", 1};
constexpr Kind kCannonHit{"fx_cannon_hit", {}, 1.167f};
constexpr Kind kDragonBossHit{"fx_dragon_boss_hit", {}, 1.7f};
constexpr Kind kReaperCut{"fx_reaper_cut", "skill_hurt", 0.833f};

// Leaves ample time for the puff, whose particles live at most 0.55 s after a burst of 0.1 s.
constexpr float kDeathSeconds = 2;
// The hop takes 1 s of tween time; the rest is a margin before the sprite is used again.
constexpr float kLootSeconds = 2;  // real time
constexpr float kNumberSpread = 0.1f;
constexpr float kTextJostle = 0.1f;  // depth
constexpr float kCoinInterval = 0.1f;
/// More coins than this are shown as one fixed shower.
constexpr int kMaxCountedCoins = 10;
constexpr int kCoinShower = 15;

Ref<ParticleSystem> BuildDeathPuff(Node& parent) {
    return ParticleSystem::AddToWorld(parent.AddChild("DeathPuff"),
                                      {.sprites = {"effects/puff"},
                                       .burst = 7,
                                       .duration = 0.1f,
                                       .life = {0.35f, 0.55f},
                                       .area = {24, 20},
                                       .radius = {10, 26},
                                       .direction = {10, 170},
                                       .speed = {70, 150},
                                       .gravity = {0, 150},
                                       .drag = 5,
                                       .size = {26, 42},
                                       .sizeOverLife = {0.6f, 1, 0.8f, 0},
                                       .spin = {-120, 120}},
                                      kBurstFxOrder);
}

// Builds a concrete flame but hands it out as a DOTField, so one pool type serves every flame. The
// field needs its skeleton set here, because PlayAnimation uses it without a check.
template <class Field>
scene::Template<DOTField> FlameTemplate(std::string_view skeleton) {
    return [skeleton](Node& parent) -> Ref<DOTField> {
        auto& flame = AddEffect(parent, skeleton);
        DOTField& field = flame.GetNode().Add<Field>();
        field.skeleton = flame;
        return field;
    };
}

scene::Template<DefenceCoinDrop> LootTemplate(const char* sprite) {
    return [sprite](Node& parent) -> Ref<DefenceCoinDrop> { return DefenceCoinDrop::Build(parent, sprite); };
}

// Mirrors by a negative x scale and overwrites any scale set before, so it cannot be combined with
// a SetScale on the same effect.
void Face(SkeletonRenderer& fx, bool isLeft) { fx.GetNode().SetScale({isLeft ? -1.f : 1.f, 1}); }

Vec2 Scattered(Vec2 position) { return position + Vec2{Random::Cosmetic().Range(-kNumberSpread, kNumberSpread), 0}; }

/// Texts that a quick run of blows piles on one spot each take their own depth, so that none cuts through another.
void Jostle(SkeletonRenderer& text) { text.GetNode().depth += Random::Cosmetic().Range(0.f, kTextJostle); }

}  // namespace

// Sets up the pools whose content is known in advance. Those of the skeletal kinds come into being
// in Take, at the first use of each kind.
void FxManager::OnAttach() {
    Node& home = GetNode();
    deathFxPool = {BuildDeathPuff, home};
    damageFxPool = {DamageFx::Build, home};
    coinDropFxPool = {LootTemplate("effects/coin"), home};
    expDropFxPool = {LootTemplate("effects/exp_orb"), home};
    goldLootPool = {GoldLootFx::Build, home};
    goblinSapperFlameFieldFxPool = {FlameTemplate<GoblinFlameField>("fx_keg_flame"), home};
    dragonFlameFieldFxPool = {FlameTemplate<DragonFlameField>("fx_dragon_flame"), home};
    seraphSkillFxPool = {WorldTree::Build, home};
}

// Does not schedule a release: whoever calls it directly must see to it that Release is called
// with the same kind.
SkeletonRenderer& FxManager::Take(const Kind& kind, Vec2 position, bool unscaledTime) {
    const auto build = [&kind](Node& parent) -> Ref<SkeletonRenderer> {
        return AddEffect(parent, kind.skeleton, kind.sortingOrder);
    };
    // The first call for a kind creates its pool, and later calls find that one, ignoring the
    // template passed. A map keeps its elements in place, so adding kinds does not move the pools
    // already there.
    SkeletonRenderer& fx = *skeletonPools.try_emplace(&kind, build, GetNode()).first->second.Get();
    fx.GetNode().SetPosition(position);
    // A lower position gives a smaller depth, which places the effect among others of the same
    // sorting order. Jostle adds to this value, so it has to run after Take.
    fx.GetNode().depth = position.y;
    // An earlier user may have mirrored or scaled this instance. Callers that want another scale
    // set it after this.
    fx.GetNode().SetScale(1);
    fx.unscaledTime = unscaledTime;
    // Clears what the last use left behind, before Play, so that the new clip is not cleared with
    // it.
    fx.ClearState();
    fx.Play(kind.clip);
    return fx;
}

// The returned reference is meant for adjustments right away. Once the timer has run, the same
// instance may be showing another effect elsewhere.
SkeletonRenderer& FxManager::Play(const Kind& kind, Vec2 position, bool unscaledTime) {
    SkeletonRenderer& fx = Take(kind, position, unscaledTime);
    // A dodge mark stays for its 2 s, while a wizard's explosion, with 0, stays as long as its
    // clip lasts.
    const float seconds = kind.seconds > 0 ? kind.seconds : fx.Duration(kind.clip);
    // The timer runs on the same clock as the animation, or an effect in real time could outlast
    // or fall short of its release when game time is slowed.
    tween::Delay(this, seconds, [this, &kind, &fx] { Release(kind, fx); }).RealTime(unscaledTime);
    return fx;
}

// Numbers and marks

void FxManager::PlayDamageTextFx(Vec2 pos, int damage, Enums::DamageColor damageColor, Action onComplete,
                                 bool unscaledTime) {
    const auto number = damageFxPool.Get();
    number->PlayDamageFx(damage, Scattered(pos), damageColor, NumberEnd(number, std::move(onComplete)), unscaledTime);
}

void FxManager::PlayHealTextFx(Vec2 pos, int healAmount, Action onComplete, bool unscaledTime) {
    const auto number = damageFxPool.Get();
    number->PlayHealFx(healAmount, Scattered(pos), NumberEnd(number, std::move(onComplete)), unscaledTime);
}

// Wraps the caller's callback, which may be empty, so that the number always goes back to the pool
// first. A callback that shows another number can then already reuse this one.
Action FxManager::NumberEnd(Ref<DamageFx> number, Action onComplete) {
    return [this, number, onComplete = std::move(onComplete)] {
        damageFxPool.Release(number);
        if (onComplete) onComplete();
    };
}

void FxManager::PlayCriticalFx(Vec2 startPos) { Play(kCritical, startPos); }
void FxManager::PlayDodgeFx(Vec2 startPos) { Play(kDodge, startPos); }
void FxManager::PlaySamuraiTextFx(Vec2 startPos) { Jostle(Play(kCounter, startPos)); }
// Shows the same mark as PlayDodgeFx, from the same pool, but with a shifted depth.
void FxManager::PlayWolfriderTextFx(Vec2 startPos) { Jostle(Play(kDodge, startPos)); }

// Deaths

void FxManager::PlayDeatFx(Vec2 startPos, bool unscaledTime) {
    const auto puff = deathFxPool.Get();
    puff->GetNode().SetPosition(startPos);
    // Set before Play, so that the puff runs on one clock from its start, the same one as the
    // timer below.
    puff->SetRealTime(unscaledTime);
    puff->Play();
    tween::Delay(this, kDeathSeconds, [this, puff] { deathFxPool.Release(puff); }).RealTime(unscaledTime);
}

void FxManager::GoblinExplosionFx(Vec2 startPos) { Play(kKegBlast, startPos); }
void FxManager::PlayGolemExplosionFx(Vec2 startPos) { Play(kGolemBlast, startPos); }

void FxManager::GoblinSmallFx(Vec2 startPos, float duration, Action OnExplosion) {
    PlayGoblinBomb(kSmallBomb, "die_FX2_", 0.4f, startPos, duration, std::move(OnExplosion));
}

void FxManager::GoblinLargeFx(Vec2 startPos, float duration, Action OnExplosion) {
    PlayGoblinBomb(kLargeBomb, "die_FX1_", 1, startPos, duration, std::move(OnExplosion));
}

// Runs three clips: the first from Take, the second looping until the fuse ends, the third as the
// explosion. A small bomb with a duration of 3 explodes and calls back at 3 s and returns to its
// pool at 4.333 s. The stem must belong to the kind's own skeleton.
void FxManager::PlayGoblinBomb(const Kind& kind, const std::string& clipStem, float settleSeconds, Vec2 position,
                               float duration, Action onExplosion) {
    // Play would not do here, since its timer would count from the start of the fuse and not from
    // the explosion.
    SkeletonRenderer& bomb = Take(kind, position);
    bomb.Queue(clipStem + "2", true, settleSeconds);
    tween::Delay(this, duration, [this, &kind, &bomb, clipStem, onExplosion = std::move(onExplosion)] {
        bomb.Play(clipStem + "3");
        // Scheduled before the callback runs, so the release does not depend on what the callback
        // does.
        tween::Delay(this, kind.seconds, [this, &kind, &bomb] { Release(kind, bomb); });
        if (onExplosion) onExplosion();
    });
}

void FxManager::PlayPriestSoulFx(const std::string& initialSkinName, bool isLeft, Vec2 startPos, float duration) {
    SkeletonRenderer& soul = Take(kPriestSoul, startPos);
    soul.SetSkin(initialSkinName);
    Face(soul, isLeft);
    StartRoutine([this, &soul, duration]() -> Routine {
        // Ends early when the battle stops being played, so that a soul does not linger until its
        // full duration.
        co_await WaitUntil([&soul, duration] { return soul.TrackTime() >= duration || !GameManager::IsPlaying(); });
        Release(kPriestSoul, soul);
    });
}

// Units' hits and abilities

void FxManager::PlayWizardHitFx(bool isEnemy, Vec2 startPos, float scale) {
    // Replaces the scale of 1 that Take has set; the release timer is unaffected.
    Play(isEnemy ? kShamanHit : kWizardHit, startPos).GetNode().SetScale(scale);
}

void FxManager::PlayWizardExplosionFx(Vec2 startPos, float scale) {
    Play(kWizardExplosion, startPos).GetNode().SetScale(scale);
}

void FxManager::PlayMusketFx(bool isEnemy, Vec2 startPos) { Play(isEnemy ? kBlunderbussHit : kMusketHit, startPos); }
void FxManager::PlayMusketStunFx(Vec2 startPos) { Play(kMusketStun, startPos); }
// Enemies' cuts are mirrored to face left.
void FxManager::PlaySamuraiFx(bool isEnemy, Vec2 startPos) { Face(Play(kSamuraiHit, startPos), isEnemy); }
void FxManager::PlayDragonHitFx(Vec2 startPos) { Play(kDragonHit, startPos); }
void FxManager::PlayBigFrogHitFx(Vec2 startPos) { Play(kToadHit, startPos); }
void FxManager::PlayDiamondGolemHitFx(bool isLeft, Vec2 startPos) { Face(Play(kDiamondHit, startPos), isLeft); }
void FxManager::PlayDragonFighterExplosionFx(Vec2 startPos) { Play(kFighterExplosion, startPos); }
void FxManager::PlayDragonFighterExcusionFx(Vec2 startPos) { Play(kFighterExecution, startPos); }
void FxManager::PlayTemplePriestSpecialHealFx(Vec2 startPos) { Play(kTempleBlessing, startPos); }
void FxManager::PlayHawkLightningCoreFx(Vec2 startPos) { Play(kLightningCore, startPos); }
void FxManager::PlayShielderHammerExplosionFx(Vec2 startPos) { Play(kHammerBlast, startPos); }

void FxManager::PlayNinjaSkillFx(Vec2 startPos) {
    SkeletonRenderer& smoke = Take(kNinjaSkill, startPos);
    smoke.Queue("skill_A3");
    // Two clips run one after the other, so the stay is their sum: clips of 0.5 s and 0.3 s would
    // give 0.8 s. Play would count only the first one.
    const float seconds = smoke.Duration(kNinjaSkill.clip) + smoke.Duration("skill_A3");
    tween::Delay(this, seconds, [this, &smoke] { Release(kNinjaSkill, smoke); });
}

void FxManager::PlayGiantSpecialAttackFx(bool isLeft, Vec2 startPos) {
    SkeletonRenderer& quake = Play(kGiantQuake, startPos);
    Face(quake, isLeft);
    // The stay is not shortened with the clip: in the kind's 1.0666667 s, the faster clip covers
    // 1.6 s of its own time.
    quake.SetClipSpeed(1.5f);
}

void FxManager::PlayHawkChainLightningFx(Vec2 startPos, Vec2 dir, float scale) {
    Node& bolt = Play(kChainLightning, startPos).GetNode();
    bolt.SetScale(scale);
    // Take sets no rotation itself. This kind is used only here and gets its direction at each
    // call, so a reused bolt does not keep its old one.
    bolt.SetRight(dir);
}

Ref<DOTField> FxManager::GetGoblinSapperFlameField(Vec2 startPos) {
    return GetFlameField(goblinSapperFlameFieldFxPool, startPos);
}

Ref<DOTField> FxManager::GetDragonFlameField(Vec2 startPos) { return GetFlameField(dragonFlameFieldFxPool, startPos); }

// The flame is placed but not yet burning. The caller must start it, as it returns to its pool
// only at the end of its routine.
Ref<DOTField> FxManager::GetFlameField(QuenPool<DOTField>& pool, Vec2 position) {
    const auto flame = pool.Get();
    flame->GetNode().SetPosition(position);
    flame->GetNode().depth = position.y;
    // This action is the flame's only way back to the pool, so a caller that sets another one
    // takes over that duty.
    flame->SetReleaseAction([&pool, flame] { pool.Release(flame); });
    return flame;
}

// Heroes

void FxManager::PlayHeroWizardHitFx(Vec2 startPos, bool unscaleTime) {
    Play(kStormHit, startPos, unscaleTime).GetNode().SetScale(0.5f);
}

void FxManager::PlayHeroWizardSkillFx(Vec2 startPos, bool unscaleTime) { Play(kStormStrike, startPos, unscaleTime); }

void FxManager::PlayHeroKreekHitFx(bool isIntensify, Vec2 startPos, bool unscaleTime) {
    Play(isIntensify ? kHeavyMortarHit : kMortarHit, startPos, unscaleTime);
}

// Unlike a flame field, the tree is already growing when the caller receives it.
Ref<WorldTree> FxManager::PlaySeraphSkillFx(Vec2 startPos, float skillDuration, bool unscaleTime) {
    const auto tree = seraphSkillFxPool.Get();
    tree->GetNode().SetPosition(startPos);
    // Added before Grow, so that the end of the skill cannot come without a listener.
    tree->OnSkillEnd.Add(this, [this, tree] { seraphSkillFxPool.Release(tree); });
    tree->Grow(skillDuration, unscaleTime);
    return tree;
}

// Fortresses and raid bosses

void FxManager::PlayTotemFireReadyFx(Vec2 startPos) { Play(kTotemCharge, startPos); }
void FxManager::PlayGrimReaperFx(Vec2 startPos) { Play(kReaperCut, startPos); }

void FxManager::PlayCannonExplosionFx(Vec2 startPos, int cannonType) {
    SkeletonRenderer& blast = Play(kCannonHit, startPos);
    // Types 1 and 2 replace the clip that Play has started, and other types keep it. The release
    // stays at the kind's 1.167 s in each case.
    if (cannonType == 1) blast.Play("castle_cannon_attack_explosion2");
    if (cannonType == 2) blast.Play("enemy_cannon_attack_explosion");
}

void FxManager::PlayRaidDragonBossFx(const std::string& skinName, Vec2 startPos) {
    // Built once, at the first call. A skin that is not listed keeps the kind's clip, and the
    // check below keeps `at` from throwing.
    static const std::map<std::string, std::string_view> kClipOfSkin{
        {"A", "attack_explosion_Lv1"}, {"B", "attack_explosion_Lv2"}, {"C", "attack_explosion_Lv3"}};
    SkeletonRenderer& blast = Play(kDragonBossHit, startPos);
    if (kClipOfSkin.contains(skinName)) blast.Play(kClipOfSkin.at(skinName));
}

// Loot

void FxManager::PlayCoinDropFx(Vec2 startPos) { DropLoot(coinDropFxPool, startPos); }
void FxManager::PlayExpDropFx(Vec2 startPos) { DropLoot(expDropFxPool, startPos); }

// The loot does not report its end, so a timer in real time takes it back.
void FxManager::DropLoot(QuenPool<DefenceCoinDrop>& pool, Vec2 position) {
    const auto loot = pool.Get();
    loot->DropCoin(position);
    tween::Delay(this, kLootSeconds, [&pool, loot] { pool.Release(loot); }).RealTime();
}

void FxManager::PlayItemFx(Vec2 startPos, double count, Action onComplete, Action onFinished, Ref<Node> customTarget) {
    // The top bar is asked for only when there is no custom target, so it need not exist
    // otherwise.
    const Ref<Node> target = customTarget ? customTarget : TopUIController::Instance()->fxAnchor;
    // A count of 2.3 gives 3 coins, 10 gives 10, and 10.5 gives the shower of 15. With 0 no coin
    // flies, and neither callback is called.
    const int coins = count > kMaxCountedCoins ? kCoinShower : static_cast<int>(std::ceil(count));
    // Shared by all the coins, so that whichever arrives first can use it up for the others.
    const auto onFirstArrival = std::make_shared<Action>(std::move(onComplete));
    for (int i = 0; i < coins; ++i) {
        // The last callback goes with the coin that leaves last; the others carry an empty one. A
        // single coin calls both, the first one before the last.
        const auto arrive = [this, onFirstArrival, onLast = i == coins - 1 ? onFinished : Action{}](GoldLootFx& coin) {
            // Emptied before it is called, so it cannot run twice, even if the callback leads back
            // here.
            if (const Action onFirst = std::exchange(*onFirstArrival, {})) onFirst();
            if (onLast) onLast();
            goldLootPool.Release(coin);
        };
        // Coins leave 0.1 s apart, the first without delay, so a shower of 15 takes 1.4 s to set
        // off.
        tween::Delay(this, i * kCoinInterval, [this, startPos, target, arrive] {
            // The canvas is looked up as each coin leaves, so the target must stay under one until
            // the last has gone.
            goldLootPool.Get()->PlayFx(target->GetInParents<Canvas>()->GetNode(), startPos, *target, arrive);
        });
    }
}

}  // namespace bf
