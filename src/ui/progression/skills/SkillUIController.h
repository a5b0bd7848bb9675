#pragma once

#include "support/collections/OrderedMap.h"
#include "ui/progression/roster/RosterList.h"

namespace bf {

class SkillItem;

/// The Skill tab: the skills that the player owns, then those still locked. A tap on one opens its info screen.
class SkillUIController : public WithInstance<SkillUIController, RosterList> {
public:
    static SkillUIController& Build(Node& parent);

    void SetOnUI();
    void RefreshUI() override;

protected:
    void OnCreate() override { Initialized(); }

private:
    void Initialized();

    /// In table order.
    OrderedMap<Enums::Skill, Ref<SkillItem>> skillItemDict;
};

}  // namespace bf
