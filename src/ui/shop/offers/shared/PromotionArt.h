#pragma once

#include "engine/scene/Node.h"

namespace bf {

class SkeletonGraphic;

/// A unit in its looks before and after a promotion.
class PromotionArt : public Component {
public:
    /// Side by side with an arrow between them, for a stage.
    static PromotionArt& BuildPair(Node& scene);
    /// In one place, where each look pushes the other out in turn.
    static PromotionArt& BuildPush(Node& parent, float size);

    /// "promotion_unit_7_1" shows unit 7 around its first promotion. Any other form of name changes nothing.
    void Play(const std::string& animation);

private:
    Ref<SkeletonGraphic> before, after;
};

}  // namespace bf
