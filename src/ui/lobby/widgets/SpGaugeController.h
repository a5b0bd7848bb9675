#pragma once

#include "engine/scene/Node.h"

namespace bf {

class SpriteRenderer;

/// A shield bar in the world, drawn above the battlefield's ordinary sprites.
class SpGaugeController : public Component {
public:
    static SpGaugeController& Build(Node& parent);

    void SetIsEnemy(bool isEnemy);
    /// Gleams for two game seconds; a call meanwhile changes nothing.
    void Shining();

private:
    Ref<SpriteRenderer> bgSprite, fgSprite;
    Ref<Node> shiningFx;
};

}  // namespace bf
