/*
 * Creates the plain child boxes from which layouts are composed: containers, scrolling lists,
 * texts and pictures. Nearly all of them start from Group, which makes the node and its
 * LayoutItem, and then add the component that gives the box its behaviour. Lists are made of two
 * nodes, a clipped view and the content that moves inside it.
 */
#include <cxxabi.h>

#include "ui/kit/Kit.h"

namespace bf::kit {
namespace {

ListBox Scrolling(const Box& view, const Box& content) {
    view.Clip().Add<ScrollView>().content = content;
    // The handle's own node is the view while its inside is the content. Size and Grow therefore
    // change the visible window, whereas Pad, Justify and new children go to the content.
    ListBox list(Box(view, content));
    list.content = content;
    return list;
}

}  // namespace

void Parent::ThrowMissing(const std::type_info& type) const {
    // The demangled name is allocated with malloc, so the unique_ptr has to release it with free
    // instead of delete.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      free);
    throw std::logic_error(node->Path() + " holds no " + name.get());
}

Box Parent::Group(std::string name) const {
    Node& child = inside->AddChild(std::move(name));
    // Under a layout the layout places the child; without one the child is stretched over its
    // parent until a size or place is given.
    if (!inside->Get<Layout>()) child.SetAnchors({0, 0}, {1, 1});
    child.Add<LayoutItem>();
    return child;
}

Box Parent::Row(float gap) const {
    Box row = Group();
    row.Add<LineLayout>(LineLayout::Direction::Row, LineRule{.gap = gap});
    return row;
}

Box Parent::Column(float gap) const {
    Box column = Group();
    column.Add<LineLayout>(LineLayout::Direction::Column, LineRule{.gap = gap});
    return column;
}

Box Parent::Grid(int columns, Vec2 cell, float gap) const {
    Box grid = Group();
    grid.Add<GridLayout>(GridRule{.columns = columns, .cell = cell, .gap = {gap, gap}});
    return grid;
}

Box Parent::Flow(float gap) const {
    Box flow = Group();
    flow.Add<GridLayout>(GridRule{.gap = {gap, gap}, .justifyEachRow = true});
    return flow;
}

ListBox Parent::List(float gap) const {
    Box view = Group("list").Grow();
    // The content is pinned to the view's top edge with automatic height, so it grows downwards as
    // children are added.
    return Scrolling(view, view.Column(gap).Justify(Align::Start).Dock(kTop));
}

ListBox Parent::GridList(int columns, Vec2 cell, float gap) const {
    Box view = Group("list").Grow();
    return Scrolling(view, view.Grid(columns, cell, gap).Dock(kTop));
}

ListBox Parent::SideList(float height, float gap) const {
    Box view = Group("list").Height(height);
    // The content must be able to become wider than the view, or there would be nothing to scroll;
    // hence the unbounded width.
    ListBox list = Scrolling(view, view.Row(gap).Justify(Align::Start).Dock(kLeft).MaxWidth(TextLayout::kUnbounded));
    const Ref<ScrollView> scroll = list;
    scroll->horizontal = true;
    scroll->vertical = false;
    return list;
}

Box Parent::Space(float length) const {
    if (length == 0) return Group().Grow();
    // The length runs along the parent's direction: width in a row, height in a column and in
    // anything that is not a line.
    const auto line = inside->Get<LineLayout>();
    return line && line->IsRow() ? Group().Width(length) : Group().Height(length);
}

Box Parent::Text(const std::string& key, const TextStyle& style) const {
    // Value names its node "value", so the name is replaced afterwards by the key, by which the
    // text can be found.
    Box text = Value({}, style).Name(key.empty() ? "text" : key);
    text.Add<LocalizedTMP>(key);
    return text;
}

Box Parent::Value(std::string text, const TextStyle& style) const {
    Box value = Group("value");
    auto& label = value.Add<Label>(std::move(text), Sized({.wrap = style.wrap}, style.size));
    label.color = style.color;
    label.outline = style.outlined ? TextLook::kOutline : 0;
    label.shadow = style.outlined ? TextLook::kShadow : 0;
    return value;
}

Box Parent::Icon(Sprite sprite, float size) const {
    Box icon = Group("icon").Size(size, size);
    // The bf:: is needed because inside Parent the plain name Image means the method.
    icon.Add<bf::Image>(sprite).keepAspect = true;
    return icon;
}

Box Parent::Image(Sprite sprite) const {
    Box image = Group();
    image.Add<bf::Image>(sprite);
    return image;
}

Box Parent::Glow(float size, Color color) const { return Icon("kit/glow", size).Over(kCenter).Tint(color); }

Box Parent::Rays(float size, Color color) const {
    Box rays = Icon("kit/rays", size).Over(kCenter).Tint(color);
    rays.Add<Spin>(-20);
    return rays;
}

Box Parent::Divider() const { return Image("kit/band").Height(4).Tint(kMuted.WithAlpha(0.35f)); }

}  // namespace bf::kit
