#pragma once

#include "engine/scene/Node.h"

namespace bf {

/// Marks a wave that brings a boss. Its eyes catch fire when that wave comes.
class StageWaveBossIcon : public Component {
public:
    static Ref<StageWaveBossIcon> Build(Node& parent);

    /// 1 is a boss on the way and 2 the final one; any other value shows neither.
    void SetBossIcon(int hardType);
    void Burn() { burningEyesFxObject->SetActive(true); }
    Node& GetRect() const { return GetNode(); }

private:
    Ref<Node> middleBossIconObject;
    Ref<Node> finalBossIconObject;
    Ref<Node> burningEyesFxObject;
};

}  // namespace bf
