#pragma once

#include "core/Enums.h"
#include "core/QuenPool.h"
#include "core/Singleton.h"
#include "core/assets/AssetTable.h"
#include "engine/render/Sprite.h"

namespace bf {

class Image;
class ParticleSystem;

/// Shows where things go: a burst of a reward's icons flies to whatever counts that item, and a newly opened feature's
/// icon flies to its button. Positions are in the UI's world space.
class RewardFxManager : public MySingleton<RewardFxManager> {
public:
    BF_NESTED_ENUM(Contents, Unit = 1, Shop = 2, Upgrade = 3, Dungeon = 4, Deck = 5, ChapterPass = 6, Patrol = 7);

    static RewardFxManager& Build(Node& parent);

    // Where things fly to. Each starts as a fixed point of the screen; a layout may put a node of its own in its place.
    Ref<Node> coinAnchor, energyAnchor, diamondAnchor, noadsTicketAnchor, traitPointAnchor, gemAnchor, stoneAnchor;
    Ref<Node> unitAnchor, shopAnchor, piece_exp_anchor, medalAnchor, meatAnchor, dailyPointAnchor, weeklyPointAnchor;
    Ref<Node> boostNormalCoinAnchor, boostEpicCoinAnchor, rouletteTokenAnchor;
    Ref<Node> icion_unitFx, icon_shopAnchor, icon_upgradeAnchor, icon_dungeonAnchor, icon_deckAnchor;
    Ref<Node> icon_chapterPassAnchor, icon_patrolAnchor;

    /// `onPlayFx` runs on arrival, after a second of real time. For a kind that does not fly it never runs, and the
    /// result is empty.
    Ref<ParticleSystem> PlayCoinFx(AssetKey itemIdx, int factor, Vec2 position, Action onPlayFx);
    /// From the middle of the screen.
    Ref<ParticleSystem> PlayCoinFx(AssetKey itemIdx, int factor, Action onPlayFx);
    void PlaySound(AssetKey itemIndex);

    void PlayDropCoin(Vec2 position, Action onFinished);
    void PlayDropMeat(Vec2 position, Action onFinished);
    void PlayCrowMeat(Vec2 position, Action onFinished);
    void PlayMedalFx(Vec2 position, Action onFinished);
    void PlayDropNoAdsTicket(Vec2 position, Action onFinished);

    /// Taps are blocked until the icon has arrived and `onComplete` has run.
    void PlayContentOpenFx(Vec2 position, Contents contents, Action onComplete);

private:
    Ref<Node> TargetOf(Enums::ItemIndex kind) const;
    Ref<Node> TargetOf(Contents contents) const;
    Ref<ParticleSystem> Launch(Sprite icon, Vec2 position, Ref<Node> target, float seconds);
    void PlayFixedBurst(Sprite icon, Vec2 position, Ref<Node> target, float seconds, Action onFinished);

    Ref<Node> touchBlock;
    Ref<Node> screenCenterAnchor;
    QuenPool<ParticleSystem> burstPool;
    QuenPool<Image> contentIconPool;

    int flyingContentIcons = 0;
};

}  // namespace bf
