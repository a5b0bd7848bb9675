#pragma once

#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace bf {

/// A text in the world, never wrapped or shrunk, aligned on its node. Its font size is in art units, like a sprite's
/// size.
class WorldText : public Renderer {
public:
    std::string text;
    TextFormat format;
    TextLook look{.outline = TextLook::kOutline, .shadow = TextLook::kShadow};

    /// What its lines take, in the node's space, in world units.
    Rect Bounds();
    void Draw(Painter& painter, const Affine& world) override;

private:
    const TextLayout& LaidOut();

    TextLayout layout;
    std::string laidOutText;
    TextFormat laidOutFormat;
    int laidOutFonts = 0;  // the fonts' generation
};

}  // namespace bf
