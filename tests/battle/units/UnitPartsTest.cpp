#include <gtest/gtest.h>

#include "battle/units/unit/UnitHitBox.h"
#include "battle/units/unit/UnitScanArea.h"
#include "battle/units/unit/UnitSpine.h"
#include "engine/Frames.h"

namespace bf {
namespace {

// A hit box's edges lie half its width either side of its offset, all stretched and turned by the unit's own scale: a
// unit facing left has its right edge on its left.
TEST(UnitHitBox, ItsEdgesFollowTheOffsetAndTheUnitsScale) {
    const struct {
        float x, scale, left, right;
    } cases[] = {{3, 2, 2.4f, 4.4f}, {3, 1, 2.7f, 3.7f}, {3, -2, 3.6f, 1.6f}, {-1, 1, -1.3f, -0.3f}};
    for (const auto& row : cases) {
        Node& node = scene::Root().AddChild();
        node.Add<Collider>(Shape::Box({1, 0.6f}), Vec2{0.2f, 0.1f});
        auto& box = node.Add<UnitHitBox>();
        node.SetPosition({row.x, 5});
        node.SetScale({row.scale, 1});
        EXPECT_NEAR(box.Left().x, row.left, 1e-5) << row.x << " scaled " << row.scale;
        EXPECT_NEAR(box.Right().x, row.right, 1e-5) << row.x << " scaled " << row.scale;
        EXPECT_EQ(box.Left().y, 5);
        EXPECT_EQ(box.Right().y, 5);
    }
}

/// Scans, and once it has acted sets its timer back, as the scanners of units do.
class CountingScan : public UnitScanArea {
public:
    int scans = 0;
    bool resets = true;

private:
    void ProcessUnitInArea() override {
        ++scans;
        if (resets) tickTimer = 0;
    }
};

// An area scans on the first frame after it is set up, then once its interval has passed again; one whose scan does
// not set the timer back scans on every frame.
TEST(UnitScanArea, ScansAtOnceThenEveryIntervalOnceItsTimerIsSetBack) {
    auto& area = scene::Root().AddChild().Add<CountingScan>();
    area.SetScanArea(0.5f, 2, {4, 1});
    EXPECT_EQ(area.GetNode().Position(), (Vec2{4, 1}));
    RunFrames();
    EXPECT_EQ(area.scans, 1);
    RunFrames(0.45f);
    EXPECT_EQ(area.scans, 1);
    RunFrames(0.1f);
    EXPECT_EQ(area.scans, 2);

    area.resets = false;
    RunFrames(0.55f);
    const int scans = area.scans;
    RunFrames(0.1f);
    EXPECT_EQ(area.scans, scans + 6);
}

// A clip that the skeleton lacks, played or queued, leaves the one that plays; without a skeleton nothing plays.
TEST(UnitSpine, AClipTheSkeletonLacksChangesNothing) {
    auto& view = scene::Root().AddChild().Add<SkeletonRenderer>();
    auto& unit = view.GetNode().Add<UnitSpine>();
    unit.PlayAnimationImmediately("idle", true);
    unit.AddAnimation("idle", true, 0);
    EXPECT_FALSE(view.IsPlaying("idle"));

    unit.skeletonDataAssetDict = {{5, SkeletonData::Get("unit_5")}};
    unit.SetSpine(5);
    EXPECT_TRUE(view.IsPlaying("idle"));
    unit.PlayAnimationImmediately("no_such_clip", false);
    unit.AddAnimation("no_such_clip", false, 0.1f);
    RunFrames(1);
    EXPECT_TRUE(view.IsPlaying("idle"));
}

}  // namespace
}  // namespace bf
