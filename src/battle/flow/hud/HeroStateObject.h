#pragma once

#include "core/panel/PanelController.h"

namespace bf {

/// The summoned hero on the HUD, with the gauge of its skill.
class HeroStateObject : public Component {
public:
    /// The bars of the hero widgets, when full.
    static constexpr float kBarWidth = 110;

    static Ref<HeroStateObject> Build(Node& parent);
    /// Never so narrow that the bar's round ends overlap.
    static float BarWidthAt(float ratio);

    void SetHeroState(Enums::HeroType heroType, bool usableSkill, float skillCooltime);
    void RefreshSkillGauge(float ratio) { heroSkillGaugeRect->SetWidth(BarWidthAt(ratio)); }
    void RefreshSkillCooltime(float cooltime);
    /// The skill is ready.
    void PlayFx();

private:
    Ref<Image> heroImage;
    Ref<Node> skillObject;
    Ref<Node> heroSkillGaugeRect;
    Ref<Label> heroSkillCooltimeText;
    Ref<Node> fxObject;
};

}  // namespace bf
