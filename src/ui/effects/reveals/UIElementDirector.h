#pragma once

#include "ui/effects/EffectSteps.h"

namespace bf {

/// Whenever it is shown, hides its items and then reveals them one by one, each growing and fading in.
class UIElementDirector : public Component {
public:
    struct FadeInItemData {
        Ref<Node> itemObject;
        float fadeInDuration = 1;
        /// After this item.
        float delay = 0;
        bool useScaleCurve = true;
    };

    std::vector<FadeInItemData> itemsToFadeIn;
    Curve scaleCurve = Curve::EaseInOut(0, 0, 1, 1);

private:
    void OnEnable() override { StartRoutine(RevealAll(itemsToFadeIn)); }
    void OnDisable() override { StopAllRoutines(); }
    Routine RevealAll(std::vector<FadeInItemData> items);
};

}  // namespace bf
