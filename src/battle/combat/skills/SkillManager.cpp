/*
 * Builds one node per skill and sends casts and resets to the controllers through a map keyed by
 * skill.
 */
#include "battle/combat/skills/SkillManager.h"

#include "battle/combat/skills/AttackSkill.h"
#include "battle/combat/skills/MeteorSkill.h"
#include "battle/combat/skills/SkillAreaSpriteManager.h"
#include "battle/combat/skills/StatusSkills.h"
#include "data/collection/CollectionDataArchive.h"

namespace bf {

SkillManager& SkillManager::Build(Node& parent) {
    Node& node = parent.AddChild("Skills");
    auto& self = node.Add<SkillManager>();
    // A skill that can be cast needs an entry here: GetSkillCont looks it up with `at`, which
    // throws on a missing key.
    self.skillDict = {
        {Enums::Skill::Meteor, node.AddChild("Meteor").Add<MeteorSkill>()},
        {Enums::Skill::Freeze, node.AddChild("Freeze").Add<FreezeSkill>()},
        {Enums::Skill::ForTheKing, node.AddChild("ForTheKing").Add<ForTheKingSkill>()},
        {Enums::Skill::Attack, node.AddChild("Attack").Add<AttackSkill>()},
    };
    node.AddChild("SkillArea").Add<SkillAreaSpriteManager>();
    return self;
}

void SkillManager::GetSkill(Enums::Skill skill, Vec2 position) {
    GetSkillCont(skill)->FireSkill(position);
    CollectionDataArchive::Instance()->AddMissionCount(Enums::CollectionMission::UseSkill, 1);
}

void SkillManager::AllSkillReset() {
    // FreezeSkill and ForTheKingSkill have no reset of their own, so for them this only zeroes the
    // cast count and leaves the units' states alone.
    for (const auto& [skill, controller] : skillDict) controller->ResetSkill();
}

}  // namespace bf
