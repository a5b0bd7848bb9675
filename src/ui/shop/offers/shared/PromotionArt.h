#pragma once

#include "engine/scene/Node.h"

namespace bf {

class SkeletonGraphic;

/// The offers' picture of a unit being promoted: a clip of the skeleton "promotion_art".
class PromotionArt : public Component {
public:
    /// On a pedestal, for a stage.
    static PromotionArt& BuildPair(Node& scene);
    /// Filling a square window.
    static PromotionArt& BuildPush(Node& parent, float size);

    /// Loops a clip, as "promotion_unit_7_1" (unit 7 through its first promotion).
    void Play(const std::string& animation);

private:
    static PromotionArt& Hold(const Ref<SkeletonGraphic>& figure);

    Ref<SkeletonGraphic> art;
};

}  // namespace bf
