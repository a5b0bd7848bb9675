#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

/// Lets the three item pictures of a package icon, and the aurora behind them, drift about where the layout put them.
class RetentionPackageIconFloatEffect : public Component {
public:
    static constexpr int ItemCount = 3;

    /// After the layout has changed: goes on smoothly from where the items stand now.
    void RecaptureRestAnchors();

    effects::Nodes itemIcons;
    Ref<Node> auroraRoot;
    float bobAmplitude = 12;
    float bobSpeed = 1;
    float phaseSpread = 1.05f;
    float swayAmplitude = 6;
    float tiltAmplitudeDegrees = 2.5f;
    bool animateAurora = true;
    float auroraBobAmplitude = 8;
    float auroraBobSpeed = 0.78f;
    float auroraSwayAmplitude = 4;
    bool useUnscaledTime = true;

private:
    void OnEnable() override;
    void OnDisable() override { Place(0); }
    void OnFrame() override { Place(1); }
    void CacheLayouts();
    /// The items, then the aurora.
    effects::Nodes Floaters() const;
    effects::Pose OffsetOf(int floater) const;
    /// Puts everything at its rest plus so much of its present offset.
    void Place(float offsetShare);

    std::vector<effects::Pose> rests;
};

}  // namespace bf
