#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/render/Sprite.h"
#include "support/math/Color.h"
#include "support/math/Geometry.h"

namespace bf {

class RenderTexture;
struct AtlasRegion;
class Atlas;

/// Colours at the two ends of a drawn rectangle, multiplied with the paint's colour.
struct PaintGradient {
    Color from{1, 1, 1, 1};  // top, or left
    Color to{1, 1, 1, 1};    // bottom, or right
    bool horizontal = false;
};

/// How a picture's own colours are changed as it is drawn.
struct Paint {
    Color color{1, 1, 1, 1};  // what white becomes; its alpha fades the whole
    Color black{0, 0, 0, 1};  // what black becomes: white gives a white silhouette
    float grey = 0;           // 1 takes all colour out
    bool additive = false;
    std::optional<PaintGradient> gradient = {};
};

/// A picture of a figure at its own size in art units, with its pivot on the origin, as a skeleton hands all of its
/// parts to the painter at once.
struct PaintedPart {
    Sprite sprite;
    Affine transform;
    Color color;  // multiplied with the paint's
    bool additive = false;
};

/// Where a partial fill starts. Radial fills sweep from twelve o'clock.
enum class FillFrom { Left, Right, Bottom, Top, Clockwise, CounterClockwise };

/// Draws pictures back to front, gathered into as few draw calls as it can: only masks and render textures start a new
/// one. Every `rect` is in a local space that `transform` takes to the space of the view; y is up. An empty sprite
/// draws plain colour, and a rectangle of negative size draws nothing. Needs a current graphics context.
class Painter {
public:
    Painter();
    ~Painter();

    /// Starts drawing to the screen, after clearing the whole window.
    void BeginScreen(Color background);
    void BeginTexture(RenderTexture& texture, Color background);
    /// Sets the rectangle of the caller's space that fills the target. It starts as the target's size in canvas units.
    void SetView(const Rect& view);
    const Rect& View() const;
    /// Sends off what is still gathered.
    void End();

    /// At its own size in art units, with its pivot on the origin.
    void Draw(Sprite sprite, const Affine& transform, const Paint& paint = {});
    /// In order, each part as Draw draws it, with its colour multiplied into the paint's and its additive added.
    void DrawParts(std::span<const PaintedPart> parts, const Paint& paint);
    void DrawStretched(Sprite sprite, const Rect& rect, const Affine& transform, const Paint& paint = {});
    /// Keeps the borders at `borderScale` times their size, or less where they would not fit. A sprite without
    /// borders is stretched.
    void DrawSliced(Sprite sprite, const Rect& rect, const Affine& transform, const Paint& paint = {},
                    float borderScale = 1);
    /// Repeats the sprite at `tileSize`, moved by `offset` tiles.
    void DrawTiled(Sprite sprite, const Rect& rect, Vec2 tileSize, Vec2 offset, const Affine& transform,
                   const Paint& paint = {});
    /// The part of DrawSliced's picture that `amount`, from 0 to 1, uncovers.
    void DrawFilled(Sprite sprite, const Rect& rect, FillFrom from, float amount, const Affine& transform,
                    const Paint& paint = {});
    void DrawTexture(const RenderTexture& texture, const Rect& rect, const Affine& transform, const Paint& paint = {});

    /// Until the matching pop, draws only inside the upright bounds of this rectangle and of those pushed before it.
    void PushClip(const Rect& rect, const Affine& transform);
    /// As PushClip, but where the clips pushed before lie on the screen's `edges`, the view bounds it in their place:
    /// for a backdrop that fills the window's margins beside a screen whose drawing is clipped to it, also from inside
    /// a list that spans the screen, whose other sides still hold.
    void PushOuterClip(const Rect& rect, const Affine& transform, const Rect& edges);
    void PopClip();
    /// Until the matching pop, draws only where the sliced sprite is opaque or, as a cut-out, only where it is not.
    /// Of nested masks the innermost holds.
    void PushMask(Sprite sprite, const Rect& rect, const Affine& transform, bool cutOut = false);
    void PopMask();

    /// False when all of the rectangle is outside the view or the clips.
    bool IsVisible(const Rect& rect, const Affine& transform) const;
    /// How many pixels of the target one local unit covers.
    float PixelsPerUnit(const Affine& transform) const;
    /// Counted since this painter was made.
    int DrawCalls() const;

    /// For pictures made while the game runs, such as glyphs: they are put into the atlas and drawn from there.
    Atlas& SharedAtlas();
    void DrawRegion(const AtlasRegion& region, const Rect& rect, const Affine& transform, const Paint& paint);

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace bf
