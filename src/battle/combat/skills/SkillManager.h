#pragma once

#include <map>

#include "battle/combat/skills/SkillController.h"
#include "core/Enums.h"
#include "core/Singleton.h"

namespace bf {

using SkillDictionary = std::map<Enums::Skill, Ref<SkillController>>;

/// Holds the player's four skills.
class SkillManager : public MySingletonOnScene<SkillManager> {
public:
    /// With the skills and the circle that shows where one would land. `parent` stands at the world's origin.
    static SkillManager& Build(Node& parent);

    /// A cast by the player, which counts for the collection mission. A demonstration fires the controller itself.
    void GetSkill(Enums::Skill skill, Vec2 position);
    void AllSkillReset();
    Ref<SkillController> GetSkillCont(Enums::Skill skill) const { return skillDict.at(skill); }

private:
    SkillDictionary skillDict;
};

}  // namespace bf
