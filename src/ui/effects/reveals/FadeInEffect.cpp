/*
 * Reveals the active items strictly in turn, then lets each revealed figure change its animation
 * for as long as the component stays shown. That switching runs as a routine of its own, so the
 * next item does not wait for it.
 */
#include "ui/effects/reveals/FadeInEffect.h"

#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/time/Random.h"

namespace bf {

Routine FadeInEffect::RevealAll() {
    // The screen may still be choosing which items to show.
    co_await WaitEndOfFrame();
    // A copy, so that items left out now are considered again at the next showing.
    auto items = itemsToFadeIn;
    std::erase_if(items,
                  [](const FadeInItemData& item) { return !item.itemObject || !item.itemObject->IsActiveSelf(); });
    for (const auto& item : items) {
        item.itemObject->SetScale(0);
        effects::GroupOf(*item.itemObject).alpha = 0;
    }
    for (const auto& item : items) co_await Reveal(item);
}

Routine FadeInEffect::Reveal(FadeInItemData item) {
    const float seconds = std::max(item.fadeInDuration, item.scaleInDuration);
    auto grow = [&](float time) {
        // The animation lasts as long as the longer duration, and the shorter one stays at 1 once
        // it is over. With a fade of 0.5 and a growth of 1 second, a quarter of the way gives
        // shares of 0.5 and 0.25.
        auto share = [&](float duration) { return time * seconds < duration ? time * seconds / duration : 1; };
        effects::GroupOf(*item.itemObject).alpha = share(item.fadeInDuration);
        item.itemObject->SetScale(time < 1 ? scaleCurve.Evaluate(share(item.scaleInDuration)) : 1);
    };
    co_await effects::Animate(seconds, grow);
    StartRoutine(SwitchAnimations(item.itemObject->GetInChildren<SkeletonGraphic>()));
    co_await WaitSeconds(item.delay);
}

Routine FadeInEffect::SwitchAnimations(Ref<SkeletonGraphic> figure) {
    while (figure && !animationProbabilities.empty()) {
        figure->Play(PickAnimation(), true);
        co_await WaitSeconds(animationSwitchInterval);
    }
}

const std::string& FadeInEffect::PickAnimation() const {
    float total = 0;
    for (const auto& entry : animationProbabilities) total += entry.probability;
    // The weights need not add up to 1. With 0.3 and 0.7, a draw of 0.5 leaves 0.2 after the first
    // entry and so picks the second.
    float drawn = Random::Cosmetic().Range(0.f, total);
    for (const auto& entry : animationProbabilities) {
        if ((drawn -= entry.probability) <= 0) return entry.animationName;
    }
    return animationProbabilities.back().animationName;
}

}  // namespace bf
