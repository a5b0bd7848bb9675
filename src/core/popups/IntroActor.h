#pragma once

#include "engine/scene/Node.h"

namespace bf {

class SkeletonGraphic;

/// Marches the figure on its node to its place in the opening cinematic, and lets it fight there. A figure whose place
/// is on the right is a monster.
class IntroActor : public Component {
public:
    IntroActor(Ref<SkeletonGraphic> cinematic, Vec2 place) : cinematic(cinematic), place(place) {}

private:
    void OnLateFrame() override;

    Ref<SkeletonGraphic> cinematic;
    Vec2 place;
};

/// Keeps the skeleton on its node in step with the opening cinematic, for what is drawn in front of the actors.
class IntroLayer : public Component {
public:
    explicit IntroLayer(Ref<SkeletonGraphic> cinematic) : cinematic(cinematic) {}

private:
    void OnLateFrame() override;

    Ref<SkeletonGraphic> cinematic;
};

}  // namespace bf
