#pragma once

#include "engine/render/Painter.h"
#include "engine/scene/Node.h"

namespace bf {

/// The base of everything that a canvas draws. Graphics are drawn in the order of the tree while they are enabled.
class Graphic : public Component {
public:
    Color color;
    /// What black becomes: white gives a white silhouette.
    Color black = Color::Black();
    /// 1 takes all colour out.
    float grey = 0;
    bool additive = false;
    /// Stops taps on the node's rectangle, however transparent. Controls do that of themselves.
    bool blocksInput = false;
    /// Drawn on past the screen's edges over the window's margins, where the canvas's clip would stop it, as it is and
    /// not stretched: for lights and confetti that burst out from the middle of the screen.
    bool overhang = false;

    void SetAlpha(float alpha) { color.a = alpha; }

    /// `transform` takes the node's space (canvas units about its pivot) to the painter's view. `paint` holds the
    /// fields above with the groups' alpha and grey worked in; clips and masks are already pushed.
    virtual void Draw(Painter& painter, const Affine& transform, const Paint& paint) = 0;
};

}  // namespace bf
