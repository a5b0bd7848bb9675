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

}  // namespace
}  // namespace bf
