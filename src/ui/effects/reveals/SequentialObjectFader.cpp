/*
 * Runs an endless loop in which the next object fades in while the current one fades out, then
 * stays until its time is up. The scales taken at the start are what objects grow towards and get
 * back after shrinking. The current index moves on only after a full turn, so a turn cut short by
 * disabling is begun again.
 */
#include "ui/effects/reveals/SequentialObjectFader.h"

#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/time/Random.h"
#include "support/log/Log.h"

namespace bf {

void SequentialObjectFader::OnStart() {
    std::erase(fadeObjects, nullptr);
    if (fadeObjects.empty()) return log::Warn("No objects assigned to fade.");
    rests = effects::PosesOf(fadeObjects);
    for (const auto& object : fadeObjects) object->SetActive(false);
    StartRoutine(Loop());
}

void SequentialObjectFader::OnEnable() {
    // Before the start there are no rest poses yet, and the start launches the loop itself.
    if (!rests.empty()) StartRoutine(Loop());
}

Routine SequentialObjectFader::Loop() {
    while (true) {
        const size_t next = (currentIndex + 1) % fadeObjects.size();
        fadeObjects[next]->SetActive(true);
        const auto acting = StartRoutine(PlayRandomAnimations(fadeObjects[next]->GetInChildren<SkeletonGraphic>()));
        co_await CrossFade(currentIndex, next);
        // With the defaults, 2 seconds are left after the 1 second fade.
        co_await WaitRealSeconds(displayDuration - fadeDuration);
        acting.Stop();
        currentIndex = next;
    }
}

Routine SequentialObjectFader::CrossFade(size_t leaving, size_t arriving) {
    Node& out = *fadeObjects[leaving];
    Node& in = *fadeObjects[arriving];
    // Each step starts from the last one's scale, so the sizes close in faster than the opacities.
    auto blend = [&](float time) {
        effects::GroupOf(out).alpha = 1 - time;
        out.SetScale(Lerp(out.Scale(), Vec2{}, time));
        effects::GroupOf(in).alpha = time;
        in.SetScale(Lerp(in.Scale(), rests[arriving].scale, time));
    };
    co_await effects::Animate(fadeDuration, blend, true);
    out.SetActive(false);
    // Given back while hidden, so that the object has its full size at its next turn.
    out.SetScale(rests[leaving].scale);
}

Routine SequentialObjectFader::PlayRandomAnimations(Ref<SkeletonGraphic> figure) {
    while (figure) {
        const bool played = figure->Play(Random::Cosmetic().Range(0, 2) == 0 ? "attack" : "idle");
        co_await WaitRealSeconds(played ? 1 : 0);
    }
}

}  // namespace bf
