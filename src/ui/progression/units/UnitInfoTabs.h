#pragma once

#include "ui/progression/widgets/AbilityRow.h"
#include "ui/progression/widgets/PreviewTab.h"

namespace bf {

/// One level ability of a unit, which is a choice that its battles then offer.
class UnitInfoUI_SkillInformation : public AbilityRow {
public:
    int choiceId = 0;

    /// `index` counts the unit's abilities from 1.
    void Initialize(int requireLevel, int choiceIndex, bool isActive, int index);
};

/// Lists a unit's level abilities.
class UnitInfoUI_CardTab : public AbilityList<UnitInfoUI_SkillInformation> {
public:
    void RefreshUI(int cardId, int unitId);
    /// The choice that this very level unlocks; 0 for none.
    int IsAbilityUpgrade(int currentLevel) const;
};

/// Shows a unit's demonstration.
class UnitInfoUI_PreviewTab : public PreviewTab {
public:
    void RefreshUI(int unitId);
};

}  // namespace bf
