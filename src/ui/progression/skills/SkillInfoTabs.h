#pragma once

#include "config/skills/SkillUpgradeConfig.h"
#include "ui/progression/widgets/AbilityRow.h"
#include "ui/progression/widgets/PreviewTab.h"

namespace bf {

/// One effect that a skill gains at a certain level.
class SkillInfoUI_EffectInformation : public AbilityRow {
public:
    /// `index` counts the skill's effects from 0.
    void Initialize(const SkillUpgradeConfig::ResponseSkillUpgrade& effect, bool isActive, int index);
};

/// Lists a skill's effects, earliest first.
class SkillInfoUI_EffectTab : public AbilityList<SkillInfoUI_EffectInformation> {
public:
    void RefreshUI(Enums::Skill skill);
};

/// Shows a skill's demonstration.
class SkillInfoUI_PreviewTab : public PreviewTab {
public:
    void RefreshUI(Enums::Skill skill);
};

}  // namespace bf
