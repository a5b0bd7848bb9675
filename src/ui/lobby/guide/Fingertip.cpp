#include "ui/lobby/guide/Fingertip.h"

#include <algorithm>
#include <optional>
#include <span>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace bf {
namespace {

constexpr float kOnEdge = 0.1f;     // world units inside the edge, so that the finger is seen to touch it
constexpr float kOnScreen = 0.01f;  // world units inside the screen's edge, against rounding

bool Encloses(const Rect& outer, const Rect& inner) { return outer.Intersection(inner) == inner; }

/// A hand that would stick out of the screen slides along its target away from the edge, as far as its fingertip
/// stays on the target.
HandPlace SlidOnScreen(HandPlace place, const Rect& reach, const Rect& screen, const Rect& whole) {
    const Rect cover = Covered(reach, place);
    const auto push = [](float low, float high, float lowest, float highest) {
        if (low < lowest) return lowest - low + kOnScreen;
        if (high > highest) return highest - high - kOnScreen;
        return 0.f;
    };
    const auto within = [](float value, float low, float high) {
        return low + kOnEdge > high - kOnEdge ? (low + high) / 2 : std::clamp(value, low + kOnEdge, high - kOnEdge);
    };
    place.tip.x =
        within(place.tip.x + push(cover.min.x, cover.max.x, screen.min.x, screen.max.x), whole.min.x, whole.max.x);
    place.tip.y =
        within(place.tip.y + push(cover.min.y, cover.max.y, screen.min.y, screen.max.y), whole.min.y, whole.max.y);
    return place;
}

bool HidesAny(const std::vector<Rect>& texts, const Rect& cover) {
    return std::ranges::any_of(texts, [&](const Rect& text) { return text.Overlaps(cover); });
}

/// What the target stands on: the nearest node above it that draws a picture of its own, such as the card of the chest
/// whose key it is.
const Node* Backing(const Node& target) {
    for (const Node* above = target.Parent(); above; above = above->Parent()) {
        if (above->Get<Image>()) return above;
    }
    return nullptr;
}

/// A layer whose backdrop takes every tap, a popup's dimming or a page's own background, shuts off the layers drawn
/// beneath it: a control dimmed beneath a popup is not beside what the popup shows.
bool ShutsOff(const Canvas& layer, const Node& control) {
    const Ref<Canvas> its = control.GetInParents<Canvas>();
    if (!its || its->sortingOrder >= layer.sortingOrder) return false;
    return std::ranges::any_of(layer.GetNode().Children(), [](const Ref<Node>& child) {
        const Ref<Image> backdrop = child->Get<Image>();
        return backdrop && backdrop->blocksInput && backdrop->bleed && child->IsActiveInHierarchy();
    });
}

/// The words of the target's layer, a popup's or the tab bar's, not those of the screens that a popup covers; and the
/// captions of the controls beside it in the same window, such as the Deck's above the tab bar, for which a hand that
/// hides them could be taken to point, but not those that a popup dims.
void AddTextsOfItsScreen(const Node& target, std::vector<Rect>& texts) {
    const Ref<Canvas> layer = target.GetInParents<Canvas>();
    if (!layer) return;
    AddTexts(layer->GetNode(), texts);
    Ref<Canvas> window = layer;
    while (window->GetNode().Parent()) {
        const Ref<Canvas> above = window->GetNode().Parent()->GetInParents<Canvas>();
        if (!above) break;
        window = above;
    }
    if (window == layer) return;
    for (const auto& control : window->GetNode().GetAllInChildren<Button>()) {
        const Node& node = control->GetNode();
        if (!node.IsWithin(layer->GetNode()) && !ShutsOff(*layer, node)) AddTexts(node, texts);
    }
}

int CountHidden(const std::vector<Rect>& texts, const Rect& cover) {
    return static_cast<int>(std::ranges::count_if(texts, [&](const Rect& text) { return text.Overlaps(cover); }));
}

}  // namespace

void AddTexts(const Node& node, std::vector<Rect>& texts) {
    for (const auto& label : node.GetAllInChildren<Label>()) {
        if (!label->Text().empty()) texts.push_back(label->GetNode().WorldRect());
    }
}

Rect Covered(const Rect& reach, const HandPlace& place) {
    Vec2 a = reach.min * place.turn, b = reach.max * place.turn;
    if (place.degrees != 0) a = {-a.y, a.x}, b = {-b.y, b.x};
    return {place.tip + Vec2{std::min(a.x, b.x), std::min(a.y, b.y)},
            place.tip + Vec2{std::max(a.x, b.x), std::max(a.y, b.y)}};
}

HandPlace PlaceHand(const Node& target, const Rect& reach, Vec2 preferred, const Rect& screen,
                    const std::vector<Rect>& alsoClear, bool mayLieSideways) {
    std::vector<Rect> own;
    AddTexts(target, own);
    std::vector<Rect> around = alsoClear;
    AddTextsOfItsScreen(target, around);
    // The words of what the target stands on are those of what the hand points at too.
    std::vector<Rect> cell;
    if (const Node* backing = Backing(target)) AddTexts(*backing, cell);
    const Rect whole = target.WorldRect();
    const Vec2 turns[] = {preferred, {preferred.x, -preferred.y}, {-preferred.x, preferred.y}, -preferred};
    // The edge from which a hand that hangs downward from its fingertip hangs outward is the bottom one.
    const auto edge = [&](Vec2 turn) {
        const bool hangsDown = (reach.min.y + reach.max.y) * turn.y < 0;
        return Vec2{whole.Center().x, hangsDown ? whole.min.y + kOnEdge : whole.max.y - kOnEdge};
    };
    // Where the hand hangs from the middle of that edge over a neighbour, such as the next reward of a column, it may
    // hang from one of the edge's ends beside it instead.
    const auto corner = [&](Vec2 turn, float side) {
        return Vec2{side < 0 ? whole.min.x + kOnEdge : whole.max.x - kOnEdge, edge(turn).y};
    };
    std::vector<HandPlace> places;
    for (const Vec2 turn : turns) places.push_back({whole.Center(), turn});
    for (const Vec2 turn : turns) places.push_back({edge(turn), turn});
    for (const Vec2 turn : turns) {
        for (const float side : {-1.f, 1.f}) places.push_back({corner(turn, side), turn});
    }
    // Sideways, the hand points at the target's middle from beside it or, as upright, from just inside the edge from
    // which it lies outward, at its middle or at one of its ends: beside a card in a grid whose words stand at the
    // cards' tops and feet, or above the caption of a small icon.
    for (const Vec2 turn : turns) {
        if (mayLieSideways) places.push_back({whole.Center(), turn, 90});
    }
    for (const Vec2 turn : mayLieSideways ? std::span<const Vec2>(turns) : std::span<const Vec2>()) {
        const bool liesRight = Covered(reach, {{}, turn, 90}).Center().x > 0;
        const float x = liesRight ? whole.max.x - kOnEdge : whole.min.x + kOnEdge;
        for (const float y : {whole.Center().y, whole.max.y - kOnEdge, whole.min.y + kOnEdge}) {
            places.push_back({{x, y}, turn, 90});
        }
    }
    // Of the places that hide none of the target's texts, the first that hides the fewest of what it stands on's, and
    // then of the others; an upright hand before a sideways one that hides as many.
    for (const bool fits : {true, false}) {
        std::optional<HandPlace> best;
        std::pair<int, int> fewest;
        for (const HandPlace& unslid : places) {
            const HandPlace place = SlidOnScreen(unslid, reach, screen, whole);
            const Rect cover = Covered(reach, place);
            if (HidesAny(own, cover) || (fits && !Encloses(screen, cover))) continue;
            const std::pair hidden{CountHidden(cell, cover), CountHidden(around, cover)};
            if (hidden == std::pair{0, 0}) return place;
            if (!best || hidden < fewest) best = place, fewest = hidden;
        }
        if (best) return *best;
    }
    return {whole.Center(), preferred};
}

}  // namespace bf
