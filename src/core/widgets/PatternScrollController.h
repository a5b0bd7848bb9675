#pragma once

#include "engine/ui/Image.h"

namespace bf {

/// Adds this frame's game time to `elapsed`, which starts over past the cycle's end, and gives the colour there.
Color AdvanceGradient(const std::vector<Color>& gradient, float cycleSeconds, float& elapsed);

/// A living backdrop: one image's pattern scrolls while another's colour runs through a gradient, over and over.
class PatternScrollController : public Component {
public:
    Ref<Image> patternImage;
    /// Tiles per second.
    Vec2 scrollFactor;
    Ref<Image> colorImage;
    /// Spread evenly over one cycle.
    std::vector<Color> gradient;
    /// Game seconds of one cycle.
    float colorChangeDuration = 5;

protected:
    void OnStart() override { patternImage->scrollSpeed = scrollFactor; }

private:
    void OnFrame() override;

    float duration = 0;
};

}  // namespace bf
