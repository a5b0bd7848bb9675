#pragma once

#include "engine/ui/Label.h"
#include "ui/effects/EffectSteps.h"

namespace bf {

/// Types out the label on its node, whenever it is shown or given a text.
class AnimatedTextDisplay : public Component {
public:
    void StartTypewriter();
    /// What has been typed stays, and the rest stays hidden.
    void StopTypewriter() { StopAllRoutines(); }
    void SetText(std::string text);
    void SetTypewriterSpeed(float charactersPerSecond) { typewriterSpeed = std::max(charactersPerSecond, 0.1f); }

    float startDelay = 0.5f;

private:
    void OnCreate() override;
    void OnEnable() override { StartTypewriter(); }
    void OnDisable() override { StopTypewriter(); }
    Routine Type();

    float typewriterSpeed = 20;
    Ref<Label> textComponent;
};

}  // namespace bf
