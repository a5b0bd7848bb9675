#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/effects/EffectSteps.h"

namespace bf {

/// A burst of glows and particles at the press of a button. The front glow fades at once; the rest stays a while.
class GlowParticleEffectController : public Component {
public:
    Ref<Image> backGlowImage, frontGlowImage;
    Ref<Node> backParticleEffect, frontParticleEffect;
    Ref<Button> triggerButton;
    float glowFadeDuration = 1;
    float effectMaintainDuration = 3;

private:
    void OnStart() override;
    void OnDisable() override { ShowAll(false); }
    void OnPressed();
    Routine PlayEffect();
    void ShowAll(bool shown);

    RoutineHandle effectCoroutine;
};

}  // namespace bf
