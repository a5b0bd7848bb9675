/*
 * Plays the opening of a boost pack: the pack rises, shakes and pops, its wrapper tears, and the
 * drawn cards appear one by one. PlayEffect resets the stage and starts Present, a routine that
 * awaits the steps in turn and then calls onComplete. ResetEffect can cut a run short at any
 * point.
 */
#include "ui/gacha/boost_packs/BoostPackEffect.h"
#include "core/panel/Controls.h"

namespace bf {

namespace {

// From the pack's resting place
constexpr Vec2 startPositionOffset{0, -500};
constexpr Vec2 afterImageFadeDownOffset{0, -200};
constexpr Vec2 flyingTornOffset{0, 400};

constexpr tween::Shake popShake{.strength = 0.03f, .vibrato = 12};
constexpr float popScale = 1.1f;
constexpr float flyingTornRotation = 15;

// Seconds
constexpr float moveUpDuration = 0.5f;
constexpr float popDelay = 0.2f;
constexpr float popShakeDuration = 0.3f;
constexpr float popDuration = 0.1f;
constexpr float afterImageFadeDuration = 0.6f;
constexpr float flyingTornDuration = 0.5f;
constexpr float cardSpawnInterval = 0.1f;
constexpr float kCellPop = 0.2f;
constexpr float kDuplicateDelay = 0.5f;

}  // namespace

void BoostPackEffect::PlayEffect(const boostpack::Pack& pack, const boostpack::Opening& opening, Action onComplete) {
    ResetEffect();
    boostPackImageBefore->sprite = Sprite(fmt::format("album/pack_{}", pack.name));
    boostPackImageAfter->sprite = Sprite(fmt::format("album/pack_{}_open", pack.name));
    flyingTornImage->sprite = Sprite(fmt::format("album/pack_{}_top", pack.name));
    presentation = StartRoutine(Present(opening, std::move(onComplete)));
}

void BoostPackEffect::ResetEffect() {
    // The routine stops first so that it cannot start new tweens or cells while the old ones are
    // cleared.
    presentation.Stop();
    tween::Kill(this);
    for (const auto& cell : cells) tween::Kill(cell);
    cellPool.ReleaseAll(cells);

    tearEffectObject->SetActive(false);
    boostPackImageBefore->SetActive(true);
    // Tear leaves both halves moved and faded, and the torn strip rotated; the next pack needs
    // them back at rest.
    for (const auto& half : {boostPackImageAfter, flyingTornImage}) {
        half->SetActive(false);
        half->SetAlpha(1);
        half->GetNode().SetAnchoredPosition({});
        half->GetNode().SetRotation(0);
    }
}

// Takes the opening by value, since the routine runs on after the caller's reference may have
// ended.
Routine BoostPackEffect::Present(boostpack::Opening opening, Action onComplete) {
    co_await RiseAndPop();
    Tear();
    co_await WaitSeconds(popDuration / 4);
    for (int position = 0; position < Count(opening.rewards); ++position) {
        // Duplicates are keyed by position in the rewards; Find gives null for a card that was
        // new.
        Reveal(opening.rewards[position], opening.duplicated_reward.Find(position));
        co_await WaitSeconds(cardSpawnInterval);
    }
    // A run stopped by ResetEffect does not get here, so its onComplete is not called.
    Owner(this).Run(onComplete);
}

Routine BoostPackEffect::RiseAndPop() {
    boostPackParent->SetScale(1);
    boostPackParent->SetAnchoredPosition(startPositionOffset);
    tween::AnchorMove(boostPackParent, {}, moveUpDuration).SetEase(Ease::OutBack).RealTime().AlsoOwnedBy(this);
    co_await WaitSeconds(moveUpDuration + popDelay);

    tween::ShakeScale(boostPackParent, popShakeDuration, popShake).RealTime().AlsoOwnedBy(this);
    co_await WaitSeconds(popShakeDuration);

    // The shake can end slightly off, so the pop starts again from exactly 1.
    boostPackParent->SetScale(1);
    tween::Scale(boostPackParent, popScale, popDuration / 2).RealTime().AlsoOwnedBy(this);
    co_await WaitSeconds(popDuration / 2);
    tween::Scale(boostPackParent, 1.f, popDuration / 2).SetEase(Ease::InQuad).RealTime().AlsoOwnedBy(this);
    // Returns halfway through the shrink of 0.05 s, so the pack tears while still moving. Present
    // waits out the other 0.025 s before the first card.
    co_await WaitSeconds(popDuration / 4);
}

void BoostPackEffect::Tear() {
    boostPackImageBefore->SetActive(false);
    boostPackImageAfter->SetActive(true);
    flyingTornImage->SetActive(true);
    tearEffectObject->SetActive(true);
    // The joined tweens run together and are not awaited, so the first cards appear while the
    // wrapper is still fading.
    Sequence(this)
        .Append(tween::AnchorMove(boostPackImageAfter->GetNode(), afterImageFadeDownOffset, afterImageFadeDuration)
                    .SetEase(Ease::InQuad))
        .Join(tween::Fade(boostPackImageAfter, 0, afterImageFadeDuration).SetEase(Ease::InQuad))
        .Join(tween::AnchorMove(flyingTornImage->GetNode(), flyingTornOffset, flyingTornDuration))
        .Join(tween::Rotate(flyingTornImage->GetNode(), flyingTornRotation, flyingTornDuration))
        .Join(tween::Fade(flyingTornImage, 0, flyingTornDuration).SetEase(Ease::InQuad))
        .RealTime();
}

void BoostPackEffect::Reveal(const ItemCount& reward, const ItemCount* replacement) {
    const auto cell = cells.emplace_back(cellPool.Get());
    cell->GetNode().SetAsLastSibling();
    cell->SetItem(reward);
    cell->SetOnOff(true, kCellPop);
    // The delay of 0.5 s outlasts the cell's pop of 0.2 s, so the drawn card is seen before it
    // changes.
    if (replacement) cell->TurnInto(*replacement, kDuplicateDelay);
}

}  // namespace bf
