#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace bf {

/// A coin or experience orb that hops out of the gold mine, always to the left, and fades as it lands.
class DefenceCoinDrop : public Component {
public:
    static DefenceCoinDrop& Build(Node& parent, Sprite sprite);

    void DropCoin(Vec2 startPos);

    Ref<SpriteRenderer> coinImage;
};

}  // namespace bf
