#pragma once

#include "engine/ui/Canvas.h"

namespace bf {

/// Keeps a category's header as wide as the canvas around it, whatever margins its list has.
class CategoryExpand : public Component {
private:
    void OnLateFrame() override {
        if (!_canvase) _canvase = GetNode().GetInParents<Canvas>();
        const float width = _canvase->GetNode().Size().x;
        if (GetNode().Size().x != width) GetNode().SetWidth(width);
    }

    Ref<Canvas> _canvase;
};

}  // namespace bf
