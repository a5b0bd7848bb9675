#pragma once

#include <optional>

#include "engine/scene/Node.h"

namespace bf {

/// The room that something wants along one axis, and the least it can make do with.
struct Extent {
    float least = 0;
    float preferred = 0;
};

/// What gives a node a size of its own accord: a text, or a layout of children. Widths are settled before heights.
class LayoutContent {
public:
    virtual Extent MeasureWidth() const = 0;
    virtual Extent MeasureHeight(float width) const = 0;
    virtual bool PlacesChildren() const { return false; }
    virtual void PlaceChildren() {}

protected:
    ~LayoutContent() = default;
};

/// A node's part in layout; labels and layouts add one wherever they need it. The size that a node was given is the
/// size it keeps, and a side of 0 is automatic: it comes from the node's text, its layout or the children that fill it,
/// and a surrounding layout may stretch or squeeze it. Nothing is worked out before it is shown or asked for.
class LayoutItem final : public Component {
public:
    Vec2 GivenSize() const { return given; }
    /// The same as resizing the node, except that a side stretched by anchors is left alone.
    void SetGivenSize(Vec2 size);
    float Grow() const { return grow; }
    /// Above 0, the node shares by this weight the room that its siblings in a row or column leave.
    void SetGrow(float weight);
    /// Bounds an automatic width; 0 does not.
    void SetMaxWidth(float width);
    bool IsIgnored() const { return ignored; }
    /// An ignored node stays where its anchors put it and adds nothing to its parent's size.
    void SetIgnored(bool value);

    // For contents and layouts.
    void SetContent(Component& owner, LayoutContent& value);
    /// What the node holds has changed size.
    void Invalidate();
    Extent Width();
    Extent Height(float width);
    /// `topLeft` counts from the parent's top left corner, y down.
    void Place(Vec2 topLeft, Vec2 size);

private:
    friend void UpdateLayouts();
    friend void RebuildLayout(Node& node);

    void OnAttach() override;
    void OnEnable() override;
    void OnResized() override;
    void OnChildrenChanged() override { Invalidate(); }

    LayoutContent* Content() const;
    LayoutItem* ParentItem() const;
    bool IsPlacedByParent() const;
    bool IsStretched(float Vec2::*axis) const;
    bool FillsParent() const;
    template <class Measure>
    Extent MeasureFillers(float Vec2::*axis, Measure measure) const;
    void InvalidateWithParent();
    void Enqueue();
    void Resize(Vec2 size);
    void FitContent();
    void Arrange();
    void Update();
    static void UpdateDownTo(Node& node);
    static void UpdateBelow(Node& node);

    Ref<Component> contentOwner;
    LayoutContent* content = nullptr;
    Vec2 given;
    Vec2 lastSize;
    float grow = 0;
    float maxWidth = 0;
    std::optional<Extent> measuredWidth;
    std::optional<Extent> measuredHeight;
    float heightMeasuredAt = 0;
    bool ignored = false;
    bool dirty = true;
    bool queued = false;
    bool resizing = false;
};

/// Lays out now all that bears on this node and all below it, shown or not, so that sizes and positions can be read.
void RebuildLayout(Node& node);

/// Lays out whatever has changed among the shown nodes. It runs by itself late in each frame.
void UpdateLayouts();

}  // namespace bf
