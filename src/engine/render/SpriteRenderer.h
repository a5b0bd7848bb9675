#pragma once

#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace bf {

/// A shape that sprite renderers can be shown inside or outside of. It is not drawn itself, and masks nothing while it
/// is disabled.
class SpriteMask : public Component {
public:
    /// An empty sprite masks by the plain rectangle.
    Sprite sprite;
    /// In world units; the sprite's own size when absent.
    std::optional<Vec2> size;
};

/// Draws one sprite in the world, with its pivot on the node. With neither sprite nor size it draws nothing; with only
/// a size, a rectangle of plain colour.
class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    /// What the sprite's black becomes.
    Color black{0, 0, 0, 1};
    float grey = 0;
    bool additive = false;
    std::optional<PaintGradient> gradient;
    bool flipX = false;
    /// In world units. The sprite is sliced, tiled or stretched to it, as it was baked.
    std::optional<Vec2> size;
    /// Replaces the sprite's own pivot.
    std::optional<Vec2> pivot;
    /// Moves a tiled sprite's pattern, in tiles.
    Vec2 tileOffset;
    float fillAmount = 1;
    FillFrom fillFrom = FillFrom::Left;
    Ref<SpriteMask> mask;
    bool outsideMask = false;

    /// In the node's space, in world units.
    Rect Bounds() const;
    void Draw(Painter& painter, const Affine& world) override;
};

}  // namespace bf
