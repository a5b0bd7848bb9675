#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace bf {

/// A layer of UI. A canvas with none above it is a root: it takes the screen's size and lies centred on the world's
/// origin, 100 canvas units to the world unit. Disabling a canvas hides all below it, nested canvases too.
class Canvas final : public Component {
public:
    static constexpr float kUnitsPerWorldUnit = 100;

    explicit Canvas(int sortingOrder = 0) : sortingOrder(sortingOrder) {}

    /// Higher orders are drawn later and hit first, across all canvases; equal ones go by the tree.
    int sortingOrder;
    /// Off: taps pass through everything below.
    bool receivesInput = true;

    bool IsRoot() const { return root; }

    /// Between the world positions of UI nodes and screen points. With `Camera`'s pair, this leads from the UI into
    /// the battle and back.
    static Vec2 WorldToScreen(Vec2 world);
    static Vec2 ScreenToWorld(Vec2 point);

    /// In the order they were made.
    static std::vector<Ref<Canvas>> Roots();

private:
    void OnAttach() override;
    void OnLateFrame() override;
    void FitScreen();

    bool root = false;
};

/// Fades, greys or switches off all that is on and below its node, nested canvases included.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    float grey = 0;
    /// Off: controls below still stop taps but do not answer them.
    bool interactable = true;
    /// Off: taps pass through.
    bool blocksInput = true;
};

/// Confines the drawing and the taps of its node's descendants to the node's rectangle.
class Mask final : public Component {
public:
    explicit Mask(Sprite sprite = {}, bool cutOut = false) : sprite(sprite), cutOut(cutOut) {}

    /// When set, drawing follows this shape, stretched over the rectangle.
    Sprite sprite;
    /// Turns the mask into a hole: the descendants show, and are hit, only outside it.
    bool cutOut;
};

}  // namespace bf
