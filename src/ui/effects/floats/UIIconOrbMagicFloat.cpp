/*
 * Builds the orbs once, in a group behind the icon and one in front, and then moves everything
 * that floats on each frame. A floater keeps its rest place and its phase, and each frame writes
 * the rest plus an offset taken from the clock, so that no error adds up over time. Orbs and extra
 * objects share this step and differ only in strength and speed.
 */
#include "ui/effects/floats/UIIconOrbMagicFloat.h"

#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "support/collections/Lists.h"
#include "support/log/Log.h"
#include "ui/effects/floats/Drift.h"

namespace bf {

void UIIconOrbMagicFloat::OnCreate() {
    if (icon && !orbs.empty()) {
        CreateGroup(false);
        CreateGroup(true);
    }
    for (int i = 0; i < Count(extraFloatRoots); ++i) {
        if (const auto extra = extraFloatRoots[i]) extras.push_back({extra, extra->AnchoredPosition(), 1.15f * i});
    }
}

void UIIconOrbMagicFloat::CreateGroup(bool inFront) {
    auto& random = Random::Cosmetic();
    Node& parent = *icon->Parent();
    // The shuffled columns give each orb of a group its own column, while its number, which sets
    // its phase, says nothing about where it stands.
    std::vector<int> slots(std::max(instancesPerOrbTemplate, 1));
    std::iota(slots.begin(), slots.end(), 0);
    random.Shuffle(slots);

    for (int i = 0; i < Count(slots); ++i) {
        const auto orb = scene::Instantiate(parent, random.Pick(orbs));
        // Read anew for each orb, because one placed behind the icon moves the icon itself up.
        const int iconPlace = icon->SiblingIndex();
        orb->name = fmt::format("Orb{}_{}", inFront ? "Front" : "Back", i);
        orb->SetSiblingIndex(inFront ? random.Range(iconPlace + 1, parent.ChildCount())
                                     : random.Range(0, iconPlace + 1));
        const float x = effects::FromMiddle(slots[i], Count(slots)) * spawnHorizontalSpacing +
                        random.Range(-spawnHorizontalJitter, spawnHorizontalJitter);
        orb->SetAnchoredPosition(icon->AnchoredPosition() +
                                 Vec2{x, inFront ? spawnFrontBackVerticalOffset : -spawnFrontBackVerticalOffset});
        // With a spread of 0.9 the third orb has phase 1.3 behind the icon and 2.2 in front.
        _runtimeOrbs.push_back({orb, orb->AnchoredPosition(), 0.65f * i + (inFront ? phaseSpread : 0)});
    }
}

void UIIconOrbMagicFloat::OnFrame() {
    Float(_runtimeOrbs, bobAmplitude, orbSwayAmplitude, bobSpeed);
    Float(extras, extraBobAmplitude, extraSwayAmplitude, extraBobSpeed);
}

void UIIconOrbMagicFloat::Float(const std::vector<Floater>& floaters, float bob, float sway, float speed) {
    const Drift drift{bob, sway, speed, 0.73f, 1.7f};
    for (const auto& [node, rest, phase] : floaters) {
        if (node) node->SetAnchoredPosition(rest + drift.At(Time::Elapsed(), phase));
    }
}

}  // namespace bf
