#include <gtest/gtest.h>

#include "engine/Frames.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/effects/figures/SpineTransitionController.h"

namespace bf {
namespace {

TEST(SpineTransition, TurnsOneFigureIntoAnotherAndStartsOverWhenShownAgain) {
    Ref<SkeletonGraphic> first, second;
    Ref<Node> stage;
    scene::Build([&] {
        stage = scene::Root().AddChild();
        for (auto* figure : {&first, &second}) {
            *figure = stage->AddChild().Add<SkeletonGraphic>();
            (*figure)->SetData("unit_3");
        }
        auto& transition = stage->Add<SpineTransitionController>();
        transition.firstSpineGraphic = first;
        transition.secondSpineGraphic = second;
    });
    RunFrames(1.4);
    EXPECT_EQ(second->GetNode().Scale().x, 5);
    EXPECT_GT(first->black.r, 0.8f);

    RunFrames(1.75);
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_EQ(second->GetNode().Scale().x, 1);
    EXPECT_EQ(second->color.a, 1);
    EXPECT_FALSE(second->IsLooping());
    RunFrames(2);
    EXPECT_TRUE(second->IsLooping());

    stage->SetActive(false);
    stage->SetActive(true);
    EXPECT_TRUE(first->IsActiveSelf());
    EXPECT_EQ(first->black.r, 0);
    EXPECT_EQ(second->color.a, 0);
}

// A figure that cannot strike settles for one round of its idle before it idles on; with a fade longer than the
// shrinking, the old figure is gone while the new one is still fading in, and the strike waits for the fade.
TEST(SpineTransition, AFigureWithoutAStrikeIdlesOnceAndTheStrikeWaitsForALongFade) {
    static const SkeletonData idler{.name = "idler", .clips = {{.name = "idle", .length = 1}}};
    Ref<SkeletonGraphic> first, second;
    scene::Build([&] {
        Node& stage = scene::Root().AddChild();
        first = stage.AddChild().Add<SkeletonGraphic>();
        first->SetData("unit_3");
        second = stage.AddChild().Add<SkeletonGraphic>();
        second->SetData(&idler);
        auto& transition = stage.Add<SpineTransitionController>();
        transition.firstSpineGraphic = first;
        transition.secondSpineGraphic = second;
        transition.fadeInDuration = 3;
    });
    RunFrames(3.2f);
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_LT(second->color.a, 1);
    EXPECT_EQ(second->GetNode().Scale().x, 1);
    RunFrames(1);
    EXPECT_TRUE(second->IsPlaying("idle"));
    EXPECT_FALSE(second->IsLooping()) << "one round first";
    RunFrames(1);
    EXPECT_TRUE(second->IsPlaying("idle"));
    EXPECT_TRUE(second->IsLooping());
}

}  // namespace
}  // namespace bf
