#pragma once

#include <map>
#include <string>

#include "core/Enums.h"
#include "core/QuenPool.h"
#include "core/Singleton.h"

namespace bf {

class DamageFx;
class DefenceCoinDrop;
class DOTField;
class GoldLootFx;
class ParticleSystem;
class SkeletonRenderer;
class WorldTree;

/// Plays the battle's short pooled effects. A caller names a world position and forgets the effect, which returns to
/// its pool by itself; only flame fields and the world tree are handed out, for the caller to start.
class FxManager : public MySingleton<FxManager> {
public:
    // Numbers and marks
    void PlayDamageTextFx(Vec2 pos, int damage, Enums::DamageColor damageColor, Action onComplete = {},
                          bool unscaledTime = false);
    void PlayHealTextFx(Vec2 pos, int healAmount, Action onComplete = {}, bool unscaledTime = false);
    void PlayCriticalFx(Vec2 startPos);
    void PlayDodgeFx(Vec2 startPos);
    void PlaySamuraiTextFx(Vec2 startPos);
    void PlayWolfriderTextFx(Vec2 startPos);

    // Deaths
    void PlayDeatFx(Vec2 startPos, bool unscaledTime = false);
    void GoblinExplosionFx(Vec2 startPos);
    void GoblinSmallFx(Vec2 startPos, float duration, Action OnExplosion);
    void GoblinLargeFx(Vec2 startPos, float duration, Action OnExplosion);
    void PlayGolemExplosionFx(Vec2 startPos);
    void PlayPriestSoulFx(const std::string& initialSkinName, bool isLeft, Vec2 startPos, float duration);

    // Units' hits and abilities
    void PlayWizardHitFx(bool isEnemy, Vec2 startPos, float scale);
    void PlayWizardExplosionFx(Vec2 startPos, float scale);
    void PlayMusketFx(bool isEnemy, Vec2 startPos);
    void PlayMusketStunFx(Vec2 startPos);
    void PlaySamuraiFx(bool isEnemy, Vec2 startPos);
    void PlayDragonHitFx(Vec2 startPos);
    void PlayNinjaSkillFx(Vec2 startPos);
    void PlayBigFrogHitFx(Vec2 startPos);
    void PlayDiamondGolemHitFx(bool isLeft, Vec2 startPos);
    void PlayGiantSpecialAttackFx(bool isLeft, Vec2 startPos);
    void PlayDragonFighterExplosionFx(Vec2 startPos);
    void PlayDragonFighterExcusionFx(Vec2 startPos);
    void PlayTemplePriestSpecialHealFx(Vec2 startPos);
    /// Centred on `startPos`, pointing along `dir`, and `scale` world units long.
    void PlayHawkChainLightningFx(Vec2 startPos, Vec2 dir, float scale);
    void PlayHawkLightningCoreFx(Vec2 startPos);
    void PlayShielderHammerExplosionFx(Vec2 startPos);
    Ref<DOTField> GetGoblinSapperFlameField(Vec2 startPos);
    Ref<DOTField> GetDragonFlameField(Vec2 startPos);

    // Heroes
    void PlayHeroWizardHitFx(Vec2 startPos, bool unscaleTime = false);
    void PlayHeroWizardSkillFx(Vec2 startPos, bool unscaleTime = false);
    void PlayHeroKreekHitFx(bool isIntensify, Vec2 startPos, bool unscaleTime = false);
    Ref<WorldTree> PlaySeraphSkillFx(Vec2 startPos, float skillDuration, bool unscaleTime = false);

    // Fortresses and raid bosses
    void PlayTotemFireReadyFx(Vec2 startPos);
    void PlayCannonExplosionFx(Vec2 startPos, int cannonType);
    void PlayRaidDragonBossFx(const std::string& skinName, Vec2 startPos);
    void PlayGrimReaperFx(Vec2 startPos);

    // Loot
    void PlayCoinDropFx(Vec2 startPos);
    void PlayExpDropFx(Vec2 startPos);
    /// Flies coins from a point of the canvas to `customTarget`, or else to the top bar. The callbacks come with the
    /// first coin and the last.
    void PlayItemFx(Vec2 startPos, double count, Action onComplete, Action onFinished, Ref<Node> customTarget = {});

    /// One kind of skeletal effect.
    struct Kind;

protected:
    void OnAttach() override;

private:
    /// An effect from its kind's pool, upright and at full size, with the kind's clip started.
    SkeletonRenderer& Take(const Kind& kind, Vec2 position, bool unscaledTime = false);
    /// The same, and back to the pool after the kind's time.
    SkeletonRenderer& Play(const Kind& kind, Vec2 position, bool unscaledTime = false);
    void Release(const Kind& kind, Ref<SkeletonRenderer> fx) { skeletonPools.at(&kind).Release(fx); }
    void PlayGoblinBomb(const Kind& kind, const std::string& clipStem, float settleSeconds, Vec2 position,
                        float duration, Action onExplosion);
    void DropLoot(QuenPool<DefenceCoinDrop>& pool, Vec2 position);
    Ref<DOTField> GetFlameField(QuenPool<DOTField>& pool, Vec2 position);
    Action NumberEnd(Ref<DamageFx> number, Action onComplete);

    std::map<const Kind*, QuenPool<SkeletonRenderer>> skeletonPools;
    QuenPool<ParticleSystem> deathFxPool;
    QuenPool<DamageFx> damageFxPool;
    QuenPool<DefenceCoinDrop> coinDropFxPool;
    QuenPool<DefenceCoinDrop> expDropFxPool;
    QuenPool<GoldLootFx> goldLootPool;
    QuenPool<DOTField> goblinSapperFlameFieldFxPool;
    QuenPool<DOTField> dragonFlameFieldFxPool;
    QuenPool<WorldTree> seraphSkillFxPool;
};

}  // namespace bf
