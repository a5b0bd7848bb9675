/*
 * Plays the opening of a box as a coroutine: a squeeze, then a cross-fade, an effect and the
 * spawning of items, which overlap in time. A button click leads to StartOpeningSequence, which
 * resets the stage, locks both buttons and starts Open. The tweens are tied to this component, so
 * stopping the coroutine and killing the component's tweens halts the whole show. The buttons come
 * back at the end of Open or through StopOpeningSequence.
 */
#include "ui/gacha/presentations/BoxOpeningController.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTweens.h"
#include "support/log/Log.h"

namespace bf {

void BoxOpeningController::OnCreate() {
    normalBoxButton->OnClick.Add(this, [this] { OnBoxButtonClicked(BoxType::Normal); });
    epicBoxButton->OnClick.Add(this, [this] { OnBoxButtonClicked(BoxType::Epic); });
    ResetBox();
}

void BoxOpeningController::StartOpeningSequence(BoxType boxType) {
    // This has to come before the buttons are locked, because it makes them usable again.
    StopOpeningSequence();
    SetButtonsUsable(false);
    openingSequenceCoroutine = StartRoutine(Open(boxType));
}

void BoxOpeningController::StopOpeningSequence() {
    // The coroutine stops before the items are destroyed, so it cannot add more afterwards. Scale
    // and alpha are set outright, since a tween cut short may leave them anywhere in between.
    openingSequenceCoroutine.Stop();
    tween::Kill(this);
    itemParent->DestroyChildren();
    closedBoxImage->SetActive(true);
    closedBoxImage->alpha = 1;
    closedBoxImage->GetNode().SetScale(1);
    openedBoxImage->SetActive(false);
    openedBoxImage->alpha = 0;
    boxOpeningEffect->SetActive(false);
    SetButtonsUsable(true);
}

int BoxOpeningController::GetRandomItemCount(BoxType boxType) const {
    switch (boxType) {
        // Range leaves out its upper bound, hence the + 1: the defaults 2 and 5 give Range(2, 6),
        // so 2 to 5 items.
        case BoxType::Normal: return Random::Cosmetic().Range(normalItemMinCount, normalItemMaxCount + 1);
        case BoxType::Epic: return Random::Cosmetic().Range(epicItemMinCount, epicItemMaxCount + 1);
    }
    return 0;
}

Vec2 BoxOpeningController::CalculateCenteredStartPosition(int itemCount) const {
    const int columns = std::min(itemCount, itemsPerRow);
    // Rounds up, so itemsPerRow must be above zero. With the defaults, 7 items make 5 columns and
    // (7 + 4) / 5 = 2 rows, and the first item sits at {-300, 75}.
    const int rows = (itemCount + itemsPerRow - 1) / itemsPerRow;
    return {-0.5f * itemSpacingX * static_cast<float>(columns - 1), 0.5f * itemSpacingY * static_cast<float>(rows - 1)};
}

Vec2 BoxOpeningController::CalculateItemPosition(int index, Vec2 start) const {
    // Rows fill from the left and go downwards. In the example of 7 items, index 6 is column 1 of
    // row 1, at {-150, -75}; a short last row is not centred by itself.
    const int column = index % itemsPerRow, row = index / itemsPerRow;
    return {start.x + itemSpacingX * static_cast<float>(column), start.y - itemSpacingY * static_cast<float>(row)};
}

Routine BoxOpeningController::Open(BoxType boxType) {
    // Two yoyo loops of half the duration each: 0.15 s down to 0.85 and 0.15 s back.
    co_await tween::Scale(closedBoxImage->GetNode(), boxSqueezeScale, boxSqueezeDuration / 2)
        .SetEase(boxSqueezeEase)
        .SetLoops(2, LoopType::Yoyo)
        .AlsoOwnedBy(this);

    // Both tweens start here and run while the items spawn. They are awaited afterwards, so the
    // buttons unlock only when the slowest of the three is done.
    const Tween fade = CrossFade();
    const Tween effect = PlayEffect();
    co_await SpawnItems(GetRandomItemCount(boxType));
    co_await fade;
    co_await effect;
    SetButtonsUsable(true);
}

Tween BoxOpeningController::CrossFade() {
    openedBoxImage->SetActive(true);
    tween::Fade(openedBoxImage, 1, boxTransitionDuration).SetEase(boxTransitionEase).AlsoOwnedBy(this);
    // Both fades last equally long, so the caller needs to await only this one.
    return tween::Fade(closedBoxImage, 0, boxTransitionDuration)
        .SetEase(boxTransitionEase)
        .AlsoOwnedBy(this)
        .OnComplete([this] { closedBoxImage->SetActive(false); });
}

Tween BoxOpeningController::PlayEffect() {
    boxOpeningEffect->SetActive(true);
    const auto particles = boxOpeningEffect->GetInChildren<ParticleSystem>();
    // An empty delay gives Open something to await for as long as the particles last, or for 1 s
    // without a particle system.
    return tween::Delay(this, particles ? particles->Duration() : 1, [] {});
}

Routine BoxOpeningController::SpawnItems(int count) {
    if (!testItem) co_return log::Warn("The sample item's template is not assigned");
    const Vec2 start = CalculateCenteredStartPosition(count);
    for (int i = 0; i < count; ++i) {
        Ref<Node> item;
        scene::BuildApart([&] { item = testItem(*itemParent); });
        item->name = fmt::format("{}_{}", item->name, i);
        item->SetAnchoredPosition(CalculateItemPosition(i, start));
        item->SetScale(itemStartScale);
        tween::Scale(item, itemEndScale, itemAppearDuration).SetEase(itemAppearEase).AlsoOwnedBy(this);
        co_await WaitSeconds(itemSpawnDelay);
    }
}

void BoxOpeningController::SetButtonsUsable(bool areUsable) {
    normalBoxButton->interactable = epicBoxButton->interactable = areUsable;
}

}  // namespace bf
