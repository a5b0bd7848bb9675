/*
 * Drives a skeleton by hand through three small clips and checks what it raises and where its
 * track stands. The fixture writes events and clip ends into one list, so their order relative to
 * each other is tested too. Each HeardIn call advances the track and hands over what that step
 * alone raised.
 */
#include "engine/skeleton/Skeleton.h"

#include <gmock/gmock.h>

namespace bf {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SkeletonTest : public testing::Test {
protected:
    SkeletonTest() {
        data.skins = {{"A", {}}, {"B", {}}};
        data.clips = {{"idle", 2, {}, {}, {}},
                      {"strike", 1, {{0.5f, "attack"}}, {}, {}},
                      {"spin", 1, {{0, "whoosh"}, {0.75f, "attack"}}, {}, {}}};
        skeleton.SetData(&data);
        skeleton.OnEvent.Add(Owner::Process(), [this](const std::string& name) { heard.push_back(name); });
        skeleton.OnComplete.Add(Owner::Process(), [this](const std::string& clip) { heard.push_back(clip + " ends"); });
    }

    std::vector<std::string> HeardIn(float seconds) {
        skeleton.Advance(seconds);
        // The exchange empties the list, so nothing heard in one step is counted again in the
        // next.
        return std::exchange(heard, {});
    }

    // Declared before the skeleton, which is given its address, so that it is destroyed after it.
    SkeletonData data;
    Skeleton skeleton;
    std::vector<std::string> heard;
};

TEST_F(SkeletonTest, AClipPlayedOnceRaisesItsEventOnceAndRestsAtItsEnd) {
    skeleton.Play("strike");
    EXPECT_THAT(HeardIn(0.25f), IsEmpty());
    EXPECT_THAT(HeardIn(0.25f), ElementsAre("attack"));
    EXPECT_THAT(HeardIn(5), ElementsAre("strike ends"));
    EXPECT_THAT(HeardIn(5), IsEmpty());
    EXPECT_TRUE(skeleton.IsFinished());
    EXPECT_EQ(skeleton.ClipTime(), 1);
}

TEST_F(SkeletonTest, ALongFrameLosesNoEventOfALoop) {
    skeleton.Play("spin", true);
    // 2.25 seconds of a one-second loop are two full rounds and a quarter: the third round has
    // raised its event at 0 but not the one at 0.75.
    EXPECT_THAT(HeardIn(2.25f),
                ElementsAre("whoosh", "attack", "spin ends", "whoosh", "attack", "spin ends", "whoosh"));
    EXPECT_EQ(skeleton.ClipTime(), 0.25f);
}

TEST_F(SkeletonTest, QueuedClipsTakeOverWithTheRestOfTheFrame) {
    skeleton.Play("idle", true);
    skeleton.Advance(2.5f);
    heard.clear();
    skeleton.Queue("strike");
    skeleton.Queue("spin", true, 0.75f);
    EXPECT_THAT(HeardIn(1.25f), IsEmpty());
    // Idle, 2 long, stood at 0.5 when strike was queued and at 1.75 after the first step. Of this
    // step 0.25 ends idle, 0.75 plays strike past its event at 0.5, and 0.25 is left for spin.
    // Strike is cut before its end, so no "strike ends" is heard.
    EXPECT_THAT(HeardIn(1.25f), ElementsAre("idle ends", "attack", "whoosh"));
    EXPECT_EQ(skeleton.CurrentClip(), "spin");
    EXPECT_EQ(skeleton.TrackTime(), 0.25f);
}

TEST_F(SkeletonTest, SpeedsMultiplyAndZeroHolds) {
    skeleton.timeScale = 2;
    skeleton.Play("strike", false, 2);
    // Both speeds apply: 0.125 * 2 * 2 = 0.5, just the time of the event.
    EXPECT_THAT(HeardIn(0.125f), ElementsAre("attack"));
    skeleton.timeScale = 0;
    EXPECT_THAT(HeardIn(9), IsEmpty());
}

TEST_F(SkeletonTest, AJumpSkipsOnlyTheEventsBeforeIt) {
    skeleton.Play("spin");
    skeleton.SetTrackTime(0.7f);
    EXPECT_THAT(HeardIn(0.1f), ElementsAre("attack"));
}

TEST_F(SkeletonTest, AHandlerThatChangesTheTrackSilencesTheOldClip) {
    skeleton.OnEvent.Add(Owner::Process(), [this] { skeleton.Play("idle", true); });
    skeleton.Play("spin", true);
    // The fixture's own handler was added first and records "whoosh". What remains of the 3
    // seconds neither raises the old clip's "attack" nor carries idle, which is 2 long, to an end.
    EXPECT_THAT(HeardIn(3), ElementsAre("whoosh"));
    EXPECT_EQ(skeleton.CurrentClip(), "idle");
}

TEST_F(SkeletonTest, UnknownNamesAndSkinChangesLeaveTheTrackAlone) {
    skeleton.Play("strike");
    EXPECT_FALSE(skeleton.Play("dance"));
    EXPECT_FALSE(skeleton.Queue("dance"));
    EXPECT_EQ(skeleton.Duration("dance"), 0);
    skeleton.SetSkin("B");
    skeleton.SetSkin("Z");
    EXPECT_THAT(HeardIn(3), ElementsAre("attack", "strike ends"));

    skeleton.SetData(SkeletonData::Find("nobody"));
    EXPECT_FALSE(skeleton.Play("strike"));
    EXPECT_FALSE(skeleton.Queue("strike"));
    EXPECT_THAT(HeardIn(1), IsEmpty());
}

}  // namespace
}  // namespace bf
