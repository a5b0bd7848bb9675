#pragma once

#include "core/Enums.h"
#include "engine/ui/PointerHandler.h"

namespace bf {

class SkillAreaSprite;
class SkillButton;

/// Casts a skill by dragging its button onto the field. While the finger is down the battle runs in slow motion, a
/// circle follows above the finger and the units that the skill would reach are tinted.
class SkillDrag : public DragHandler {
public:
    /// How far above the finger the skill lands, in world units, so that the finger does not hide it.
    static constexpr float kLift = 1;

    explicit SkillDrag(Ref<SkillButton> skillButton) : skillButton(skillButton) {}

    /// Where a finger lets go for the skill to land on this point of the field, or as near it as a cast can: the skill
    /// lands `kLift` above the finger, and only a finger inside the allowed rectangle casts.
    static Vec2 ReleasePointFor(Vec2 target);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    static void SetUnitColorInArea(Enums::Skill skill, Vec2 point, float radius);
    static void SetUnitColorReset(Enums::Skill skill);

    bool isDragging = false;
    /// Raised at the end of the next drag, cast or not, and then cleared.
    Event<> onEndDrag;

protected:
    /// A button that goes away under the finger, as at the battle's end, gives the drag up.
    void OnDisable() override;

private:
    void Finish(bool mayCast);

    Ref<SkillButton> skillButton;
    /// Letting go here would cast.
    bool isEnabled = false;
    Vec2 currentPosition;
    Ref<SkillAreaSprite> areaSprite;
    float skillArea = 0;
};

}  // namespace bf
