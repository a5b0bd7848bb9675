/*
 * Assembles the army screen: a tab bar, the three lists stacked in one group, and a backdrop that
 * goes with the list on show. Build hands the references to the controller, which switches
 * highlights, locks, dots and lists later.
 */
#include "core/panel/SortingOrder.h"
#include "ui/effects/backgrounds/UIBackgroundSwitcher.h"
#include "ui/kit/Kit.h"
#include "ui/progression/heroes/HeroUIController.h"
#include "ui/progression/roster/UnitHeroUIController.h"
#include "ui/progression/skills/SkillUIController.h"
#include "ui/progression/units/CardUIController.h"

namespace bf {

using namespace kit;

UnitHeroUIController& UnitHeroUIController::Build(Node& parent) {
    auto& self = Panel<UnitHeroUIController>(parent, SortingOrder::kTabScreen);
    auto page = Page(self, {.bottom = kBottomBarHeight - kGap});

    auto tabs = page.TabBar();
    auto units = tabs.Tab("unitTab", "roster_tab_units");
    self.unitTabButton = units;
    self.unitTabActiveObject = units.on;
    self.unitUINotiObject = units.RedDot();
    auto heroes = tabs.Tab("heroTab", "roster_tab_heroes");
    self.heroTabButton = heroes;
    self.heroTabActiveObject = heroes.on;
    // The hero and skill tabs get a lock cover, which SetTab shows or hides; the unit tab has
    // none.
    self.heroTabLockObject = heroes.CornerCover("kit/lock");
    self.heroUINotiObject = heroes.RedDot();
    auto skills = tabs.Tab("skillTab", "roster_tab_skills");
    self.skillTabButton = skills;
    self.skillTabActiveObject = skills.on;
    self.skillTabLockObject = skills.CornerCover("kit/lock");
    self.skillUINotiObject = skills.RedDot();

    auto lists = page.Group("lists").Grow();
    self.unitUI = CardUIController::Build(lists);
    self.heroUI = HeroUIController::Build(lists);
    self.skillUI = SkillUIController::Build(lists);

    auto wash = page.backdrop.Image("progression/wash_units").Name("wash").Bleed();
    // The first sibling is drawn before the others, so the wash stays behind the rest of the
    // backdrop.
    wash->SetAsFirstSibling();
    auto& switcher = wash.Add<UIBackgroundSwitcher>();
    switcher.backgroundImage = wash;
    // Each pair needs the node of a finished list, so the lists must be built before this step.
    switcher.menuBackgroundPairs = {{self.unitUI->GetNode(), "progression/wash_units"},
                                    {self.heroUI->GetNode(), "progression/wash_heroes"},
                                    {self.skillUI->GetNode(), "progression/wash_skills"}};
    return self;
}

}  // namespace bf
