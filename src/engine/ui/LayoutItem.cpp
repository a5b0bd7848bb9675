/*
 * Works out node sizes lazily. A change drops an item's cached measurements, marks it dirty,
 * climbs to parents that may have used them, and queues the item if it is shown. UpdateLayouts
 * later drains the queue, updating dirty ancestors before their descendants: an item that its
 * parent does not place fits itself to its content, then Arrange lets a layout place its children
 * and updates the items below. RebuildLayout does this at once for one node, without the queue.
 */
#include "engine/ui/LayoutItem.h"

#include <utility>

namespace bf {
namespace {

constexpr float Vec2::*kAxes[] = {&Vec2::x, &Vec2::y};

/// Resize hooks may ask for more layout; what is left after this many rounds waits for the next frame.
constexpr int kMaxRounds = 8;

std::vector<Ref<LayoutItem>> queue;

}  // namespace

void LayoutItem::OnAttach() {
    lastSize = GetNode().Size();
    for (auto axis : kAxes) given.*axis = IsStretched(axis) ? 0 : lastSize.*axis;
    InvalidateWithParent();
}

void LayoutItem::OnEnable() {
    // Items that turn dirty while hidden are not queued, so showing them has to make up for it.
    if (dirty) Enqueue();
}

void LayoutItem::OnResized() {
    const Vec2 size = GetNode().Size(), before = std::exchange(lastSize, size), givenBefore = given;
    dirty = true;
    // A size set by layout itself must not become a given size, or an automatic side would be
    // frozen at its first result.
    if (resizing) return;
    for (auto axis : kAxes) {
        if (size.*axis != before.*axis) given.*axis = IsStretched(axis) ? 0 : size.*axis;
    }
    if (given != givenBefore) InvalidateWithParent();
    Enqueue();
}

void LayoutItem::SetGivenSize(Vec2 size) {
    // Resize keeps OnResized from recording the size, so `given` is set here by hand. That also
    // covers a size that does not change: giving 80 to an automatic side that already measures 80
    // still pins it.
    Resize({IsStretched(&Vec2::x) ? lastSize.x : size.x, IsStretched(&Vec2::y) ? lastSize.y : size.y});
    for (auto axis : kAxes) given.*axis = IsStretched(axis) ? 0 : size.*axis;
    InvalidateWithParent();
}

void LayoutItem::SetGrow(float weight) {
    grow = weight;
    InvalidateWithParent();
}

void LayoutItem::SetMaxWidth(float width) {
    maxWidth = width;
    InvalidateWithParent();
}

void LayoutItem::SetIgnored(bool value) {
    ignored = value;
    InvalidateWithParent();
}

void LayoutItem::SetContent(Component& owner, LayoutContent& value) {
    contentOwner = owner;
    content = &value;
    Invalidate();
}

LayoutContent* LayoutItem::Content() const { return contentOwner ? content : nullptr; }

LayoutItem* LayoutItem::ParentItem() const {
    const Node* parent = GetNode().Parent();
    return parent ? parent->Get<LayoutItem>().Get() : nullptr;
}

bool LayoutItem::IsPlacedByParent() const {
    const LayoutItem* parent = ignored ? nullptr : ParentItem();
    return parent && parent->Content() && parent->Content()->PlacesChildren();
}

bool LayoutItem::IsStretched(float Vec2::*axis) const {
    return GetNode().AnchorMin().*axis != GetNode().AnchorMax().*axis;
}

bool LayoutItem::FillsParent() const { return !ignored && GetNode().AnchorMax() - GetNode().AnchorMin() == Vec2{1, 1}; }

void LayoutItem::Invalidate() {
    const bool wasMeasured = measuredWidth || measuredHeight;
    measuredWidth.reset();
    measuredHeight.reset();
    dirty = true;
    Enqueue();
    // Only a measurement that was taken can have gone into the parent's.
    if (wasMeasured && (FillsParent() || IsPlacedByParent())) {
        if (LayoutItem* parent = ParentItem()) parent->Invalidate();
    }
}

// Reaches the parent even if this item was never measured. A given size is returned without
// measuring, and an item just set to ignored no longer counts as placed, so Invalidate alone could
// stop short of the parent.
void LayoutItem::InvalidateWithParent() {
    Invalidate();
    if (LayoutItem* parent = ParentItem()) parent->Invalidate();
}

void LayoutItem::Enqueue() {
    if (IsActiveInHierarchy() && !std::exchange(queued, true)) queue.emplace_back(this);
}

template <class Measure>
Extent LayoutItem::MeasureFillers(float Vec2::*axis, Measure measure) const {
    Extent most;
    for (const auto& child : GetNode().ChildNodes()) {
        LayoutItem* item = child->IsActiveSelf() ? child->Get<LayoutItem>().Get() : nullptr;
        if (!item || !item->FillsParent()) continue;
        const Extent inner = measure(*item);
        if (inner.preferred <= 0) continue;
        // A filling child with a SizeDelta of -20 is 20 smaller than this node, so the node must
        // be 20 larger than the child wants.
        const float margins = -(child->SizeDelta().*axis);
        most = {std::max(most.least, inner.least + margins), std::max(most.preferred, inner.preferred + margins)};
    }
    return most;
}

Extent LayoutItem::Width() {
    if (given.x != 0) return {given.x, given.x};
    if (!measuredWidth) {
        measuredWidth = Content() ? Content()->MeasureWidth()
                                  : MeasureFillers(&Vec2::x, [](LayoutItem& item) { return item.Width(); });
        if (maxWidth > 0) measuredWidth->preferred = std::min(measuredWidth->preferred, maxWidth);
    }
    return *measuredWidth;
}

Extent LayoutItem::Height(float width) {
    if (given.y != 0) return {given.y, given.y};
    // Only the latest width is remembered; asking at another one measures again.
    if (!measuredHeight || heightMeasuredAt != width) {
        auto ofFiller = [&](LayoutItem& item) { return item.Height(width + item.GetNode().SizeDelta().x); };
        measuredHeight = Content() ? Content()->MeasureHeight(width) : MeasureFillers(&Vec2::y, ofFiller);
        heightMeasuredAt = width;
    }
    return *measuredHeight;
}

void LayoutItem::Resize(Vec2 size) {
    resizing = true;
    if (size != GetNode().Size()) GetNode().SetSize(size);
    resizing = false;
}

void LayoutItem::Place(Vec2 topLeft, Vec2 size) {
    Node& self = GetNode();
    // Set before the anchors change, so that OnResized does not take a size change they bring for
    // a given size. Resize clears it.
    resizing = true;
    self.SetAnchor({0, 1});
    Resize(size);
    // The position is that of the pivot, with y up from the parent's top left corner. A `topLeft`
    // of (10, 20), a size of (100, 40) and a centred pivot give (60, -40).
    self.SetAnchoredPosition({topLeft.x + size.x * self.Pivot().x, -topLeft.y - size.y * (1 - self.Pivot().y)});
    Arrange();
}

void LayoutItem::FitContent() {
    Vec2 size = GetNode().Size();
    if (!IsStretched(&Vec2::x)) {
        // Unless it has a bound of its own, a node that can give way stays inside its parent.
        const Extent width = Width();
        const float room = maxWidth == 0 && GetNode().Parent() ? GetNode().Parent()->Size().x : 0;
        // A node that wants 300 and can do with 40 becomes 200 wide in a parent of 200, but stays
        // at 40 in one of 30.
        size.x = room > 0 ? std::max(width.least, std::min(width.preferred, room)) : width.preferred;
    }
    if (!IsStretched(&Vec2::y)) size.y = Height(size.x).preferred;
    Resize(size);
}

void LayoutItem::Arrange() {
    // Cleared before the work, so that a change made meanwhile marks the item again.
    if (!std::exchange(dirty, false)) return;
    if (Content() && Content()->PlacesChildren()) Content()->PlaceChildren();
    for (int i = 0; i < GetNode().ChildCount(); ++i) {
        Node& child = GetNode().Child(i);
        // Clean children are updated too, since one that fits itself may depend on this node's new
        // width. For a child just arranged by Place there is normally nothing left to do.
        if (auto item = child.Get<LayoutItem>(); item && child.IsActiveSelf()) item->Update();
    }
}

void LayoutItem::Update() {
    if (!IsPlacedByParent()) FitContent();
    Arrange();
}

void LayoutItem::UpdateDownTo(Node& node) {
    if (node.Parent()) UpdateDownTo(*node.Parent());
    if (auto item = node.Get<LayoutItem>(); item && item->dirty) item->Update();
}

void LayoutItem::UpdateBelow(Node& node) {
    for (int i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        if (!child.IsActiveSelf()) continue;
        if (auto item = child.Get<LayoutItem>(); item && item->dirty) item->Update();
        // Goes on below nodes without a LayoutItem, where Arrange stops.
        UpdateBelow(child);
    }
}

void RebuildLayout(Node& node) {
    LayoutItem::UpdateDownTo(node);
    LayoutItem::UpdateBelow(node);
}

void UpdateLayouts() {
    for (int round = 0; round < kMaxRounds && !queue.empty(); ++round) {
        // The queue is swapped out first, because updating may add to it while the loop runs.
        for (const auto& item : std::exchange(queue, {})) {
            if (!item) continue;
            item->queued = false;
            if (item->dirty && item->IsActiveInHierarchy()) LayoutItem::UpdateDownTo(item->GetNode());
        }
    }
}

}  // namespace bf
