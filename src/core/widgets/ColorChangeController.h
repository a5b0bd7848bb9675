#pragma once

#include "engine/ui/Graphic.h"

namespace bf {

/// Gives the graphic on its node one of a list of colours.
class ColorChangeController : public Component {
public:
    explicit ColorChangeController(std::vector<Color> colors) : colors(std::move(colors)) {}

    void SetColor(int index) {
        GetNode().Get<Graphic>()->color = GetColor(index);
        currentIndex = index;
    }
    Color GetColor(int index) const { return colors.at(index); }
    int CurrentIndex() const { return currentIndex; }

private:
    std::vector<Color> colors;
    int currentIndex = 0;
};

}  // namespace bf
