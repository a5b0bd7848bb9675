/*
 * Sends reward icons flying to the places that count them. The burst methods choose an icon, a
 * target and a duration, and all end in Launch, which borrows a particle system from burstPool
 * until its particles are done. Arrival callbacks come from a separate real-time tween and not
 * from the particles, so both must be given the same number of seconds. Feature icons take another
 * path: a pooled image is moved by a tween while touchBlock is active.
 */
#include "core/rewards/RewardFxManager.h"

#include "core/QuenUtility.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/sound/SfxController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace bf {
namespace {

using Enums::ItemIndex;

constexpr float kFlightSeconds = 1;
constexpr float kCrowFlightSeconds = 0.8f;
constexpr float kContentFlightSeconds = 0.5f;
/// The first icon of a burst arrives after this share of the flight, and the others a step apart.
constexpr float kFirstArrival = 0.8f;
// The marks lie at 0.8, 0.85, 0.9, 0.95 and 1 of the flight, one for each of the five icons in a
// burst.
constexpr float kArrivalStep = 0.05f;

Sprite IconOf(ItemIndex kind) { return ItemSpriteContainer::Instance()->GetReward2xIcon(kind); }

}  // namespace

Ref<Node> RewardFxManager::TargetOf(ItemIndex kind) const {
    using enum ItemIndex;
    struct Route {
        std::vector<ItemIndex> kinds;
        Ref<Node> RewardFxManager::*anchor;
    };
    // The table is built once, but it holds pointers to members and not nodes. An anchor that a
    // layout replaces later is therefore still picked up at the next call.
    static const Route kRoutes[] = {
        {{Gold}, &RewardFxManager::coinAnchor},
        {{Energy}, &RewardFxManager::energyAnchor},
        {{Diamond}, &RewardFxManager::diamondAnchor},
        {{Stone}, &RewardFxManager::stoneAnchor},
        {{Token}, &RewardFxManager::rouletteTokenAnchor},
        {{Noads_Ticket}, &RewardFxManager::noadsTicketAnchor},
        {{TraitPoint, High_TraitPoint}, &RewardFxManager::traitPointAnchor},
        {{Silver_key, Gold_Key, Diamond_Key}, &RewardFxManager::shopAnchor},
        {{Daily_Challenge_Point}, &RewardFxManager::dailyPointAnchor},
        {{Weekly_Challenge_Point}, &RewardFxManager::weeklyPointAnchor},
        {{Collection_Coin_Normal}, &RewardFxManager::boostNormalCoinAnchor},
        {{Collection_Coin_Epic}, &RewardFxManager::boostEpicCoinAnchor},
        {{Card, Unit_Piece, Skill_Piece, Skill_Exp, Hero_Piece}, &RewardFxManager::piece_exp_anchor},
        {{Gem_Red, Gem_Yellow, Gem_Green, Gem_Blue, Gem_Purple, Gem_Rainbow}, &RewardFxManager::gemAnchor},
        {{Normal_Currency, Rare_Currency, Epic_Currency, Normal_Master_Card, Rare_Master_Card, Epic_Master_Card},
         &RewardFxManager::unitAnchor},
        {{DungeonTicket_Gold, DungeonTicket_Conqueror, DungeonTicket_Boss, DungeonTicket_Raid},
         &RewardFxManager::icon_dungeonAnchor},
    };
    const Route* route = FindIf(kRoutes, [&](const Route& row) { return Contains(row.kinds, kind); });
    // An empty result marks a kind that does not fly; PlayCoinFx tests for it.
    return route ? this->*route->anchor : Ref<Node>();
}

Ref<Node> RewardFxManager::TargetOf(Contents contents) const {
    switch (contents) {
        case Contents::Unit: return icion_unitFx;
        case Contents::Shop: return icon_shopAnchor;
        case Contents::Upgrade: return icon_upgradeAnchor;
        case Contents::Dungeon: return icon_dungeonAnchor;
        case Contents::Deck: return icon_deckAnchor;
        case Contents::ChapterPass: return icon_chapterPassAnchor;
        case Contents::Patrol: return icon_patrolAnchor;
    }
    return {};
}

Ref<ParticleSystem> RewardFxManager::PlayCoinFx(AssetKey itemIdx, int factor, Action onPlayFx) {
    return PlayCoinFx(itemIdx, factor, screenCenterAnchor->Position(), std::move(onPlayFx));
}

Ref<ParticleSystem> RewardFxManager::PlayCoinFx(AssetKey itemIdx, int factor, Vec2 position, Action onPlayFx) {
    const Ref<Node> target = TargetOf(ItemIndex{itemIdx.id});
    if (!target) {
        QuenUtility::LogWarning("This item is not supported", Enums::EndPoint::QA);
        return {};
    }
    // `nextArrival` lives in the closure, so overlapping flights keep separate counts. An update
    // plays one chime at most; if it passes two marks, the second sounds at the next update.
    auto chime = [this, itemIdx, nextArrival = kFirstArrival](float progress) mutable {
        if (progress < nextArrival) return;
        nextArrival += kArrivalStep;
        PlaySound(itemIdx);
    };
    // The ease must be linear, so that progress equals the share of time that the arrival marks
    // are given in.
    tween::Value(this, 0, 1, kFlightSeconds, chime).SetEase(Ease::Linear).RealTime().OnComplete(std::move(onPlayFx));
    return Launch(ItemSpriteContainer::Instance()->GetItemIcon(itemIdx, factor), position, target, kFlightSeconds);
}

void RewardFxManager::PlaySound(AssetKey itemIndex) {
    // Kinds without a case fly silently, Diamond_Key among them.
    switch (ItemIndex{itemIndex.id}) {
        case ItemIndex::Gold: return PlaySfx(&SfxController::Sfx_Gold_Fx);
        case ItemIndex::Diamond: return PlaySfx(&SfxController::Sfx_Diamond_Fx);
        case ItemIndex::Silver_key:
        case ItemIndex::Gold_Key: return PlaySfx(&SfxController::Sfx_Key_Fx);
        default: return;
    }
}

void RewardFxManager::PlayDropCoin(Vec2 position, Action onFinished) {
    PlayFixedBurst(IconOf(ItemIndex::Gold), position, coinAnchor, kFlightSeconds, std::move(onFinished));
}

void RewardFxManager::PlayDropMeat(Vec2 position, Action onFinished) {
    PlayFixedBurst("items/meat", position, meatAnchor, kFlightSeconds, std::move(onFinished));
}

void RewardFxManager::PlayCrowMeat(Vec2 position, Action onFinished) {
    PlayFixedBurst("items/meat", position, meatAnchor, kCrowFlightSeconds, std::move(onFinished));
}

void RewardFxManager::PlayMedalFx(Vec2 position, Action onFinished) {
    PlayFixedBurst("items/medal", position, medalAnchor, kFlightSeconds, std::move(onFinished));
}

void RewardFxManager::PlayDropNoAdsTicket(Vec2 position, Action onFinished) {
    PlayFixedBurst(IconOf(ItemIndex::Noads_Ticket), position, noadsTicketAnchor, kFlightSeconds, std::move(onFinished));
}

// The fixed bursts bring their own target and skip TargetOf, and they play no chimes.
void RewardFxManager::PlayFixedBurst(Sprite icon, Vec2 position, Ref<Node> target, float seconds, Action onFinished) {
    Launch(icon, position, target, seconds);
    tween::Delay(this, seconds, std::move(onFinished)).RealTime();
}

Ref<ParticleSystem> RewardFxManager::Launch(Sprite icon, Vec2 position, Ref<Node> target, float seconds) {
    const auto burst = burstPool.Get();
    burst->GetNode().SetPosition(position);
    burst->settings.sprites = {icon};
    // Lifetimes spread from 0.8 of the flight to all of it: 0.8 to 1 second normally, 0.64 to 0.8
    // for the crow's. The longest one ends together with the caller's timer.
    burst->settings.life = {seconds * kFirstArrival, seconds};
    burst->attractor = target;
    // Once finished, the burst may be handed to another flight, so a caller should not hold on to
    // the returned reference beyond that.
    burst->OnFinished.Set(this, [this, burst] { burstPool.Release(burst); });
    burst->Play();
    return burst;
}

void RewardFxManager::PlayContentOpenFx(Vec2 position, Contents contents, Action onComplete) {
    const Ref<Node> target = TargetOf(contents);
    // With nowhere to fly, the completion still runs, at once and without blocking taps.
    if (!target) return Owner(this).Run(onComplete);

    // A count and not a flag, because flights can overlap: with two in the air, the first arrival
    // leaves 1 and the block stays, and the second leaves 0 and lifts it.
    ++flyingContentIcons;
    touchBlock->SetActive(true);
    const auto icon = contentIconPool.Get();
    icon->sprite = ItemSpriteContainer::Instance()->contentIconDict[contents];
    icon->GetNode().SetPosition(position);
    // The target's position is read once, here. A node that moves during the flight is not
    // followed.
    tween::Move(icon->GetNode(), target->Position(), kContentFlightSeconds).OnComplete([this, icon, onComplete] {
        contentIconPool.Release(icon);
        Owner(this).Run(onComplete);
        // The count drops only after `onComplete`, so if that starts another flight, the block
        // holds without a gap.
        touchBlock->SetActive(--flyingContentIcons > 0);
    });
}

}  // namespace bf
