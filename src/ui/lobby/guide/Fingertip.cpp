#include "ui/lobby/guide/Fingertip.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Label.h"

namespace bf {
namespace {

constexpr float kOnEdge = 0.1f;  // world units inside the edge, so that the finger is seen to touch it

bool Encloses(const Rect& outer, const Rect& inner) { return outer.Intersection(inner) == inner; }

}  // namespace

Rect Covered(const Rect& reach, const HandPlace& place) {
    const Vec2 a = place.tip + Vec2{reach.min.x * place.turn.x, reach.min.y * place.turn.y};
    const Vec2 b = place.tip + Vec2{reach.max.x * place.turn.x, reach.max.y * place.turn.y};
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

HandPlace PlaceHand(const Node& target, const Rect& reach, Vec2 preferred, const Rect& screen) {
    std::vector<Rect> texts;
    for (const auto& label : target.GetAllInChildren<Label>()) {
        if (!label->Text().empty()) texts.push_back(label->GetNode().WorldRect());
    }
    const Rect whole = target.WorldRect();
    const Vec2 turns[] = {preferred, {preferred.x, -preferred.y}, {-preferred.x, preferred.y}, -preferred};
    // The edge from which a hand that hangs downward from its fingertip hangs outward is the bottom one.
    const auto edge = [&](Vec2 turn) {
        const bool hangsDown = (reach.min.y + reach.max.y) * turn.y < 0;
        return Vec2{whole.Center().x, hangsDown ? whole.min.y + kOnEdge : whole.max.y - kOnEdge};
    };
    const auto hidesText = [&](const Rect& cover) {
        return std::ranges::any_of(texts, [&](const Rect& text) { return text.Overlaps(cover); });
    };
    for (const bool mustFit : {true, false}) {
        for (const bool onEdge : {false, true}) {
            for (const Vec2 turn : turns) {
                const HandPlace place{onEdge ? edge(turn) : whole.Center(), turn};
                const Rect cover = Covered(reach, place);
                if (!hidesText(cover) && (!mustFit || Encloses(screen, cover))) return place;
            }
        }
    }
    return {whole.Center(), preferred};
}

}  // namespace bf
