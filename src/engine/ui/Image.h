#pragma once

#include "engine/ui/Graphic.h"

namespace bf {

/// Fills its node's rectangle with a sprite, a render texture or, with neither, plain colour. A sprite with borders is
/// nine-sliced and a tiling one repeats.
class Image : public Graphic {
public:
    explicit Image(Sprite sprite = {}) : sprite(sprite) {}

    Sprite sprite;
    /// Shown in place of the sprite.
    std::shared_ptr<RenderTexture> texture;
    /// Fits the picture inside the rectangle without distorting it. Without a picture, nothing is drawn.
    bool keepAspect = false;
    /// Scales a sliced sprite's borders and a tiling one's tiles.
    float detailScale = 1;
    std::optional<PaintGradient> gradient;
    /// How much of the picture shows, from 0 to 1.
    float fillAmount = 1;
    FillFrom fillFrom = FillFrom::Left;
    /// Tiles per real second, for a tiling sprite.
    Vec2 scrollSpeed;
    /// Each side that reaches the screen's edge is drawn on to the window's, over the margins that a window of
    /// another shape has beside or above the screen: colour, slices and tiles stretch, a picture goes on in mirror
    /// images. For backdrops.
    bool bleed = false;
    /// With `bleed`, whether the margins above and below the screen are drawn on too, and not only those beside it.
    bool bleedAboveAndBelow = true;

    /// Gives the node the size that the sprite was drawn at.
    void SetNativeSize();
    /// What the picture covers of the window, with `bleed`, where it shows on `shown` of the screen.
    Rect BledArea(const Rect& shown) const;

    void Draw(Painter& painter, const Affine& transform, const Paint& paint) override;

private:
    Rect PictureRect() const;
    Rect BledRect(const Rect& rect, const Affine& transform) const;
    void DrawPicture(Painter& painter, const Rect& rect, const Affine& transform, const Paint& basePaint);
    float BorderScale(const Rect& rect) const;
    Vec2 ScrollOffset() const;
};

}  // namespace bf
