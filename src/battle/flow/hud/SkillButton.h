#pragma once

#include "core/Enums.h"
#include "core/panel/PanelController.h"

namespace bf {

class SkillDrag;
class StarController;

/// One of the player's skills on the HUD. It counts the cooldown, and is the handle that is dragged onto the field.
class SkillButton : public Component {
public:
    BF_NESTED_ENUM(SkillState, Active = 0, Cooltime = 1);

    static Ref<SkillButton> Build(Node& parent);

    Ref<SkillDrag> skillDrag;

    Enums::Skill skillType() const { return skill; }
    SkillState skillState() const { return state; }

    /// Sets a pooled button up for this battle, ready to cast.
    void SetSkillButton(Enums::Skill newSkill);
    /// Casts at a world position and starts the cooldown.
    void UseSkill(Vec2 position);
    void FxOnOff(bool on) { skillReadyFx->SetActive(on); }

private:
    void OnFrame() override;
    void SetMaxCoolTime();
    void RefreshMaxCooltime();
    void RefreshCooltimeUI();
    void RefreshStarObject();

    Enums::Skill skill = Enums::Skill::None;
    SkillState state = SkillState::Active;
    // Seconds of game time
    float skillCooltime = 0;
    float skillCooltimeTimer = 0;

    Ref<Node> skillReadyFx;
    Ref<Image> skillImage;
    Ref<Image> skillCooltimeFillImage;
    Ref<Label> skillCooltimeText;
    Ref<StarController> starController;
};

/// What a skill would do now; shown while it is dragged.
class SkillInformationObject : public Component {
public:
    static Ref<SkillInformationObject> Build(Node& parent, Enums::Skill skill);

    void SetSkillInformation(Enums::Skill skill);

private:
    Ref<Label> firstText;
    Ref<LocalizedTMP> secondText;
};

}  // namespace bf
