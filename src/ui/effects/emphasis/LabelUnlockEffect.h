#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/effects/EffectSteps.h"

namespace bf {

/// A label's moment of being unlocked: the lock goes, the background changes, particles burst and a glow fades. After a
/// hold the locked look returns.
class LabelUnlockEffect : public Component {
public:
    void TriggerUnlockEffect();
    void ResetEffect();

    Ref<Button> unlockButton;
    /// The glow. Without one the unlocked look stays.
    Ref<Image> targetImage;
    Ref<Image> backgroundImage;
    Sprite beforeUnlockSprite, afterUnlockSprite;
    Ref<Node> lockIconImage;
    Ref<Node> particleObject;
    float fadeOutDuration = 0.5f;
    Ease fadeOutEase = Ease::InQuad;
    float maintainDuration = 3;

private:
    void OnStart() override;
    void Relight();
    void ShowLocked(bool locked);

    Sequence currentGlowSequence;
};

}  // namespace bf
