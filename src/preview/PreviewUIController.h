#pragma once

#include "core/Enums.h"
#include "core/Singleton.h"

namespace bf {

class SpriteChangeController;

/// What lies over the picture of the stage while a skill is shown: the skill's button, and a hand that drags its circle
/// onto the field.
class PreviewUIController : public WithInstance<PreviewUIController> {
public:
    /// Hidden.
    static PreviewUIController& Build(Node& picture);

    void SetOnUI();
    void CloseUI();
    /// Shows that skill's button alone, or none for a value that names no skill.
    void SetSkillUI(Enums::Skill skillType);
    void SetOnOffSkillUI(bool isOn);
    /// 0 is the red circle and 1 the green.
    void SetAreaSprite(int index);
    void SetAreaScale(float scale);
    void SetOnOffArea(bool isOn);

    /// The circle moves and hides with it.
    Ref<Node> hand;

private:
    Ref<Node> UIAnchor;
    Ref<Node> skillUIObject;
    std::vector<Ref<Node>> skillUIList;
    Ref<Node> skillAreaRect;
    Ref<SpriteChangeController> areaSpriteController;
};

}  // namespace bf
