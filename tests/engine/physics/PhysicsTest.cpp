/*
 * Places colliders straight under the scene's root and checks how bodies push apart, what the
 * queries return and when triggers fire. Queries are asked at once after placing, while pushes and
 * trigger events need frames to run.
 */
#include "engine/physics/Physics.h"

#include <gmock/gmock.h>

#include "engine/Frames.h"

namespace bf {
namespace {

using testing::ElementsAre;

Collider& Place(Shape shape, Vec2 position, int layer = 0) {
    Node& node = scene::Root().AddChild();
    node.layer = layer;
    auto& collider = node.Add<Collider>(shape);
    node.SetPosition(position);
    return collider;
}

// The centres are 0.2 apart and the radii add up to 1, so the bodies overlap by 0.8. With masses 1
// and 7 the light one gives way by 7/8 of that, 0.7, and the heavy one by 0.1.
TEST(Physics, BodiesPartByMass) {
    auto& light = Place(Shape::Circle(0.5f), {-0.1f, 0});
    auto& heavy = Place(Shape::Circle(0.5f), {0.1f, 0});
    light.isKinematic = heavy.isKinematic = false;
    heavy.mass = 7;
    RunFrames(1);
    EXPECT_NEAR(light.WorldCenter().x, -0.8f, 0.02);
    EXPECT_NEAR(heavy.WorldCenter().x, 0.2f, 0.02);
}

TEST(Physics, QueriesSelectByLayerInAStableOrder) {
    Ref<Collider> far = Place(Shape::Box({1, 1}), {3, 0}, 1);
    Ref<Collider> near = Place(Shape::Capsule({0.5f, 2}), {1, 0}, 1);
    Place(Shape::Circle(0.5f), {2, 0}, 2);
    // Switching a collider off and on must not move it behind the one placed later.
    far->SetEnabled(false);
    far->SetEnabled(true);

    EXPECT_THAT(physics::OverlapCircle({}, 2.6f, physics::LayerMask(1)), ElementsAre(far, near));
    // Turned by 90 degrees the box is 0.1 wide and reaches from y 0.5 to 3.5, meeting the
    // capsule's top at 1. Unturned it would pass above it.
    EXPECT_THAT(physics::OverlapBox({1, 2}, {3, 0.1f}, 90), ElementsAre(near));
    const auto hits = physics::Linecast({}, {5, 0}, physics::LayerMask(1));
    ASSERT_EQ(hits.size(), 2u);
    // A linecast sorts by distance instead, so the nearer collider leads. The box's face is at 3 -
    // 0.5 = 2.5.
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_NEAR(hits[1].distance, 2.5f, 0.02);
}

TEST(Physics, ATriggerFiresOncePerStayAndAgainOnReEnabling) {
    auto& trigger = Place(Shape::Circle(1), {});
    auto& visitor = Place(Shape::Circle(0.2f), {5, 0});
    trigger.isTrigger = true;
    std::string story;
    trigger.OnTriggerEnter.Add(trigger, [&] { story += "+"; });
    trigger.OnTriggerExit.Add(trigger, [&] { story += "-"; });
    auto after = [&](const Action& change) {
        change();
        RunFrames(0.2f);
        // Taking the story empties it, so each line below sees only its own change. The 0.2
        // seconds span several frames, which shows that a stay is not reported again.
        return std::exchange(story, {});
    };

    EXPECT_EQ(after([&] { visitor.GetNode().SetPosition({0.5f, 0}); }), "+");
    EXPECT_EQ(after([&] { trigger.SetEnabled(false), trigger.SetEnabled(true); }), "-+");
    EXPECT_EQ(after([&] { visitor.SetActive(false), visitor.SetActive(true); }), "-+");
    EXPECT_EQ(after([&] { visitor.GetNode().SetPosition({5, 0}); }), "-");
}

}  // namespace
}  // namespace bf
