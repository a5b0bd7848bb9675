#pragma once

#include "engine/ui/Image.h"

namespace bf::BackgroundSystem {

/// A background of a pattern that scrolls over a colour. The colour is either solid or runs through a gradient, over
/// and over. Either image may be left out.
class BackgroundPatternScrollController : public Component {
public:
    Ref<Image> patternImage;
    /// Tiles per second.
    float moveSpeed = 1;
    /// Degrees clockwise from the right.
    float moveAngle = 0;
    bool useGradient = true;
    Ref<Image> colorImage;
    /// Spread evenly over one cycle.
    std::vector<Color> gradient;
    /// Game seconds of one cycle.
    float colorChangeDuration = 1;

    Color solidColor() const { return _solidColor; }
    /// Shows at once, unless the gradient is in use.
    void SetSolidColor(Color color);
    void SetUseGradient(bool use);
    void SetMoveAngle(float angle);
    void SetMoveSpeed(float speed);

protected:
    void OnStart() override;

private:
    void OnFrame() override;
    void ApplyScroll();
    void ApplySolidColor();

    Color _solidColor = Color::White();
    float duration = 0;
};

}  // namespace bf::BackgroundSystem
