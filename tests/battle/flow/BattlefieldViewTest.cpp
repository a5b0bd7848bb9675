#include "battle/flow/BattleTest.h"
#include "battle/units/field/Battlefield.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace bf {
namespace {

/// Where the pictures of a fortress lie in the world, as far as they are shown.
Rect PictureOf(const Fortress& fortress) {
    Rect picture;
    bool first = true;
    for (const auto& art : fortress.GetNode().GetAllInChildren<SkeletonRenderer>()) {
        if (!art->Data()) continue;
        const Rect bounds = art->GetNode().WorldTransform().Bounds(art->Data()->Bounds());
        picture = first ? bounds
                        : Rect{{std::min(picture.min.x, bounds.min.x), std::min(picture.min.y, bounds.min.y)},
                               {std::max(picture.max.x, bounds.max.x), std::max(picture.max.y, bounds.max.y)}};
        first = false;
    }
    return picture;
}

bool Holds(const Rect& outer, const Rect& inner) { return outer.Contains(inner.min) && outer.Contains(inner.max); }

class BattlefieldView : public BattleTest {};

TEST_F(BattlefieldView, BothFortressesAndTheLaneStayWholeAtEveryShapeOfWindow) {
    StartAt({.chapter = 1, .stage = 8});
    StartBare(Normal(1, 5));
    Wait(6);  // past the opening zoom
    const Rect lane = Rect::Around(field::kLaneCenter, {2 * field::kBarricadeX, 2 * field::kLaneHalfHeight});
    for (const auto& [width, height] : kWindowShapes) {
        Screen::FitToWindow(width, height);
        Frames(2);
        const Rect seen = Camera::Main()->DrawnView();
        const std::string where = fmt::format("at {}x{}, seeing {:.2f}..{:.2f}", width, height, seen.min.x, seen.max.x);
        for (const Ref<Fortress> fortress : {Mode().myFortress, Mode().enemyFortress}) {
            const Rect picture = PictureOf(*fortress);
            EXPECT_TRUE(Holds(seen, picture))
                << where << ": " << fortress->GetNode().name << " spans " << picture.min.x << ".." << picture.max.x;
        }
        EXPECT_TRUE(Holds(seen, lane)) << where;
    }
}

}  // namespace
}  // namespace bf
