#pragma once

#include "engine/scene/Node.h"

namespace bf {

class SkeletonGraphic;

/// A unit before and after its next promotion, each with its stars; or the unit alone, once it has had them all.
class PromotionSteps : public Component {
public:
    /// Takes the room that is left in its column.
    static PromotionSteps& Build(Node& parent);

    void Show(int unitId, int promotionLevel, int maxPromotion);

private:
    struct Figure {
        static Figure Build(Node& parent, bool isLit);
        void Show(int unitId, int promotionLevel) const;

        Ref<SkeletonGraphic> skeleton;
        std::vector<Ref<Node>> stars;
    };

    Ref<Node> notMaxPromotionObject;
    Figure before;
    Figure after;
    Ref<Node> maxPromotionObject;
    Figure highest;
};

}  // namespace bf
