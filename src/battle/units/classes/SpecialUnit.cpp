/*
 * Turns choice ids into calls of Forget and Learn, which the unit classes override. A spawn first
 * clears what the last life learnt, then replays the choices already held, before or after the
 * common setup as learnsAfterSpawn says. A choice picked later takes the same path through
 * LearnRow, marked as fresh.
 */
#include "battle/units/classes/SpecialUnit.h"

#include "battle/flow/choices/ChoiceManager_AB.h"
#include "config/battle/NewChoiceConfig_AB.h"
#include "support/collections/Lists.h"

namespace bf {

namespace {

// The position in this list gives the choice number and picks the flag, so it must keep the order
// of the flags in LearnRow.
constexpr Enums::NewChoiceType kSpecialChoices[] = {Enums::NewChoiceType::Special_Choice_1,
                                                    Enums::NewChoiceType::Special_Choice_2,
                                                    Enums::NewChoiceType::Special_Choice_3};

}  // namespace

void SpecialUnit::Initialized(Vec2 spawnPos) {
    ForgetChoices();
    if (!learnsAfterSpawn) LearnHeldChoices();
    BaseUnit::Initialized(spawnPos);
    if (learnsAfterSpawn) LearnHeldChoices();
}

void SpecialUnit::OnGetChoice_AB(int choiceId) {
    BaseUnit::OnGetChoice_AB(choiceId);
    if (!IsEnemy) LearnRow(choiceId, true);
}

void SpecialUnit::ForgetChoices() {
    isSpecialChoice_1 = isSpecialChoice_2 = isSpecialChoice_3 = false;
    Forget();
}

void SpecialUnit::LearnHeldChoices() {
    if (IsEnemy) return;
    for (const auto type : kSpecialChoices) {
        if (int id = 0; ChoiceManager_AB::Instance()->GetChoice(type, ChoiceUnitId(), id)) LearnRow(id, false);
    }
}

void SpecialUnit::LearnRow(int choiceId, bool isFresh) {
    const auto& row = NewChoiceConfig_AB::ChoiceAllDict.at(choiceId);
    const int index = IndexOf(kSpecialChoices, row.choice_type);
    // Choices of other kinds, or for another unit, are passed over here, so callers may hand in
    // any id from the table.
    if (index < 0 || row.require_unit_id != ChoiceUnitId()) return;
    bool* const flags[] = {&isSpecialChoice_1, &isSpecialChoice_2, &isSpecialChoice_3};
    *flags[index] = true;
    // The flag is set before this call, and the index from 0 becomes a number from 1:
    // Special_Choice_3 has index 2 and arrives as 3.
    Learn({index + 1, row.factor_1.factor, row.factor_2.factor, row.factor_3.factor, isFresh});
}

bool SpecialUnit::IsClosingOnUnit(float range) const {
    return currentTargetType == CurrentTargetType::Unit && Distance(CenterAnchor(), RealTargetPos) <= range;
}

SkeletonRenderer& SpecialUnit::AddRushFx(float scale) {
    auto& fx = AddFx(*unitObj, "fx_unit_rush", -1);
    fx.GetNode().SetScale(scale);
    return fx;
}

}  // namespace bf
