#pragma once

#include "core/Enums.h"
#include "core/localization/LocalizationManager.h"
#include "ui/progression/widgets/AbilityRow.h"
#include "ui/progression/widgets/PreviewTab.h"

namespace bf {

/// One ability of a hero.
class HeroInfoUI_AbilityInformation : public AbilityRow {
public:
    /// `abilityIndex` counts from 1; `values` stand for "*" and "@", as far as there are any.
    void SetAbility(Enums::HeroType heroType, int abilityIndex, int level, const Texts& values, bool isActive);
    void SetInformation(int level, bool isActive);
};

/// Lists the eleven abilities that a hero gains as it levels, and keeps the latest one in view.
class HeroInfoUI_AbilityTab : public AbilityList<HeroInfoUI_AbilityInformation> {
public:
    void RefreshUI(Enums::HeroType heroType);
    void AutoScroll(int level);
};

/// Shows a hero's demonstration.
class HeroInfoUI_PreviewTab : public PreviewTab {
public:
    void RefreshUI(int heroNumber);
};

}  // namespace bf
