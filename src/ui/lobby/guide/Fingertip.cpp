#include "ui/lobby/guide/Fingertip.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Label.h"

namespace bf {

std::optional<Vec2> FingertipClearOfTexts(const Node& target, const Rect& reach) {
    constexpr float kOnEdge = 0.3f;  // world units inside the edge, so that the finger is seen to touch it
    std::vector<Rect> texts;
    for (const auto& label : target.GetAllInChildren<Label>()) {
        if (!label->Text().empty()) texts.push_back(label->GetNode().WorldRect());
    }
    const Rect whole = target.WorldRect();
    const bool hangsBelow = -reach.min.y > reach.max.y;
    const Vec2 edge{whole.Center().x, hangsBelow ? whole.min.y + kOnEdge : whole.max.y - kOnEdge};
    for (const Vec2 tip : {whole.Center(), edge}) {
        const Rect cover{tip + reach.min, tip + reach.max};
        if (std::ranges::none_of(texts, [&](const Rect& text) { return text.Overlaps(cover); })) return tip;
    }
    return {};
}

}  // namespace bf
