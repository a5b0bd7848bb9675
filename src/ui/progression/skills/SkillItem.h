#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class SpriteChangeController;
class UIGrayscaleManager;
class UpgradeGaugeController;

/// One skill's card in the skill list, with its level and its experience, or its pieces while it is locked.
class SkillItem : public Component {
public:
    static SkillItem& Build(Node& parent);

    Enums::Skill skillType = Enums::Skill::None;
    Ref<Button> skillButton;
    Action OnClick;

    void SetSkill(Enums::Skill skill);
    void RefreshUI();

private:
    void Tap();

    Ref<SpriteChangeController> skillSpriteController;
    Ref<LocalizedTMP> nameText;
    Ref<LocalizedTMP> levelTMP;
    Ref<UpgradeGaugeController> gauge;
    Ref<Node> noti;
    Ref<Node> lockedImageObject;
};

/// A skill as a tappable icon, with a mark for being equipped.
class SkillIconItem : public Component {
public:
    static SkillIconItem& Build(Node& parent);

    Enums::Skill SkillType = Enums::Skill::None;

    void SetSkill(Enums::Skill skill);
    void RefreshUI();
    void SetIsEquipped(bool isEquipped) { equipped->SetActive(isEquipped); }
    /// Replaces what a tap did before.
    void AddOnClickSkillIcon(Action onClick);

private:
    Ref<Button> iconButton;
    Ref<SpriteChangeController> skillIconSpriteCont;
    Ref<UIGrayscaleManager> grayscale;
    Ref<Node> equipped;
};

}  // namespace bf
