#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

/// Surrounds an icon with magic orbs, one group behind it and one in front, and lets them and any extra objects drift.
class UIIconOrbMagicFloat : public Component {
public:
    Ref<Node> icon;
    /// Each orb is built by one of these, taken at random, beside the icon.
    std::vector<std::function<Ref<Node>(Node& parent)>> orbs;
    /// The size of each group.
    int instancesPerOrbTemplate = 3;
    float spawnHorizontalSpacing = 56;
    float spawnHorizontalJitter = 0;
    float spawnFrontBackVerticalOffset = 14;
    float bobAmplitude = 10;
    float bobSpeed = 1.35f;
    float phaseSpread = 0.9f;
    float orbSwayAmplitude = 5;

    effects::Nodes extraFloatRoots;
    float extraBobAmplitude = 12;
    float extraBobSpeed = 1.1f;
    float extraSwayAmplitude = 4;

private:
    struct Floater {
        Ref<Node> node;
        Vec2 rest;
        float phase;
    };

    void OnCreate() override;
    void OnFrame() override;
    void CreateGroup(bool inFront);
    static void Float(const std::vector<Floater>& floaters, float bob, float sway, float speed);

    std::vector<Floater> _runtimeOrbs, extras;
};

}  // namespace bf
