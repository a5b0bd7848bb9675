/*
 * Indexes the traits by id and by grade, and notes the highest grade overall and among the special
 * traits.
 */
#include "config/traits/NewTraitConfig.h"

#include <algorithm>

#include "config/TableFill.h"

namespace bf {

void NewTraitConfig::SetConfig(const std::vector<ResponseTrait>& rows) {
    FillUnique(TraitDict, rows, &Trait::trait_id);
    FillGrouped(TraitGradeDict, rows, &Trait::trait_grade);
    MaxTraitGrade = HighestKey(TraitGradeDict);
    // Reset before the loop, so that a reload without special traits gives 0 and not the previous
    // maximum.
    MaxSpecialTraitGrade = 0;
    for (const auto& trait : rows) {
        if (trait.IsSpecial()) MaxSpecialTraitGrade = std::max(MaxSpecialTraitGrade, trait.trait_grade);
    }
}

std::vector<int> NewTraitConfig::GetTraitIdList(int grade) { return KeysWhere(TraitDict, &Trait::trait_grade, grade); }

}  // namespace bf
