/*
 * Implements the calls that change a box and return it, so that they can be chained. Size and
 * place go through Resize, Pin and Stretch, which keep a node's anchors and its LayoutItem in
 * agreement. Looks and surfaces act on the node itself or the first fitting component inside it,
 * while padding and alignment act on the inner node that holds the children. A call that needs a
 * component the box lacks throws with the node's path.
 */
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/SpriteChangeController.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/icons/LobbyIcon.h"
#include "ui/shop/purchase/ShopKit.h"

namespace bf::kit {
namespace {

LayoutItem& ItemOf(Node& node) { return node.GetOrAdd<LayoutItem>(); }

/// Gives the sides that are not stretched this size, and centres the node on an axis that it is to stretch on no more.
void Resize(Node& node, Vec2 size, bool width, bool height) {
    Vec2 min = node.AnchorMin(), max = node.AnchorMax(), position = node.AnchoredPosition();
    for (auto [axis, given] : {std::pair{&Vec2::x, width}, std::pair{&Vec2::y, height}}) {
        // A side that was not given, or whose anchors already coincide, keeps its anchors and
        // position.
        if (!given || min.*axis == max.*axis) continue;
        // Both anchors move to the pivot. Width on a box stretched over its parent turns x anchors
        // 0 and 1 into 0.5 with a centred pivot, while y stays stretched.
        min.*axis = max.*axis = node.Pivot().*axis;
        position.*axis = 0;
    }
    node.SetAnchors(min, max);
    node.SetAnchoredPosition(position);
    ItemOf(node).SetGivenSize(size);
}

void Pin(Node& node, Vec2 anchor, Vec2 pivot, Vec2 offset) {
    // Read before the anchors move and written back at the end, so that pinning a box keeps the
    // size it was given earlier. Marking it ignored takes it out of its parent's layout.
    const Vec2 size = ItemOf(node).GivenSize();
    node.SetAnchor(anchor);
    node.SetPivot(pivot);
    node.SetAnchoredPosition(offset);
    ItemOf(node).SetIgnored(true);
    ItemOf(node).SetGivenSize(size);
}

void Stretch(Node& node, Vec2 min, Vec2 max, const Insets& margins) {
    node.SetAnchors(min, max);
    // The factor max - min is 0 on an axis that is not stretched, so margins shrink the node along
    // stretched axes only.
    node.SetSizeDelta(-margins.Sum() * (max - min));
    // Depends on the pivot, which must be set beforehand. With left 10, right 30 and a pivot of
    // 0.5, the width shrinks by 40 and x is 10 - 40 * 0.5 = -10, which leaves exactly those two
    // margins.
    node.SetAnchoredPosition(Vec2{margins.left, margins.bottom} - margins.Sum() * node.Pivot());
}

// Turns a call on the wrong kind of box into an exception that names the node, instead of a null
// dereference.
template <class T>
T& Need(Ref<T> component, const Node& node, const char* what) {
    if (!component) throw std::logic_error(node.Path() + " is not " + what);
    return *component;
}

Label& LabelIn(Node& node) { return Need(node.GetInChildren<Label>(true), node, "a text"); }

}  // namespace

template <class Self>
Self Chain<Self>::Name(std::string name) const {
    node->name = std::move(name);
    return Me();
}

template <class Self>
Self Chain<Self>::Hidden() const {
    node->SetActive(false);
    return Me();
}

template <class Self>
Self Chain<Self>::Size(Vec2 size) const {
    Resize(*node, size, true, true);
    // Lists are created with Grow, which would compete with an explicit size, so a scrolling box
    // gives it up. Height does the same, but Width leaves the growth alone.
    if (node->Get<ScrollView>()) ItemOf(*node).SetGrow(0);
    return Me();
}

template <class Self>
Self Chain<Self>::Width(float width) const {
    // The height given earlier is passed along, because SetGivenSize takes both sides at once.
    Resize(*node, {width, ItemOf(*node).GivenSize().y}, true, false);
    return Me();
}

template <class Self>
Self Chain<Self>::Height(float height) const {
    Resize(*node, {ItemOf(*node).GivenSize().x, height}, false, true);
    if (node->Get<ScrollView>()) ItemOf(*node).SetGrow(0);
    return Me();
}

template <class Self>
Self Chain<Self>::MaxWidth(float width) const {
    ItemOf(*node).SetMaxWidth(width);
    return Me();
}

template <class Self>
Self Chain<Self>::Grow(float weight) const {
    ItemOf(*node).SetGrow(weight);
    return Me();
}

template <class Self>
Self Chain<Self>::At(Vec2 point, Vec2 offset) const {
    // The same point serves as anchor and pivot, so corner meets corner: kBottomRight with {-10,
    // 38} leaves the box's bottom right corner 10 left of the parent's and 38 above it.
    Pin(*node, point, point, offset);
    return Me();
}

template <class Self>
Self Chain<Self>::Over(Vec2 point, Vec2 offset) const {
    Pin(*node, point, kCenter, offset);
    return Me();
}

template <class Self>
Self Chain<Self>::Fill(Insets margins) const {
    Stretch(*node, {0, 0}, {1, 1}, margins);
    // Clears any earlier size, as the anchors and margins now decide both sides.
    ItemOf(*node).SetGivenSize({});
    ItemOf(*node).SetIgnored(static_cast<bool>(node->Parent()->template Get<Layout>()));
    return Me();
}

template <class Self>
Self Chain<Self>::Dock(Vec2 edge, float thickness, Insets margins) const {
    const bool upright = edge.x != kCenter.x;
    // Half the parent's extent to either side of the edge's middle: kTop {0.5, 1} becomes anchors
    // {0, 1} to {1, 1}, and kLeft becomes {0, 0} to {0, 1}.
    const Vec2 reach = upright ? Vec2{0, 0.5f} : Vec2{0.5f, 0};
    // Goes before Stretch, which reads the pivot to work out the position.
    node->SetPivot(edge);
    Stretch(*node, edge - reach, edge + reach, margins);
    ItemOf(*node).SetIgnored(true);
    // Given for both sides so that the edge's direction need not matter; it counts on the side
    // that is not stretched, and 0 leaves that side automatic.
    ItemOf(*node).SetGivenSize({thickness, thickness});
    return Me();
}

template <class Self>
Self Chain<Self>::Pivot(Vec2 pivot) const {
    node->SetPivot(pivot);
    return Me();
}

template <class Self>
Self Chain<Self>::Rotate(float degrees) const {
    node->SetRotation(degrees);
    return Me();
}

template <class Self>
Self Chain<Self>::Scale(float scale) const {
    node->SetScale(scale);
    return Me();
}

template <class Self>
Self Chain<Self>::Pad(Insets padding) const {
    Need(inside->Get<Layout>(), *inside, "a row, column or grid").SetPadding(padding);
    return Me();
}

template <class Self>
Self Chain<Self>::Justify(Align align) const {
    // Grids and lines are separate layout types with their own setters, so the grid is tried first
    // and anything that is neither throws.
    if (auto grid = inside->Get<GridLayout>()) {
        grid->SetJustify(align);
    } else {
        Need(inside->Get<LineLayout>(), *inside, "a row, column or grid").SetJustify(align);
    }
    return Me();
}

template <class Self>
Self Chain<Self>::Across(Align align) const {
    // Accepts rows and columns only; a grid throws here although Justify takes it.
    Need(inside->Get<LineLayout>(), *inside, "a row or column").SetAlign(align);
    return Me();
}

template <class Self>
Self Chain<Self>::OnCard(Hue hue) const {
    return On(CardSprite(hue), {26, 22, 26, 32});
}

template <class Self>
Self Chain<Self>::OnInset() const {
    return On("kit/inset", {20, 24, 20, 20});
}

template <class Self>
Self Chain<Self>::OnPanel() const {
    return On("kit/panel", {28, 24});
}

template <class Self>
Self Chain<Self>::OnPaper() const {
    return On("kit/paper", {28, 24, 28, 32});
}

template <class Self>
Self Chain<Self>::On(Sprite sprite, Insets padding) const {
    node->GetOrAdd<bf::Image>().sprite = sprite;
    // Padding set by an earlier Pad survives, and a later Pad replaces this one, so the two calls
    // work in either order. An earlier Pad of zero counts as none.
    if (auto layout = inside->Get<Layout>(); layout && layout->Padding().Sum() == Vec2{}) layout->SetPadding(padding);
    return Me();
}

template <class Self>
Self Chain<Self>::Tint(Color color) const {
    // Takes the first graphic on or inside the box, so a box that draws nothing itself passes the
    // colour on to a child.
    Need(node->GetInChildren<Graphic>(true), *node, "drawn").color = color;
    return Me();
}

template <class Self>
Self Chain<Self>::Bleed() const {
    Need(node->Get<bf::Image>(), *node, "a picture").bleed = true;
    return Me();
}

template <class Self>
Self Chain<Self>::BleedBeside() const {
    // Bleed has already thrown if there is no picture, so the next line can use it unchecked.
    Bleed();
    node->Get<bf::Image>()->bleedAboveAndBelow = false;
    return Me();
}

template <class Self>
Self Chain<Self>::Overhang() const {
    // Graphics added afterwards are not marked, so call this once the contents are complete.
    for (const Ref<Graphic> graphic : node->GetAllInChildren<Graphic>(true)) graphic->overhang = true;
    return Me();
}

template <class Self>
Self Chain<Self>::FontSize(float size) const {
    Label& label = LabelIn(*node);
    // Goes through the label's current format, so that its other settings carry over to the new
    // size.
    label.SetFormat(Sized(label.Format(), size));
    return Me();
}

template <class Self>
Self Chain<Self>::Left() const {
    LabelIn(*node).SetAlign(TextAlign::Left);
    return Me();
}

template <class Self>
Self Chain<Self>::Right() const {
    LabelIn(*node).SetAlign(TextAlign::Right);
    return Me();
}

template <class Self>
Self Chain<Self>::Wrap() const {
    LabelIn(*node).SetWrap(true);
    return Me();
}

template <class Self>
Self Chain<Self>::Ellipsis() const {
    Label& label = LabelIn(*node);
    TextFormat format = label.Format();
    format.ellipsis = true;
    label.SetFormat(format);
    return Me();
}

template <class Self>
Self Chain<Self>::Clip() const {
    node->GetOrAdd<Mask>();
    return Me();
}

template <class Self>
Self Chain<Self>::Sprites(std::vector<Sprite> sprites) const {
    node->Add<SpriteChangeController>(std::move(sprites));
    return Me();
}

template <class Self>
Self Chain<Self>::Colors(std::vector<Color> colors) const {
    node->Add<ColorChangeController>(std::move(colors));
    return Me();
}

template <class Self>
Self Chain<Self>::OffOn() const {
    // The present colour is copied as state 1, so Tint has to come before OffOn. A text is
    // recognised by a Label on the node itself, not by one inside it, which lets a button with a
    // label take the sprite pair below.
    if (auto label = node->Get<Label>()) return Colors({kBad, label->color});
    return Sprites({ButtonSprite(Hue::Grey), Need(node->Get<bf::Image>(), *node, "a text or button").sprite});
}

template <class Self>
Self Chain<Self>::Tappable(std::string name) const {
    // A box that is a button already keeps its component and is merely renamed.
    node->GetOrAdd<bf::Button>();
    return Name(std::move(name));
}

template <class Self>
Self Chain<Self>::Blocking() const {
    // A box that draws something can stop taps with its own graphic; one that does not needs an
    // area to catch them.
    if (auto graphic = node->Get<Graphic>()) {
        graphic->blocksInput = true;
    } else {
        node->Add<PointerArea>();
    }
    return Me();
}

// The member templates are defined in this source file, so each box type that derives from Chain
// needs its instantiation here, or calls on it fail to link. The types must be complete at this
// point, which is why headers from outside the kit are included.
template class Chain<Box>;
template class Chain<Widget>;
template class Chain<GaugeBox>;
template class Chain<SwitchBox>;
template class Chain<ListBox>;
template class Chain<Frame>;
template class Chain<LobbyIconBox>;
template class Chain<OfferCardBox>;
template class Chain<ProductTileBox>;

}  // namespace bf::kit
