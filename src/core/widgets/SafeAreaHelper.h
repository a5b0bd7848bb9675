#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace bf {

class Canvas;

/// Moves the nodes at the top of a screen down, once, by half of what the device covers of the canvas's top (a phone's
/// notch), so that they stand clear of it. A window that nothing covers leaves them where they are.
class SafeAreaHelper : public Component {
public:
    explicit SafeAreaHelper(std::vector<Ref<Node>> anchor = {}) : anchor(std::move(anchor)) {}

    /// What moves; a layout may add to it until the screen is first shown.
    std::vector<Ref<Node>> anchor;

    /// In the canvas's units.
    float Shift() const;
    void ApplySafeArea();

protected:
    void OnCreate() override;
    void OnStart() override { ApplySafeArea(); }

private:
    Ref<Canvas> canvas;
};

}  // namespace bf
