/*
 * Checks the sizes and positions that line and grid layouts give to UI nodes, in numbers worked
 * out by hand. Each test builds a small tree under the fixture's canvas, then either rebuilds a
 * layout directly or runs frames, so that both ways to a result are covered.
 */
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiFixture.h"

namespace bf {
namespace {

using Direction = LineLayout::Direction;

class Layouts : public UiFixture {
protected:
    // Left and Top measure from the parent's top left corner. They hold only for a node anchored
    // there with its pivot at its centre; y grows upwards, hence the minus.
    static float Left(const Node& node) { return node.AnchoredPosition().x - node.Size().x / 2; }
    static float Top(const Node& node) { return -node.AnchoredPosition().y - node.Size().y / 2; }
};

TEST_F(Layouts, GrowingChildrenShareWhatTheOthersLeave) {
    Node& row = AddRect(canvas, "row", {740, 120});
    auto& layout = row.Add<LineLayout>(Direction::Row, LineRule{.gap = 10, .padding = 10});
    Node &fixed = AddRect(row, "fixed", {100, 40}), &one = AddRect(row, "one"), &two = AddRect(row, "two");
    one.Add<LayoutItem>().SetGrow(1);
    two.Add<LayoutItem>().SetGrow(2);

    layout.Rebuild();
    EXPECT_EQ(Top(fixed), 40);
    // 740 less 20 of padding, 20 of gaps and the fixed 100 leaves 600, shared 1:2 as 200 and 400.
    EXPECT_EQ(one.Size(), (Vec2{200, 100}));
    EXPECT_EQ(Left(two), 330);

    fixed.SetWidth(400);
    Frames();
    EXPECT_EQ(two.Size().x, 200);
}

TEST_F(Layouts, AutomaticHeightsFollowChangesDeepInside) {
    Node& window = AddRect(canvas, "window", {400, 0});
    window.Add<LayoutItem>();
    Node& body = window.AddChild("body");
    body.SetAnchors({0, 0}, {1, 1});
    body.Add<LineLayout>(Direction::Column, LineRule{.gap = 10, .padding = 20});
    Node& row = AddRect(body, "row");
    row.Add<LineLayout>(Direction::Row);
    AddRect(row, "icon", {100, 20});
    auto& label = AddRect(row, "text").Add<Label>("Short");
    Node& footer = AddRect(body, "footer", {0, 50});
    Frames();
    const float oneLine = label.GetNode().Size().y;
    // 40 of padding, 10 of gap, the footer's 50 and the row, as high as its label.
    EXPECT_FLOAT_EQ(window.Size().y, 100 + oneLine);

    label.SetText("A text that is far too long for one line of this window");
    Frames();
    // The body's inner 360 less the icon's 100.
    EXPECT_FLOAT_EQ(label.GetNode().Size().x, 260);
    EXPECT_GT(label.GetNode().Size().y, 2 * oneLine);
    EXPECT_FALSE(label.Lines().Overflows());
    EXPECT_NEAR(Top(footer), 30 + label.GetNode().Size().y, 0.01f);

    label.SetText("Short");
    footer.SetActive(false);
    Frames();
    // A hidden child gives up its gap as well as its height.
    EXPECT_FLOAT_EQ(window.Size().y, 40 + oneLine);
}

TEST_F(Layouts, GridsWrapAndFollowSiblingOrder) {
    Node& grid = AddRect(canvas, "grid", {340, 0});
    auto& layout = grid.Add<GridLayout>(GridRule{.cell = {100, 50}, .gap = {10, 5}});
    for (int i = 0; i < 4; ++i) AddRect(grid, "cell");
    Node& moved = grid.Child(0);
    moved.SetAsLastSibling();

    layout.Rebuild();
    EXPECT_EQ(grid.Size().y, 105);
    // Three cells take 320 of 340, so rows start at 10; the lone fourth keeps that start.
    EXPECT_EQ((Vec2{Left(moved), Top(moved)}), (Vec2{10, 55}));

    layout.SetCellSize({70, 80});
    layout.Rebuild();
    // Four cells now take 310, which fits one row.
    EXPECT_EQ(grid.Size().y, 80);
}

TEST_F(Layouts, HiddenScreensWaitUntilShownOrAsked) {
    Node& screen = AddRect(canvas, "screen");
    Node& column = AddRect(screen, "column");
    column.Add<LineLayout>(Direction::Column);
    AddRect(column, "row", {100, 30});
    screen.SetActive(false);
    Frames();
    EXPECT_EQ(column.Size().y, 0);

    RebuildLayout(column);
    EXPECT_EQ(column.Size().y, 30);

    AddRect(column, "row", {100, 30});
    Frames();
    // The row added while hidden counts once the screen shows, with no explicit rebuild.
    screen.SetActive(true);
    Frames();
    EXPECT_EQ(column.Size().y, 60);
}

}  // namespace
}  // namespace bf
