#pragma once

#include "engine/ui/LayoutItem.h"

namespace bf {

/// Distances from the four edges.
struct Insets {
    constexpr Insets(float all = 0) : Insets(all, all) {}
    constexpr Insets(float x, float y) : Insets(x, y, x, y) {}
    constexpr Insets(float left, float top, float right, float bottom)
        : left(left), top(top), right(right), bottom(bottom) {}

    constexpr Vec2 Sum() const { return {left + right, top + bottom}; }

    float left, top, right, bottom;
};

/// Start is left or top.
enum class Align { Start, Center, End };

/// Places its node's shown children in their order, anchoring them to its top left corner. It follows their changes
/// late in the frame, or at once with `Rebuild`; disabled, it leaves them where they are.
class Layout : public Component, protected LayoutContent {
public:
    const Insets& Padding() const { return padding; }
    void SetPadding(Insets value) { Set(padding, value); }

    void Rebuild() { RebuildLayout(GetNode()); }

protected:
    explicit Layout(Insets padding) : padding(padding) {}

    std::vector<LayoutItem*> Items() const;

    template <class T>
    void Set(T& field, T value) {
        field = value;
        item->Invalidate();
    }

private:
    void OnAttach() override;
    void OnEnable() override;
    bool PlacesChildren() const override { return IsEnabled(); }

    Insets padding;
    Ref<LayoutItem> item;
};

struct LineRule {
    float gap = 0;
    Insets padding = {};
    /// Where the children stand along the line, when they leave room.
    Align justify = Align::Center;
    /// Where a child of a given size stands across it; the others are stretched.
    Align align = Align::Center;
    /// From the right or from the bottom.
    bool reverse = false;
};

/// A row or a column. When room is short, the children of automatic size give way.
class LineLayout : public Layout {
public:
    enum class Direction { Row, Column };

    explicit LineLayout(Direction direction, LineRule rule = {});

    bool IsRow() const { return row; }
    float Gap() const { return gap; }
    void SetGap(float value) { Set(gap, value); }
    void SetJustify(Align value) { Set(justify, value); }
    void SetAlign(Align value) { Set(align, value); }

private:
    using ItemList = std::vector<LayoutItem*>;

    Extent MeasureWidth() const override;
    Extent MeasureHeight(float width) const override;
    void PlaceChildren() override;
    std::vector<float> Widths(const ItemList& items, float room) const;
    std::vector<float> Heights(const ItemList& items, const std::vector<float>& widths, float room) const;

    bool row;
    float gap;
    Align justify;
    Align align;
    bool reverse;
};

struct GridRule {
    /// 0: as many as fit.
    int columns = 0;
    /// A width of 0 shares the grid's among the columns, and a height of 0 is that of each row's tallest child.
    Vec2 cell = {};
    Vec2 gap = {};
    Insets padding = {};
    /// Where the columns stand, when they leave room.
    Align justify = Align::Center;
    /// A row that is not full is justified by itself, instead of keeping to the columns.
    bool justifyEachRow = false;
};

/// Fills rows of equal cells from the top left. A child of a given size stands in the middle of its cell, and the
/// others fill theirs.
class GridLayout : public Layout {
public:
    explicit GridLayout(GridRule rule = {});

    Vec2 CellSize() const { return cell; }
    void SetCellSize(Vec2 value) { Set(cell, value); }
    Vec2 Gap() const { return gap; }
    void SetGap(Vec2 value) { Set(gap, value); }
    void SetColumns(int value) { Set(columns, value); }
    void SetJustify(Align value) { Set(justify, value); }

private:
    using Row = std::span<LayoutItem* const>;
    struct Columns {
        size_t count;
        float width;
    };

    Extent MeasureWidth() const override;
    Extent MeasureHeight(float width) const override;
    void PlaceChildren() override;
    float NaturalCellWidth(Row items) const;
    Columns ColumnsIn(float width, Row items) const;
    float RowHeight(Row row, float cellWidth) const;

    int columns;
    Vec2 cell;
    Vec2 gap;
    Align justify;
    bool justifyEachRow;
};

}  // namespace bf
