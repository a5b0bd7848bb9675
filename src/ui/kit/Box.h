#pragma once

#include <typeinfo>

#include "engine/ui/Layout.h"
#include "ui/kit/Theme.h"

namespace bf::kit {

struct Box;
struct Widget;
struct GaugeBox;
struct SwitchBox;
struct ListBox;

/// Points of a parent's rectangle.
inline constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr Vec2 kLeft{0, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

/// The half of a box that adds children: each call makes one and returns it. In a row, column or grid the child takes
/// the next place. Anywhere else, what has a size of its own stands in the middle and the rest fills its parent.
class Parent {
public:
    /// The node itself, or its `T`, or else the first `T` inside it. Throws when there is none.
    template <class T>
    operator Ref<T>() const {
        if constexpr (std::is_same_v<T, Node>) {
            return node;
        } else {
            const Ref<T> found = node->GetInChildren<T>(true);
            if (!found) ThrowMissing(typeid(T));
            return found;
        }
    }
    /// Where children go, for templates that take a parent node.
    operator Node&() const { return *inside; }
    Node* operator->() const { return &*node; }

    /// The same look-up as the conversion, for setting a field in passing.
    template <class T>
    T& As() const {
        return *operator Ref<T>();
    }

    template <class T, class... Args>
    T& Add(Args&&... args) const {
        return node->Add<T>(std::forward<Args>(args)...);
    }

    // Containers. A side that is given no size follows the content, and is stretched across a row or column.

    Box Group(std::string name = {}) const;
    Box Row(float gap = kGap) const;
    Box Column(float gap = kGap) const;
    /// Without a cell size, the columns share the width and each row is as high as its tallest child.
    Box Grid(int columns, Vec2 cell = {}, float gap = kGap) const;
    /// Like a grid, but as many to a row as fit, and each row centred.
    Box Flow(float gap = kGap) const;
    /// Scrolling. In a column they take the height that is left, unless given one.
    ListBox List(float gap = kGap) const;
    ListBox GridList(int columns, Vec2 cell = {}, float gap = kGap) const;
    ListBox SideList(float height, float gap = kGap) const;
    /// Empty room: this much, or all that is left.
    Box Space(float length = 0) const;

    // Texts and pictures

    /// The text of a key, with a `LocalizedTMP`. Give no key where the controller sets one.
    Box Text(const std::string& key = {}, const TextStyle& style = kLabel) const;
    /// A text that is not translated: a number or a name.
    Box Value(std::string text = {}, const TextStyle& style = kLabel) const;
    /// Fitted into a square; shows nothing until it has a sprite.
    Box Icon(Sprite sprite, float size) const;
    /// Stretched or nine-sliced; without a sprite, plain colour.
    Box Image(Sprite sprite = {}) const;
    /// A soft light, and slowly turning rays. They take no place, so add them before what they stand behind.
    Box Glow(float size, Color color = kWhite) const;
    Box Rays(float size, Color color = kGold) const;
    Box Divider() const;

    // Controls. The name is the node's, by which the driver and tests tap it.

    /// Has a `label`.
    Widget Button(std::string name, const std::string& key, Hue hue = Hue::Yellow) const;
    /// Has an `icon` before its `label`.
    Widget Button(std::string name, Sprite icon, const std::string& key, Hue hue = Hue::Yellow) const;
    Widget AdButton(std::string name, const std::string& key = "text_free", Hue hue = Hue::Blue) const;
    /// An `icon` and a `value`, and above them a `label` if there is a key. With no sprite, the icon starts hidden.
    Widget PriceButton(std::string name, Sprite currency, const std::string& key = {}, Hue hue = Hue::Green) const;
    /// A square button with an `icon`.
    Widget IconButton(std::string name, Sprite icon, Hue hue = Hue::Violet, float size = 112) const;
    Box InfoButton(std::string name = "info") const;
    /// A row for tabs to share.
    Box TabBar() const;
    /// Show `on` for the selected one.
    SwitchBox Tab(std::string name, const std::string& key) const;
    /// A button that shows either `on` or `off`.
    SwitchBox Toggle(std::string name) const;
    /// Converts to its `TextInput`.
    Box TextField(std::string name, const std::string& placeholderKey = {}) const;

    // Displays

    /// A title on a banner: `label`.
    Widget Ribbon(const std::string& key, Hue hue = Hue::Yellow) const;
    /// A section's title between two rules: `label`.
    Widget Header(const std::string& key) const;
    /// A small coloured tag: `label`.
    Widget Badge(const std::string& key, Hue hue = Hue::Red) const;
    /// A dark capsule with an `icon` on its left end and a `value`.
    Widget Pill(Sprite icon = {}, std::string value = {}) const;
    /// A pill with a clock, whose `label` takes a key or a plain text.
    Widget Countdown() const;
    /// A line of a table: an optional `icon`, a `label` on the left and a `value` on the right.
    Widget Stat(const std::string& key, Sprite icon = {}) const;
    /// An item's frame, with an `icon` and its count as `value`.
    Widget Cell(Hue hue = Hue::Grey, Sprite icon = {}, float size = kCellSize) const;
    /// A speech bubble as large as its `label`, whose pivot is the tip of its tail, the `icon`.
    Widget Bubble(const std::string& key = {}, float maxWidth = 760) const;
    /// Set the `fill`'s `fillAmount` or, if a length was given, call its `SetWidth` with up to that length.
    GaugeBox Gauge(Hue hue = Hue::Green, float length = 0, float height = 48) const;
    /// A row of stars; each child's first child is the lit one.
    Box Stars(int count, float size = 56) const;

    // Marks on this box, which take no place in it

    /// On the top right corner, hidden.
    Box RedDot() const;
    /// Darkens the box and shows a sprite, hidden: "kit/lock", "kit/check".
    Widget Cover(Sprite mark) const;
    /// As Cover, with the mark small on the top left corner: for a box whose own text stays readable, such as a tab.
    Widget CornerCover(Sprite mark) const;
    /// A bright frame, hidden.
    Box Selection() const;
    /// A text across the bottom edge, as under the lobby's icons, whose words may hang over the sides.
    Box Caption(const std::string& key) const;
    /// As Caption, with the words shrunk to keep within the box's width: for a framed cell, past whose sides they
    /// would run off it.
    Box FramedCaption(const std::string& key) const;

protected:
    Parent() = default;
    Parent(Ref<Node> node, Ref<Node> inside) : node(node), inside(inside) {}

    Ref<Node> node;
    Ref<Node> inside;

private:
    friend struct Box;

    [[noreturn]] void ThrowMissing(const std::type_info& type) const;
};

/// The half of a box that changes it: each call returns the box itself.
template <class Self>
class Chain : public Parent {
public:
    using Parent::Parent;

    Self Name(std::string name) const;
    Self Hidden() const;

    // Size. A side of 0 is automatic.

    Self Size(Vec2 size) const;
    Self Size(float width, float height) const { return Size({width, height}); }
    Self Width(float width) const;
    Self Height(float height) const;
    Self MaxWidth(float width) const;
    /// Shares the room left along its row or column.
    Self Grow(float weight = 1) const;

    // Place. Each of these takes the box out of its row, column or grid. Offsets have y up.

    /// Inside the parent, against that point of it.
    Self At(Vec2 point, Vec2 offset = {}) const;
    /// Centred on that point, and so half outside at an edge.
    Self Over(Vec2 point, Vec2 offset = {}) const;
    Self Fill(Insets margins = {}) const;
    /// Along the whole of one edge: `kTop`, `kBottom`, `kLeft` or `kRight`.
    Self Dock(Vec2 edge, float thickness = 0, Insets margins = {}) const;
    Self Pivot(Vec2 pivot) const;
    Self Rotate(float degrees) const;
    Self Scale(float scale) const;

    // For rows, columns, grids and lists

    Self Pad(Insets padding) const;
    /// Where the children stand along it; they start in the middle, in pages and lists at the start.
    Self Justify(Align align) const;
    /// Where children with a size of their own stand across it.
    Self Across(Align align) const;

    // Surfaces. Each also pads a row, column, grid or list that has no padding yet.

    Self OnCard(Hue hue = Hue::Violet) const;
    /// A dark well, for lists and groups inside a popup.
    Self OnInset() const;
    /// Dark with an outline, to stand on scenery.
    Self OnPanel() const;
    /// Cream, for `kPrint` text.
    Self OnPaper() const;
    Self On(Sprite sprite, Insets padding = {}) const;

    // Looks. The text calls reach the first text inside.

    Self Tint(Color color) const;
    Self FontSize(float size) const;
    Self Left() const;
    Self Right() const;
    Self Wrap() const;
    /// A line too long even shrunk ends in an ellipsis at its box's edge: for texts that come from outside the game.
    Self Ellipsis() const;
    /// Cuts off what reaches outside it.
    Self Clip() const;
    /// The node's picture goes on over the window's margins wherever it reaches the screen's edge: for what stands
    /// behind a whole screen.
    Self Bleed() const;
    /// The same, beside the screen only: for a strip along its top or bottom, above or below which the margins show
    /// what stands behind it.
    Self BleedBeside() const;
    /// What the node and those below it draw reaches over the window's margins as it is, where the screen's edge would
    /// cut it: for rays and confetti wider than the screen.
    Self Overhang() const;
    /// Adds a `SpriteChangeController` or a `ColorChangeController`.
    Self Sprites(std::vector<Sprite> sprites) const;
    Self Colors(std::vector<Color> colors) const;
    /// The usual pair, 0 for unavailable and 1 for the present look: a grey face for a button, red for a text.
    Self OffOn() const;

    // Input

    /// Makes any box a button.
    Self Tappable(std::string name) const;
    /// Stops taps.
    Self Blocking() const;

private:
    const Self& Me() const { return static_cast<const Self&>(*this); }
};

/// A handle for laying out one node; docs/screens.md shows how. It converts to a `Ref` of the node or of any component
/// on or inside it, which is how a layout fills its controller's references.
struct Box : Chain<Box> {
    Box() = default;
    Box(Node& node) : Chain(node, node) {}
    Box(Ref<Node> node) : Chain(node, node) {}
    Box(const Component& component) : Box(component.GetNode()) {}
    template <std::derived_from<Component> T>
    Box(Ref<T> component) : Box(component->GetNode()) {}
    Box(const Parent& other) : Chain(other.node, other.inside) {}
    /// A box whose children go into a node inside it.
    Box(Node& node, Node& inside) : Chain(node, inside) {}
};

/// A box with named parts, which is what every compound box derives from.
template <class Self>
struct Compound : Chain<Self> {
    explicit Compound(const Box& box) : Chain<Self>(Ref<Node>(box.operator->()), Ref<Node>(static_cast<Node&>(box))) {}
};

/// Each widget says which of the parts it has. A `label` is translated and a `value` is not.
struct Widget : Compound<Widget> {
    using Compound::Compound;
    Box icon, label, value;
};

struct GaugeBox : Compound<GaugeBox> {
    using Compound::Compound;
    Box fill, value;
};

/// A toggle starts with `off` shown; a tab has no `off` and a toggle no `label`.
struct SwitchBox : Compound<SwitchBox> {
    using Compound::Compound;
    Box on, off, label;
};

/// Converts to its `ScrollView`; children go into the `content`.
struct ListBox : Compound<ListBox> {
    using Compound::Compound;
    Box content;
};

}  // namespace bf::kit
