/*
 * Records which hooks components run, in which order, as scenes are built, stepped, destroyed and
 * replaced. A component writes a line for each of its hooks into one shared list, and the tests
 * take that list and compare it whole. The last test is about node geometry and needs no frames.
 */
#include <gmock/gmock.h>

#include "engine/Frames.h"
#include "engine/tween/Tween.h"
#include "support/log/Log.h"

namespace bf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::vector<std::string> story;
// Empties the list as it is read, so each check covers only what happened since the last one. What
// a test leaves untaken stays for the next reader.
std::vector<std::string> Told() { return std::exchange(story, {}); }

struct Witness : Component {
    // Run after the hook has been written down, so a hook that throws or changes the scene still
    // appears in the story.
    Action onCreate, onFrame;

    void Tell(const std::string& hook) { story.push_back(GetNode().name + " " + hook); }
    void OnCreate() override {
        Tell("create");
        if (onCreate) onCreate();
    }
    void OnEnable() override { Tell("enable"); }
    void OnStart() override { Tell("start"); }
    void OnFrame() override {
        Tell("frame");
        if (onFrame) onFrame();
    }
    void OnLateFrame() override { Tell("late"); }
    void OnDisable() override { Tell("disable"); }
    void OnDestroy() override { Tell("destroy"); }
};

Witness& AddWitness(Node& parent, std::string name) { return parent.AddChild(std::move(name)).Add<Witness>(); }

// Inside Build the hooks wait until the whole tree stands. Outside it, as in the next test, a
// component is created as soon as it is added.
TEST(Lifecycle, ABuildCreatesWhatWasActiveChildrenFirstAndTheRestWhenShown) {
    Ref<Witness> hidden;
    scene::Build([&] {
        auto& parent = AddWitness(scene::Root(), "parent");
        auto& first = AddWitness(parent.GetNode(), "first");
        auto& second = AddWitness(parent.GetNode(), "second");
        hidden = AddWitness(parent.GetNode(), "hidden");
        hidden->SetActive(false);
        // Switches off a sibling that is still waiting its turn. It was active when the build
        // ended, so it is created all the same but not enabled.
        first.onCreate = [&second] { second.SetActive(false); };
        // Has to be asked inside the build, as the hooks run once it returns.
        EXPECT_THAT(Told(), IsEmpty());
    });
    EXPECT_THAT(Told(), ElementsAre("first create", "first enable", "second create", "parent create", "parent enable"));

    // One frame runs in passes over the active components: all starts, then all frames, then all
    // late frames.
    RunFrames();
    EXPECT_THAT(Told(),
                ElementsAre("first start", "parent start", "first frame", "parent frame", "first late", "parent late"));

    hidden->SetActive(true);
    EXPECT_THAT(Told(), ElementsAre("hidden create", "hidden enable"));
}

TEST(Lifecycle, ADestroyedObjectLastsTheFrameAndThenNothingOfItRuns) {
    Ref<Witness> doomed = AddWitness(scene::Root(), "doomed");
    Event<> event;
    int calls = 0;
    // Both calls belong to the doomed component and must die with it: the event fires after its
    // end, and the delay falls due within the second that runs.
    event.Add(doomed, [&] { ++calls; });
    tween::Delay(doomed, 0.5f, [&] { ++calls; });

    doomed->GetNode().Destroy();
    // Destroy only marks the node. The reference holds until the frame ends, after start, frame
    // and late frame have still run.
    EXPECT_TRUE(doomed);
    RunFrames(1);
    event();

    EXPECT_THAT(Told(), ElementsAre("doomed create", "doomed enable", "doomed start", "doomed frame", "doomed late",
                                    "doomed disable", "doomed destroy"));
    EXPECT_EQ(calls, 0);
    AddWitness(scene::Root(), "newcomer in the same slot");
    // The reference must not take the newcomer for the old component, even if it reuses the same
    // place in memory. Using it throws instead.
    EXPECT_FALSE(doomed);
    EXPECT_THROW(doomed->SetActive(true), std::logic_error);
}

TEST(Lifecycle, AnExceptionEndsOneHookAndIsLoggedWithThePath) {
    // Added first, so that the next witness shows whether the rest of the frame goes on after the
    // throw.
    AddWitness(scene::Root().AddChild("screen"), "faulty").onFrame = [] { throw std::runtime_error("boom"); };
    AddWitness(scene::Root(), "next");
    RunFrames();
    EXPECT_THAT(Told(), testing::Contains("next frame"));
    EXPECT_THAT(log::TakeErrors(), ElementsAre(HasSubstr("screen/faulty (Witness): boom")));
}

TEST(Lifecycle, ASceneLoadSparesOnlyWhatIsKept) {
    Ref<Node> kept, lost;
    scene::LoadNow("first", [&](Node& root) {
        kept = root.AddChild("kept");
        lost = root.AddChild("lost");
        scene::Keep(*kept);
    });
    int unloads = 0;
    // Bound to the kept node, so the listener survives the load that it counts. It is added after
    // the first load and hears only the second.
    scene::OnUnloaded().Add(kept, [&] { ++unloads; });
    scene::Load("second", [](Node&) {});
    // Unlike LoadNow, Load waits for a frame to replace the scene.
    RunFrames();
    EXPECT_EQ(scene::Name(), "second");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(lost);
    EXPECT_EQ(unloads, 1);
}

TEST(Node, AnchorsFollowTheParentAndPositionsConvertThroughMirroring) {
    Node& frame = scene::Root().AddChild();
    Node& bar = frame.AddChild();
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    bar.SetSizeDelta({-20, 30});
    frame.SetSize({200, 100});
    // The anchors span the frame's top edge, so the width is 200 - 20 = 180 and the height 0 + 30.
    // The pivot at the bar's top puts it at y 50, reaching down to 20.
    EXPECT_EQ(bar.WorldRect(), (Rect{{-90, 20}, {90, 50}}));

    frame.SetScale({-2, 2});
    bar.SetPosition({10, 10});
    // World (10, 10) divided by the scale (-2, 2) is (-5, 5), with the mirrored axis changing
    // sign.
    EXPECT_EQ(bar.LocalPosition(), (Vec2{-5, 5}));
}

}  // namespace
}  // namespace bf
