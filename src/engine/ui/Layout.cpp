/*
 * Measures and places a node's children as a line or a grid. On attaching, a layout registers as
 * the content of its node's LayoutItem, which asks it for a width, then for the height at a
 * settled width, and at last to place the children. Measuring and placing gather the children
 * afresh through Items and share the same sizing helpers, so the height measured for a width fits
 * the rows and widths placed at that width.
 */
#include "engine/ui/Layout.h"

#include <numeric>

namespace bf {
namespace {

using ItemList = std::vector<LayoutItem*>;

// The spare room is negative when the children overflow: centred with -20 to spare, they start at
// -10 and spill over both ends alike.
float Offset(Align align, float spare) { return align == Align::Start ? 0 : align == Align::End ? spare : spare / 2; }
float Gaps(size_t count, float gap) { return count > 1 ? gap * static_cast<float>(count - 1) : 0; }
float Span(size_t count, float each, float gap) { return each * static_cast<float>(count) + Gaps(count, gap); }
float GivenOr(float given, float automatic) { return given != 0 ? given : automatic; }
Extent Plus(Extent extent, float length) { return {extent.least + length, extent.preferred + length}; }

std::vector<Extent> WidthsWanted(const ItemList& items) {
    std::vector<Extent> wanted;
    for (LayoutItem* item : items) wanted.push_back(item->Width());
    return wanted;
}

// `widths` must run parallel to `items`, as a height may depend on the width it is measured at.
std::vector<Extent> HeightsWanted(const ItemList& items, const std::vector<float>& widths) {
    std::vector<Extent> wanted;
    for (size_t i = 0; i < items.size(); ++i) wanted.push_back(items[i]->Height(widths[i]));
    return wanted;
}

Extent Largest(const std::vector<Extent>& wanted) {
    Extent most;
    for (const Extent& one : wanted) most = {std::max(most.least, one.least), std::max(most.preferred, one.preferred)};
    return most;
}

/// What the items of a line ask for, the growing ones apart from the rest.
struct Demand {
    Extent steady;
    float growingLeast = 0;
    float preferredPerWeight = 0;
    float weight = 0;

    Demand(const ItemList& items, const std::vector<Extent>& wanted) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (const float grow = items[i]->Grow(); grow > 0) {
                weight += grow;
                growingLeast += wanted[i].least;
                // Room is shared by weight, so the neediest item per unit of weight sets the
                // scale. Weights 1 and 2 wanting 50 and 60 give max(50, 30) = 50; Total then asks
                // for 50 * 3 = 150, which is dealt out as 50 and 100.
                preferredPerWeight = std::max(preferredPerWeight, wanted[i].preferred / grow);
            } else {
                steady = {steady.least + wanted[i].least, steady.preferred + wanted[i].preferred};
            }
        }
    }

    Extent Total() const { return {steady.least + growingLeast, steady.preferred + preferredPerWeight * weight}; }
};

/// Deals out the length of a line, gaps already taken off.
std::vector<float> Share(const ItemList& items, const std::vector<Extent>& wanted, float room) {
    const Demand demand(items, wanted);
    // How far the steady items get from least to preferred once the growing ones' least is held
    // back. With a steady 50 to 100, a growing least of 20 and a room of 95, ease is (75 - 50) /
    // 50 = 0.5: the steady ones take 75 and leave 20. Equal bounds would divide by zero, hence the
    // fixed 1.
    const float ease = demand.steady.least == demand.steady.preferred
                           ? 1
                           : InverseLerp(demand.steady.least, demand.steady.preferred, room - demand.growingLeast);
    const float spare = std::max(0.f, room - Lerp(demand.steady.least, demand.steady.preferred, ease));
    std::vector<float> lengths;
    for (size_t i = 0; i < items.size(); ++i) {
        const float grow = items[i]->Grow();
        // A growing item's length follows from its weight alone; its own least counted only in the
        // sum held back above.
        lengths.push_back(grow > 0 ? spare * grow / demand.weight : Lerp(wanted[i].least, wanted[i].preferred, ease));
    }
    return lengths;
}

std::vector<float> Across(const ItemList& items, float Vec2::*axis, float room) {
    std::vector<float> lengths;
    for (const LayoutItem* item : items) lengths.push_back(GivenOr(item->GivenSize().*axis, room));
    return lengths;
}

}  // namespace

void Layout::OnAttach() {
    item = GetNode().GetOrAdd<LayoutItem>();
    item->SetContent(*this, *this);
}

// Whether the layout places children hangs on its being enabled, so enabling must ask for a fresh
// pass.
void Layout::OnEnable() { item->Invalidate(); }

ItemList Layout::Items() const {
    ItemList items;
    for (const auto& child : GetNode().ChildNodes()) {
        if (!child->IsActiveSelf() || child->IsDoomed()) continue;
        // Adds a LayoutItem to a child that lacks one, so that plain nodes can be laid out too.
        if (auto& childItem = child->GetOrAdd<LayoutItem>(); !childItem.IsIgnored()) items.push_back(&childItem);
    }
    return items;
}

LineLayout::LineLayout(Direction direction, LineRule rule)
    : Layout(rule.padding),
      row(direction == Direction::Row),
      gap(rule.gap),
      justify(rule.justify),
      align(rule.align),
      reverse(rule.reverse) {}

std::vector<float> LineLayout::Widths(const ItemList& items, float room) const {
    return row ? Share(items, WidthsWanted(items), room - Gaps(items.size(), gap)) : Across(items, &Vec2::x, room);
}

std::vector<float> LineLayout::Heights(const ItemList& items, const std::vector<float>& widths, float room) const {
    return row ? Across(items, &Vec2::y, room)
               : Share(items, HeightsWanted(items, widths), room - Gaps(items.size(), gap));
}

Extent LineLayout::MeasureWidth() const {
    const ItemList items = Items();
    const auto wanted = WidthsWanted(items);
    const Extent inner = row ? Plus(Demand(items, wanted).Total(), Gaps(items.size(), gap)) : Largest(wanted);
    return Plus(inner, Padding().Sum().x);
}

Extent LineLayout::MeasureHeight(float width) const {
    const ItemList items = Items();
    // Widths are settled first, by the same rule as in PlaceChildren, because the children's
    // heights are measured at them.
    const auto wanted = HeightsWanted(items, Widths(items, width - Padding().Sum().x));
    const Extent inner = row ? Largest(wanted) : Plus(Demand(items, wanted).Total(), Gaps(items.size(), gap));
    return Plus(inner, Padding().Sum().y);
}

void LineLayout::PlaceChildren() {
    ItemList items = Items();
    // Only placing needs the order reversed; the sums and maxima of measuring do not depend on it.
    if (reverse) std::ranges::reverse(items);
    const Vec2 room = GetNode().Size() - Padding().Sum();
    const auto widths = Widths(items, room.x);
    const auto heights = Heights(items, widths, room.y);

    const auto along = row ? &Vec2::x : &Vec2::y, across = row ? &Vec2::y : &Vec2::x;
    const auto& lengths = row ? widths : heights;
    // The sum starts from the gaps. Lengths of 30 and 30 with a gap of 10 use 70; centred in a
    // room of 100, the children start at 15 and 55.
    const float used = std::accumulate(lengths.begin(), lengths.end(), Gaps(items.size(), gap));
    Vec2 corner;
    corner.*along = Offset(justify, room.*along - used);
    for (size_t i = 0; i < items.size(); ++i) {
        const Vec2 size{widths[i], heights[i]};
        corner.*across = Offset(align, room.*across - size.*across);
        items[i]->Place(corner + Vec2{Padding().left, Padding().top}, size);
        corner.*along += size.*along + gap;
    }
}

GridLayout::GridLayout(GridRule rule)
    : Layout(rule.padding),
      columns(rule.columns),
      cell(rule.cell),
      gap(rule.gap),
      justify(rule.justify),
      justifyEachRow(rule.justifyEachRow) {}

float GridLayout::NaturalCellWidth(Row items) const {
    if (cell.x > 0) return cell.x;
    // Starting at 1 keeps the divisor in ColumnsIn above 0 when the children want no width and
    // there is no gap.
    float widest = 1;
    for (LayoutItem* child : items) widest = std::max(widest, child->Width().preferred);
    return widest;
}

GridLayout::Columns GridLayout::ColumnsIn(float width, Row items) const {
    const float room = width - Padding().Sum().x;
    if (columns > 0) {
        const size_t count = columns;
        return {count, GivenOr(cell.x, (room - Gaps(count, gap.x)) / static_cast<float>(count))};
    }
    const float each = NaturalCellWidth(items);
    // Since n columns take n * each + (n - 1) * gap, one gap is added to both sides of the
    // division. A room of 320 with cells of 100 and a gap of 10 gives 330.01 / 110, so 3; the 0.01
    // keeps rounding from losing a column that just fits. The row loops step by this count, so it
    // must be at least 1.
    return {static_cast<size_t>(std::max(1.f, (room + gap.x + 0.01f) / (each + gap.x))), each};
}

float GridLayout::RowHeight(Row row, float cellWidth) const {
    if (cell.y > 0) return cell.y;
    float tallest = 0;
    for (LayoutItem* child : row) {
        // Measured at the width the child will be placed with, or the row's height would not match
        // it.
        tallest = std::max(tallest, child->Height(GivenOr(child->GivenSize().x, cellWidth)).preferred);
    }
    return tallest;
}

Extent GridLayout::MeasureWidth() const {
    const ItemList items = Items();
    const float each = NaturalCellWidth(items);
    const float all = Span(columns > 0 ? columns : items.size(), each, gap.x);
    // Fixed columns of fixed cells cannot shrink; otherwise the least is one cell's width. Taking
    // the minimum with `all` makes it 0 for a grid with neither set columns nor children.
    return Plus({columns > 0 && cell.x > 0 ? all : std::min(each, all), all}, Padding().Sum().x);
}

Extent GridLayout::MeasureHeight(float width) const {
    const ItemList items = Items();
    const auto [count, cellWidth] = ColumnsIn(width, items);
    float height = Padding().Sum().y;
    for (size_t first = 0; first < items.size(); first += count) {
        const Row row = Row(items).subspan(first, std::min(count, items.size() - first));
        height += RowHeight(row, cellWidth) + (first > 0 ? gap.y : 0);
    }
    return {height, height};
}

void GridLayout::PlaceChildren() {
    const ItemList items = Items();
    const float width = GetNode().Size().x;
    const auto [count, cellWidth] = ColumnsIn(width, items);
    float top = Padding().top;
    for (size_t first = 0; first < items.size(); first += count) {
        const Row row = Row(items).subspan(first, std::min(count, items.size() - first));
        const Vec2 room{cellWidth, RowHeight(row, cellWidth)};
        // Two children under three columns of 100 with gaps of 10 use 210 by row or 320 by
        // columns; centred in 320, they start at 55 or at 0.
        const float used = Span(justifyEachRow ? row.size() : count, cellWidth, gap.x);
        float left = Padding().left + Offset(justify, width - Padding().Sum().x - used);
        for (LayoutItem* child : row) {
            const Vec2 size{GivenOr(child->GivenSize().x, room.x), GivenOr(child->GivenSize().y, room.y)};
            child->Place(Vec2{left, top} + (room - size) / 2, size);
            left += cellWidth + gap.x;
        }
        top += room.y + gap.y;
    }
}

}  // namespace bf
