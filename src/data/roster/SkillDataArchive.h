#pragma once

#include <vector>

#include "core/Enums.h"
#include "data/DataArchive.h"
#include "support/collections/Lists.h"
#include "support/collections/OrderedMap.h"
#include "support/math/Counts.h"
#include "support/record/Fields.h"

namespace bf {

/// The player's four battle skills: which are owned, their levels, and what a cast does with all bonuses counted in.
class SkillDataArchive : public DataArchive<SkillDataArchive> {
public:
    static constexpr const char* dbkey = "skill";

    struct ResponseSkillData {
        int skill_id = 0;
        bool is_unlocked = false;
        bool is_new = false;
        bool is_noti = false;
        int level = 0;
        int exp = 0;
        int piece = 0;
        BF_FIELDS(skill_id, is_unlocked, is_new, is_noti, level, exp, piece)
    };

    struct SkillData {
        Enums::Skill skill_type = Enums::Skill::None;
        bool is_unlocked = false;
        bool is_new = false;
        bool is_noti = false;
        int level = 0;  ///< From 0; screens show one more.
        int exp = 0;    ///< Not yet spent on a level.
        int piece = 0;
        TableLevel storedLevel;

        void Unlock();
        /// Once the pieces suffice they unlock the skill, whose announcement is queued.
        void AddPiece(int count);
        /// Unlocks, unannounced, a skill whose stored pieces suffice.
        void CheckUnlockable();
        void AddExp(int count);
        /// Spends experience for one level. The caller checks `IsUpgradable` and pays the gold.
        void Upgrade();
        bool IsUpgradable() const;
        void SetOnOffNoti(bool isOn);
        void SetOffNew();
    };

    OrderedMap<Enums::Skill, SkillData> SkillDict;

    void SetData(const std::vector<ResponseSkillData>& rows);
    std::vector<ResponseSkillData> GetResponseSkillData() const;

    void CheckUnlockableSkill();
    bool IsUnlocked(Enums::Skill skill) const;
    /// The sum of the shown levels of the owned skills.
    int GetTotalLevel() const;
    /// The best value among the upgrades of this type that the skill's level has reached; 0 for none.
    float GetSkillUpgradeValue(Enums::Skill skill, Enums::SkillUpgrade type, bool useFactor1 = true) const;

    // Effects of a cast, including traits and the choices taken in the running battle. Durations are in seconds.
    float GetMeteorDamage() const;
    float GetFreezeDuration() const;
    float GetForTheKingDuration() const;
    float GetForTheKingEffect() const;
    int GetAttackSummonUnitCount() const;
    float GetAttackSummonUnitEffect() const;
    float GetSkillArea(Enums::Skill skill) const;
    float GetSkillCooltime(Enums::Skill skill) const;

private:
    float LevelledFactor(Enums::Skill skill) const;

    LaterRows<ResponseSkillData> laterSkills;
};

}  // namespace bf
