/*
 * Turns the display list built for input into a flat list of what is on the screen, and looks up
 * one item of it by path. Entries with a graphic are described as texts and the others as
 * controls, both from one `DisplayList`, so that rectangles and hit tests agree. `Find` makes a
 * new list on each call, and numbers repeated paths by their place in it, so a numbered path holds
 * only while that order stays the same.
 */
#include <ranges>
#include <unordered_map>

#include "engine/ui/Button.h"
#include "engine/ui/DisplayList.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiSystem.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

using Entry = DisplayList::Entry;

/// Where a control is tried, as fractions of its rectangle: a backdrop is free only near its edges.
constexpr Vec2 kTapSpots[] = {{0.5f, 0.5f},  {0.5f, 0.2f},  {0.5f, 0.8f},  {0.2f, 0.5f}, {0.8f, 0.5f},
                              {0.5f, 0.03f}, {0.5f, 0.97f}, {0.02f, 0.5f}, {0.98f, 0.5f}};
// Compared with the label's own alpha times the inherited one: 0.05 under 0.1 gives 0.005, and the
// text is left out.
constexpr float kFaintest = 0.01f;

// The root adds nothing and an unnamed node adds no slash: root, "Menu", "", "Play" gives
// "Menu/Play".
std::string NamedPath(const Node& node) {
    if (!node.Parent()) return {};
    const std::string above = NamedPath(*node.Parent());
    return above.empty() || node.name.empty() ? above + node.name : above + "/" + node.name;
}

std::string PlainText(const Label& label) {
    return label.Format().rich ? TextLayout::PlainText(label.Text()) : label.Text();
}

// A button or a field has its own `interactable` flag to ask; another pointer handler answers by
// being there.
bool Answers(const Entry& target) {
    if (!target.context.interactable) return false;
    if (auto button = target.node->Get<Button>()) return button->IsEnabled() && button->interactable;
    if (auto field = target.node->Get<TextInput>()) return field->interactable;
    return static_cast<bool>(target.node->Get<PointerHandler>());
}

UiItem ItemFor(const DisplayList& shown, const Entry& entry) {
    UiItem item;
    item.node = entry.node;
    item.rect = shown.VisibleRect(entry);
    item.bounds = entry.context.transform.Bounds(entry.node->LocalRect());
    item.tapPoint = item.rect.Center();
    return item;
}

// A control that does not answer is still listed, untappable and with its tap point at the middle.
std::optional<UiItem> DescribeControl(const DisplayList& shown, const Entry& entry) {
    UiItem item = ItemFor(shown, entry);
    if (item.rect.IsEmpty() || !entry.node->Get<PointerHandler>()) return {};
    item.isControl = true;
    if (auto label = entry.node->GetInChildren<Label>()) item.text = PlainText(*label);
    item.answers = Answers(entry) && entry.context.receivesInput;
    if (!item.answers) return item;
    for (Vec2 spot : kTapSpots) {
        const Vec2 point = item.rect.min + item.rect.Size() * spot;
        // Hits are compared by address, so `entry` must be the list's own element, not a copy.
        if (shown.HitTest(point) != &entry || UiSystem::WouldIgnorePress(point, entry.node)) continue;
        item.tappable = true;
        item.tapPoint = point;
        break;
    }
    return item;
}

// Only the middle of the visible part is tried, and the text is tappable when a button that holds
// it is hit there.
std::optional<UiItem> DescribeText(const DisplayList& shown, const Entry& entry) {
    const auto* label = dynamic_cast<const Label*>(entry.graphic);
    if (!label || label->Text().empty() || label->color.a * entry.context.alpha < kFaintest) return {};
    UiItem item = ItemFor(shown, entry);
    if (item.rect.IsEmpty()) return {};
    item.text = PlainText(*label);
    item.overflow = label->Lines().Overflows();
    item.letterSize = label->Lines().FontSize() * entry.context.transform.yAxis.Length();
    const Entry* hit = shown.HitTest(item.tapPoint);
    item.tappable = hit && entry.node->IsWithin(*hit->node) && hit->node->Get<Button>() && Answers(*hit) &&
                    !UiSystem::WouldIgnorePress(item.tapPoint, hit->node);
    return item;
}

std::string_view WithoutNumber(std::string_view path) { return path.substr(0, path.rfind('#')); }

// The last names must be equal and the earlier ones occur in order, with gaps allowed: "Shop/Buy"
// fits "Menu/Shop/Row/Buy".
bool IsAbbreviation(std::string_view shortened, std::string_view path) {
    const auto wanted = Split(shortened, '/'), names = Split(path, '/');
    size_t found = 0;
    for (std::string_view name : std::span(names).first(names.size() - 1)) {
        if (found + 1 < wanted.size() && name == wanted[found]) ++found;
    }
    return found + 1 == wanted.size() && wanted.back() == names.back();
}

}  // namespace

std::vector<UiItem> UiSystem::List() {
    const DisplayList shown(DisplayList::Purpose::Input);
    std::vector<UiItem> items;
    std::unordered_map<std::string, int> uses;
    for (const Entry& entry : shown.Entries()) {
        auto item = entry.graphic ? DescribeText(shown, entry) : DescribeControl(shown, entry);
        if (!item) continue;
        item->path = NamedPath(*entry.node);
        // Counted under the bare path, whose first use stays unnumbered; the second gets "#2".
        if (const int use = ++uses[item->path]; use > 1) item->path += "#" + std::to_string(use);
        items.push_back(std::move(*item));
    }
    return items;
}

std::optional<UiItem> UiSystem::Find(std::string_view path) {
    std::vector<UiItem> items = List();
    if (auto exact = std::ranges::find(items, path, &UiItem::path); exact != items.end()) return *exact;

    const std::string_view names = WithoutNumber(path);
    std::erase_if(items, [&](const UiItem& item) { return !IsAbbreviation(names, WithoutNumber(item.path)); });
    if (names.size() < path.size()) {
        // Counts from 1 among all the matches, whatever their parents; what does not parse becomes
        // 0 and finds nothing.
        const size_t number = ParseNumber<size_t>(path.substr(names.size() + 1)).value_or(0);
        return number >= 1 && number <= items.size() ? std::optional(items[number - 1]) : std::nullopt;
    }
    // A tappable control scores 3, a tappable text 2, an untappable control 1; the first listed
    // wins a tie.
    auto best =
        std::ranges::max_element(items, {}, [](const UiItem& item) { return 2 * item.tappable + item.isControl; });
    return best == items.end() ? std::nullopt : std::optional(*best);
}

}  // namespace bf
