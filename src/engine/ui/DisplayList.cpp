#include "engine/ui/DisplayList.h"

#include <algorithm>
#include <cstring>
#include <ranges>
#include <typeinfo>
#include <variant>

#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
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
    Make();
}

const DisplayList& DisplayList::Drawn() {
    static DisplayList kept(Purpose::Drawing);
    UpdateLayouts();
    kept.Refresh();
    return kept;
}

namespace {

/// Takes out the items from `from` to `to` and hands back those after them.
template <class T>
std::vector<T> CutOut(std::vector<T>& list, size_t from, size_t to) {
    std::vector<T> after(list.begin() + static_cast<std::ptrdiff_t>(to), list.end());
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from), list.end());
    return after;
}

bool IsSorted(const std::vector<DisplayList::Entry>& entries) {
    return std::is_sorted(entries.begin(), entries.end(),
                          [](const auto& a, const auto& b) { return a.context.sortingOrder < b.context.sortingOrder; });
}

template <class T>
void Append(std::vector<T>& list, const std::vector<T>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

bool DisplayList::Root::operator==(const Root& other) const {
    if (canvas != other.canvas || placement.has_value() != other.placement.has_value()) return false;
    const auto &a = placement, &b = other.placement;
    return !a || (a->xAxis == b->xAxis && a->yAxis == b->yAxis && a->origin == b->origin);
}

/// The root canvases in the order they were made, and where each one's tree starts on the screen, none while it is
/// hidden or stands within another canvas.
std::vector<DisplayList::Root> DisplayList::ShownRoots() {
    const Affine toScreen = Affine::From(Screen::Size() / 2, 0, Vec2{1, 1} * Canvas::kUnitsPerWorldUnit);
    std::vector<Root> shown;
    for (const auto& root : Canvas::Roots()) {
        const Node& node = root->GetNode();
        const Node* parent = node.Parent();
        if (!node.IsActiveInHierarchy() || (parent && parent->GetInParents<Canvas>())) {
            shown.push_back({root, std::nullopt});
        } else {
            shown.push_back({root, parent ? toScreen * parent->WorldTransform() : toScreen});
        }
    }
    return shown;
}

void DisplayList::Make() {
    entries.clear();
    masks.clear();
    met.clear();
    looks.clear();
    roots = ShownRoots();
    for (const auto& [root, placement] : roots) {
        if (placement) Visit(root->GetNode(), {.transform = *placement});
    }
    // Most screens' canvases come in their order already, and a stable sort would copy them all for nothing.
    inWalkOrder = IsSorted(entries);
    if (!inWalkOrder) std::ranges::stable_sort(entries, {}, &Entry::SortingOrder);
    if (purpose == Purpose::Input) roots.clear();
}

/// Walks again below each node that has changed, or that has a canvas, group, button or mask that has, and makes the
/// whole list again only when the walk's order or the masks no longer fit what was kept.
void DisplayList::Refresh() {
    if (!inWalkOrder || ShownRoots() != roots) return Make();
    for (size_t at = 0; at < met.size();) {
        if (IsAsMet(met[at])) {
            ++at;
        } else if (WalkAgain(at)) {
            at = met[at].end;
        } else {
            return Make();
        }
    }
    if (!IsSorted(entries)) Make();
}

/// The nodes come in the order of the walk, each after its parent, whose revision a child's going changes: a node is
/// looked at only while its parent is as it was, and a component only while its node is.
bool DisplayList::IsAsMet(const Met& record) const {
    const Node* node = record.node.Get();
    if (!node || node->Revision() != record.revision) return false;
    for (size_t look = record.looks; look < record.ownLooksEnd; ++look) {
        const Look& kept = looks[look];
        if (!(std::visit([](const auto* component) { return Look::Of(*component); }, kept.component) == kept)) {
            return false;
        }
    }
    return true;
}

/// Replaces what the walk found below the node met at `at`; false when its masks would no longer fit.
bool DisplayList::WalkAgain(size_t at) {
    const Met old = met[at];
    Node* node = old.node.Get();
    if (!node) return false;
    auto metAfter = CutOut(met, at, old.end);
    auto entriesAfter = CutOut(entries, old.entries, old.entriesEnd);
    auto masksAfter = CutOut(masks, old.masks, old.masksEnd);
    auto looksAfter = CutOut(looks, old.looks, old.looksEnd);
    Visit(*node, old.context);
    if (masks.size() != old.masksEnd) return false;
    const auto moved = [](uint32_t& index, size_t now, uint32_t before) {
        index = static_cast<uint32_t>(index + now - before);
    };
    // The node's ancestors end further on or sooner.
    for (size_t above = 0; above < at; ++above) {
        Met& record = met[above];
        if (record.end <= at) continue;
        moved(record.end, met.size(), old.end);
        moved(record.entriesEnd, entries.size(), old.entriesEnd);
        moved(record.looksEnd, looks.size(), old.looksEnd);
    }
    // And what follows it starts further on or sooner.
    for (Met& record : metAfter) {
        moved(record.end, met.size(), old.end);
        moved(record.entries, entries.size(), old.entriesEnd);
        moved(record.entriesEnd, entries.size(), old.entriesEnd);
        moved(record.looks, looks.size(), old.looksEnd);
        moved(record.ownLooksEnd, looks.size(), old.looksEnd);
        moved(record.looksEnd, looks.size(), old.looksEnd);
    }
    Append(met, metAfter);
    Append(entries, entriesAfter);
    Append(masks, masksAfter);
    Append(looks, looksAfter);
    return true;
}

namespace {

float Flag(bool value) { return value ? 1.f : 0.f; }

}  // namespace

DisplayList::Look DisplayList::Look::Of(const Canvas& canvas) {
    return {&canvas, {static_cast<float>(canvas.sortingOrder), Flag(canvas.receivesInput)}};
}

DisplayList::Look DisplayList::Look::Of(const CanvasGroup& group) {
    return {&group, {group.alpha, group.grey, Flag(group.interactable), Flag(group.blocksInput)}};
}

DisplayList::Look DisplayList::Look::Of(const Mask& mask) { return {&mask, {Flag(mask.cutOut)}, mask.sprite}; }

DisplayList::Look DisplayList::Look::Of(const Button& button) {
    return {&button, {button.Squeeze(), Flag(button.greyWhenDisabled), Flag(button.interactable)}};
}

/// To the bit, so that a value that is not a number, unchanged, is as it was.
bool DisplayList::Look::operator==(const Look& other) const {
    return component == other.component && sprite == other.sprite &&
           std::memcmp(values.data(), other.values.data(), sizeof values) == 0;
}

void DisplayList::Visit(Node& node, Context context) {
    const bool kept = purpose == Purpose::Drawing;
    const size_t at = met.size();
    const auto count = [](const auto& list) { return static_cast<uint32_t>(list.size()); };
    if (kept) met.push_back({node, node.Revision(), context, 0, count(entries), 0, count(masks), 0, count(looks)});
    if (Enter(node, context)) {
        context.transform = context.transform * node.LocalTransform();
        AddEntries(node, context);
        if (kept) met[at].ownLooksEnd = count(looks);
        for (const auto& child : node.ChildNodes()) {
            if (child->IsActiveSelf()) Visit(*child, context);
        }
    } else if (kept) {
        met[at].ownLooksEnd = count(looks);
    }
    if (!kept) return;
    Met& record = met[at];
    record.end = count(met);
    record.entriesEnd = count(entries);
    record.masksEnd = count(masks);
    record.looksEnd = count(looks);
}

/// Applies the node's canvas and group. False when nothing of it is to be seen or hit.
bool DisplayList::Enter(const Node& node, Context& context) {
    for (const auto& component : node.Components()) {
        if (const auto* canvas = Exactly<Canvas>(*component)) {
            if (purpose == Purpose::Drawing) looks.push_back(Look::Of(*canvas));
            if (!canvas->IsEnabled()) return false;
            context.sortingOrder = canvas->sortingOrder;
            context.receivesInput &= canvas->receivesInput;
            context.mask = -1;
        } else if (const auto* group = Exactly<CanvasGroup>(*component); group && group->IsEnabled()) {
            if (purpose == Purpose::Drawing) looks.push_back(Look::Of(*group));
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
    const Image* backdrop = nullptr;
    const Mask* mask = nullptr;
    const Button* button = nullptr;
    for (const auto& component : node.Components()) {
        if (!component->IsEnabled() || Exactly<LayoutItem>(*component)) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            entries.push_back({&node, graphic, 0, context});
            if (graphic->blocksInput) hitMargin = hitMargin.value_or(0);
            if (const auto* image = Exactly<Image>(*component); image && image->bleed) backdrop = image;
        } else if (const auto* handler = dynamic_cast<PointerHandler*>(component.get())) {
            hitMargin = std::max(hitMargin.value_or(0), handler->hitMargin);
            if (!button) button = dynamic_cast<const Button*>(handler);
        } else if (!mask) {
            mask = Exactly<Mask>(*component);
        }
    }
    if (button && purpose == Purpose::Drawing) {
        looks.push_back(Look::Of(*button));
        context.transform = context.transform * ScaledAbout(node.LocalRect().Center(), button->Squeeze());
        for (Entry& entry : std::span(entries).subspan(first)) {
            entry.context.transform = context.transform;
            if (button->greyWhenDisabled && !button->interactable) entry.context.grey = 1;
        }
    }
    if (hitMargin && purpose == Purpose::Input) entries.push_back({&node, nullptr, *hitMargin, context, backdrop});
    if (mask) {
        if (purpose == Purpose::Drawing) looks.push_back(Look::Of(*mask));
        masks.push_back({mask, node.LocalRect(), context.transform, context.mask});
        context.mask = static_cast<int>(masks.size()) - 1;
    }
}

void DisplayList::Draw(Painter& painter) const {
    int mask = -1;
    for (const Entry& entry : entries) {
        Graphic* graphic = entry.graphic;
        const Context& context = entry.context;
        const Paint paint{.color = graphic->color.WithAlpha(graphic->color.a * context.alpha),
                          .black = graphic->black,
                          .grey = std::max(graphic->grey, context.grey),
                          .additive = graphic->additive};
        if (paint.color.a <= 0 || context.transform.Determinant() == 0) continue;
        SwitchMasks(painter, std::exchange(mask, context.mask), context.mask);
        if (graphic->overhang) painter.PushOuterClip(Screen::Window(), {}, {{}, Screen::Size()});
        Owner(graphic).Run(std::mem_fn(&Graphic::Draw), graphic, painter, context.transform, paint);
        if (graphic->overhang) painter.PopClip();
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
    const Rect screen{{}, Screen::Size()};
    // In a margin beside or above the screen, only a backdrop drawn on to it is there to be tapped.
    const bool isInMargin = !screen.Contains(point);
    if (isInMargin && !Screen::Window().Contains(point)) return nullptr;
    // The last drawn is on top.
    for (auto last = entries.rbegin(); last != entries.rend(); ++last) {
        const Entry& entry = *last;
        if (entry.graphic || !entry.context.receivesInput) continue;
        const Rect rect = entry.node->LocalRect();
        if (isInMargin) {
            if (entry.backdrop && entry.backdrop->BledArea(entry.context.transform.Bounds(rect)).Contains(point)) {
                return &entry;
            }
            continue;
        }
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
