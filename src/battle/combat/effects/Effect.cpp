/*
 * Creates effect skeletons on child nodes that start inactive; ShowEffect later activates one and
 * only then starts its clip.
 */
#include "battle/combat/effects/Effect.h"

namespace bf {

SkeletonRenderer& AddEffect(Node& parent, std::string_view skeletonName, int sortingOrder) {
    Node& node = parent.AddChild(std::string(skeletonName));
    node.SetActive(false);
    auto& fx = node.Add<SkeletonRenderer>();
    fx.sortingOrder = sortingOrder;
    fx.SetData(skeletonName);
    return fx;
}

void ShowEffect(SkeletonRenderer& fx, std::string_view clip, bool loop) {
    fx.SetActive(true);
    fx.Play(clip, loop);
}

}  // namespace bf
