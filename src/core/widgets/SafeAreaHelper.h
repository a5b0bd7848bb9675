#pragma once

#include "engine/scene/Node.h"

namespace bf {

/// Moves nodes down, once, by half of what a notch covers at the top of the screen.
class SafeAreaHelper : public Component {
public:
    /// How much of the screen's top the device covers, in canvas units. A window has no notch.
    static inline float TopInset = 0;

    explicit SafeAreaHelper(std::vector<Ref<Node>> anchor) : anchor(std::move(anchor)) {}

    void ApplySafeArea() {
        for (const auto& node : anchor) node->SetAnchoredPosition(node->AnchoredPosition() - Vec2{0, TopInset / 2});
    }

protected:
    void OnStart() override { ApplySafeArea(); }

private:
    std::vector<Ref<Node>> anchor;
};

}  // namespace bf
