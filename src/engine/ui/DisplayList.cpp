#include "engine/ui/DisplayList.h"

#include <ranges>
#include <typeinfo>

#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutItem.h"

namespace bf {
namespace {

/// Far cheaper than a dynamic cast, for the classes that nothing derives from.
template <class T>
const T* Exactly(const Component& component) {
    return typeid(component) == typeid(T) ? static_cast<const T*>(&component) : nullptr;
}

bool Covers(const Rect& rect, const Affine& transform, Vec2 point) {
    return transform.Determinant() != 0 && !rect.IsEmpty() && rect.Contains(transform.Inverse() * point);
}

Affine ScaledAbout(Vec2 centre, float scale) { return Affine::From(centre * (1 - scale), 0, {scale, scale}); }

bool IsPlainClip(const Mask& mask) { return !mask.sprite && !mask.cutOut; }

}  // namespace

DisplayList::DisplayList(Purpose purpose) : purpose(purpose) {
    UpdateLayouts();
    const Affine toScreen = Affine::From(Screen::Size() / 2, 0, Vec2{1, 1} * Canvas::kUnitsPerWorldUnit);
    for (const auto& root : Canvas::Roots()) {
        Node& node = root->GetNode();
        const Node* parent = node.Parent();
        if (!node.IsActiveInHierarchy() || (parent && parent->GetInParents<Canvas>())) continue;
        Visit(node, {.transform = parent ? toScreen * parent->WorldTransform() : toScreen});
    }
    // Most screens' canvases come in their order already, and a stable sort would copy them all for nothing.
    const auto order = [](const Entry& entry) { return entry.context.sortingOrder; };
    const auto before = [&](const Entry& a, const Entry& b) { return order(a) < order(b); };
    if (!std::is_sorted(entries.begin(), entries.end(), before)) std::ranges::stable_sort(entries, {}, order);
}

void DisplayList::Visit(Node& node, Context context) {
    if (!Enter(node, context)) return;
    context.transform = context.transform * node.LocalTransform();
    AddEntries(node, context);
    for (const auto& child : node.ChildNodes()) {
        if (child->IsActiveSelf()) Visit(*child, context);
    }
}

/// Applies the node's canvas and group. False when nothing of it is to be seen or hit.
bool DisplayList::Enter(const Node& node, Context& context) const {
    for (const auto& component : node.Components()) {
        if (const auto* canvas = Exactly<Canvas>(*component)) {
            if (!canvas->IsEnabled()) return false;
            context.sortingOrder = canvas->sortingOrder;
            context.receivesInput &= canvas->receivesInput;
            context.mask = -1;
        } else if (const auto* group = Exactly<CanvasGroup>(*component); group && group->IsEnabled()) {
            context.alpha *= group->alpha;
            context.grey = std::max(context.grey, group->grey);
            context.receivesInput &= group->blocksInput;
            context.interactable &= group->interactable;
        }
    }
    return purpose == Purpose::Input || context.alpha > 0;
}

void DisplayList::AddEntries(Node& node, Context& context) {
    const size_t first = entries.size();
    std::optional<float> hitMargin;
    const Mask* mask = nullptr;
    const Button* button = nullptr;
    for (const auto& component : node.Components()) {
        if (!component->IsEnabled() || Exactly<LayoutItem>(*component)) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            entries.push_back({&node, graphic, 0, context});
            if (graphic->blocksInput) hitMargin = hitMargin.value_or(0);
        } else if (const auto* handler = dynamic_cast<PointerHandler*>(component.get())) {
            hitMargin = std::max(hitMargin.value_or(0), handler->hitMargin);
            if (!button) button = dynamic_cast<const Button*>(handler);
        } else if (!mask) {
            mask = Exactly<Mask>(*component);
        }
    }
    if (button && purpose == Purpose::Drawing) {
        context.transform = context.transform * ScaledAbout(node.LocalRect().Center(), button->Squeeze());
        for (Entry& entry : std::span(entries).subspan(first)) {
            entry.context.transform = context.transform;
            if (button->greyWhenDisabled && !button->interactable) entry.context.grey = 1;
        }
    }
    if (hitMargin && purpose == Purpose::Input) entries.push_back({&node, nullptr, *hitMargin, context});
    if (mask) {
        masks.push_back({mask, node.LocalRect(), context.transform, context.mask});
        context.mask = static_cast<int>(masks.size()) - 1;
    }
}

void DisplayList::Draw(Painter& painter) const {
    int mask = -1;
    for (const auto& [node, graphic, hitMargin, context] : entries) {
        const Paint paint{.color = graphic->color.WithAlpha(graphic->color.a * context.alpha),
                          .black = graphic->black,
                          .grey = std::max(graphic->grey, context.grey),
                          .additive = graphic->additive};
        if (paint.color.a <= 0 || context.transform.Determinant() == 0) continue;
        SwitchMasks(painter, std::exchange(mask, context.mask), context.mask);
        Owner(graphic).Run(std::mem_fn(&Graphic::Draw), graphic, painter, context.transform, paint);
    }
    SwitchMasks(painter, mask, -1);
}

/// An outer mask always has the lower index, so the higher of the two is never the one they share.
void DisplayList::SwitchMasks(Painter& painter, int from, int to) const {
    if (from > to) {
        IsPlainClip(*masks[from].mask) ? painter.PopClip() : painter.PopMask();
        SwitchMasks(painter, masks[from].outer, to);
    } else if (to > from) {
        const auto& [mask, rect, transform, outer] = masks[to];
        SwitchMasks(painter, from, outer);
        IsPlainClip(*mask) ? painter.PushClip(rect, transform)
                           : painter.PushMask(mask->sprite, rect, transform, mask->cutOut);
    }
}

bool DisplayList::MasksAdmit(int mask, Vec2 point) const {
    for (; mask >= 0; mask = masks[mask].outer) {
        if (Covers(masks[mask].rect, masks[mask].transform, point) == masks[mask].mask->cutOut) return false;
    }
    return true;
}

const DisplayList::Entry* DisplayList::HitTest(Vec2 point) const {
    if (!Rect{{}, Screen::Size()}.Contains(point)) return nullptr;
    // The last drawn is on top.
    for (auto last = entries.rbegin(); last != entries.rend(); ++last) {
        const Entry& entry = *last;
        if (entry.graphic || !entry.context.receivesInput) continue;
        const Rect rect = entry.node->LocalRect();
        const Vec2 margin{entry.hitMargin, entry.hitMargin};
        if (Covers({rect.min - margin, rect.max + margin}, entry.context.transform, point) &&
            MasksAdmit(entry.context.mask, point)) {
            return &entry;
        }
    }
    return nullptr;
}

Rect DisplayList::VisibleRect(const Entry& entry) const {
    Rect rect = entry.context.transform.Bounds(entry.node->LocalRect()).Intersection({{}, Screen::Size()});
    for (int mask = entry.context.mask; mask >= 0; mask = masks[mask].outer) {
        if (!masks[mask].mask->cutOut) rect = rect.Intersection(masks[mask].transform.Bounds(masks[mask].rect));
    }
    return rect;
}

void DisplayList::Pin(const Node& node, const Affine& transform) {
    for (Entry& entry : entries) {
        if (entry.node == &node) entry.context.transform = transform;
    }
}

}  // namespace bf
