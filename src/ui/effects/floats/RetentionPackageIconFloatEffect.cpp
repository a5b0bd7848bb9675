/*
 * Adds offsets computed from the clock to recorded rest poses. Enabling records the poses after a
 * frame, and Place sets each floater to its rest plus a share of what OffsetOf returns. The icons
 * take the slots below ItemCount and the aurora the slot at ItemCount, an order that Floaters
 * fixes and OffsetOf relies on.
 */
#include "ui/effects/floats/RetentionPackageIconFloatEffect.h"

#include "engine/time/Time.h"
#include "support/collections/Lists.h"
#include "ui/effects/floats/Drift.h"

namespace bf {

void RetentionPackageIconFloatEffect::OnEnable() {
    // A frame later, when the screen's layout has settled.
    StartRoutine([this]() -> Routine {
        co_await WaitFrame();
        // Rests from an earlier enabling are kept, as a new capture would count any offset still
        // applied as part of the rest.
        if (rests.empty()) CacheLayouts();
    });
}

void RetentionPackageIconFloatEffect::CacheLayouts() { rests = effects::PosesOf(Floaters()); }

void RetentionPackageIconFloatEffect::RecaptureRestAnchors() {
    const bool wasFloating = !rests.empty();
    CacheLayouts();
    // Objects that already float stand at rest plus offset, so the present offset is taken off
    // again: captured at 105 with an offset of 5, the rest is 100. This presumes that the full
    // offset is applied.
    for (int i = 0; wasFloating && i < Count(rests); ++i) {
        rests[i].position -= OffsetOf(i).position;
        rests[i].rotation -= OffsetOf(i).rotation;
    }
}

effects::Nodes RetentionPackageIconFloatEffect::Floaters() const {
    effects::Nodes floaters = itemIcons;
    // Pads or cuts the icons to a fixed count, so that the aurora's slot does not shift. A null
    // there still holds the place.
    floaters.resize(ItemCount);
    floaters.push_back(animateAurora ? auroraRoot : Ref<Node>{});
    return floaters;
}

effects::Pose RetentionPackageIconFloatEffect::OffsetOf(int floater) const {
    constexpr float kAuroraPhase = 3.7f;
    const double time = useUnscaledTime ? Time::RealElapsed() : Time::Elapsed();
    if (floater == ItemCount)
        return {Drift{auroraBobAmplitude, auroraSwayAmplitude, auroraBobSpeed, 0.68f, 1.4f}.At(time, kAuroraPhase)};
    // Each icon is a further step out of phase, so that they do not bob in unison unless the
    // spread is 0.
    const float phase = phaseSpread * floater;
    const float tilt =
        std::max(tiltAmplitudeDegrees, 0.f) * static_cast<float>(std::sin(0.9 * phase + 0.55 * bobSpeed * time));
    return {.position = Drift{bobAmplitude, swayAmplitude, bobSpeed, 0.71f, 1.63f}.At(time, phase), .rotation = tilt};
}

void RetentionPackageIconFloatEffect::Place(float offsetShare) {
    const auto floaters = Floaters();
    // Bounded by the rests, so nothing moves until they have been recorded. A share of 0 gives the
    // exact rest pose, 1 the full float.
    for (int i = 0; i < Count(rests); ++i) {
        if (!floaters[i]) continue;
        const effects::Pose offset = OffsetOf(i);
        floaters[i]->SetAnchoredPosition(rests[i].position + offset.position * offsetShare);
        floaters[i]->SetRotation(rests[i].rotation + offset.rotation * offsetShare);
    }
}

}  // namespace bf
