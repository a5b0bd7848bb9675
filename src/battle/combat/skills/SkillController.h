#pragma once

#include "engine/scene/Node.h"

namespace bf {

/// One of the player's skills, cast at a point of the battlefield. Its numbers come from the skill archive, and its
/// cooldown belongs to its button.
class SkillController : public Component {
public:
    /// Cuts off whatever is still running.
    virtual void ResetSkill() { SkillUseCount = 0; }
    virtual void FireSkill(Vec2 /*position*/) { ++SkillUseCount; }
    virtual void RemoveSkill() {}

    /// Casts since the last reset.
    int SkillUseCount = 0;

protected:
    void OnCreate() override { ResetSkill(); }
};

}  // namespace bf
