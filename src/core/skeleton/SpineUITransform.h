#pragma once

#include "engine/scene/Node.h"

namespace bf {

struct SkeletonData;

/// Where, and how large, one skeleton stands in a view.
struct SpineUITransformDictionary {
    const SkeletonData* dataAsset = nullptr;
    Vec2 pos;
    float scale = 1;
};
using SpineUITransformDictionary_Hero = SpineUITransformDictionary;

/// Places the skeleton view on its node for the figure that it shows, because figures differ in size and footing.
/// A figure without an entry leaves the view as it is.
class SpineUITransform : public Component {
public:
    std::vector<SpineUITransformDictionary> spineDict;
    /// Off: only the position is taken from the list.
    bool isCustomScale = false;

    void SetPos(const SkeletonData* asset);

private:
    virtual void ApplyScale(float scale);
};

/// The same for heroes, whose scale always comes from the list.
class SpineUITransform_Hero : public SpineUITransform {
    void ApplyScale(float scale) override { GetNode().SetScale(scale); }
};

}  // namespace bf
