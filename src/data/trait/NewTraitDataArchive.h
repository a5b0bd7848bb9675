#pragma once

#include <optional>

#include "core/Enums.h"
#include "data/DataArchive.h"
#include "support/record/Fields.h"

namespace bf {

/// The account traits: a normal and a special track, each bought grade by grade. Reaching a grade gives all of the
/// track's traits up to it, and the battle asks here for their summed bonuses.
class NewTraitDataArchive : public DataArchive<NewTraitDataArchive> {
public:
    static constexpr const char* dbkey = "new_trait";

    struct ResponseTrait {
        int normal_trait_grade = 0;
        int special_trait_grade = 0;
        int trait_version = 0;             ///< 0 until the record has been loaded once.
        bool is_new_trait_notice = false;  ///< The player is yet to be told that traits were bought for them.
        BF_FIELDS(normal_trait_grade, special_trait_grade, trait_version, is_new_trait_notice)
    };

    ResponseTrait CurrentTrait;
    bool IsNewTrait = false;  ///< This load moved the player over from the old tree.

    void SetData(const std::optional<ResponseTrait>& stored);
    const ResponseTrait& GetResponseData() const { return CurrentTrait; }

    // Each pays for and takes the trait's grade. The caller checks the account level and the balance.
    void NormalTraitUpgrade(int traitId);
    void SpecialTraitUpgrade(int traitId);

    /// The next grade that has a special trait; the top grade when there is none.
    int NextSpecialTraitGrade() const;
    /// The lobby's reminder: whether the next special trait can be bought now.
    bool IsUpgradable() const;
    /// The player has seen the notice.
    void NoticeNewTraitAutoSetting();

    float Normal_GetAllUnitAtkUp() const;
    float Normal_GetAllUnitHpUp() const;
    float Normal_FortressAtkUp() const;
    float Normal_FortressHpUp() const;
    bool Special_GetIsChoiceImmediately() const;
    float Special_DecreaseUnitCoolTime() const;
    float Special_Xp_Up() const;
    bool Special_FreeChoiceReroll() const;
    float Special_GetSkillUpgrade() const;
    float Special_DecreaseSkillCoolTime() const;
    float Special_CriticalPerUp() const;
    float Special_CriticalDamageUp() const;

private:
    void MigrateFromOldTree();
    void AutoNewTraitSetting();
};

}  // namespace bf
