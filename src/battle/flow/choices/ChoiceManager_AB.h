#pragma once

#include <vector>

#include "config/battle/NewChoiceConfig_AB.h"
#include "core/DataWithObserver.h"
#include "core/Enums.h"
#include "core/Singleton.h"
#include "support/collections/OrderedMap.h"

namespace bf {

/// The choices of the running battle: the experience and level that earn them, those taken so far, and what they add up
/// to for each unit and skill. Nothing here outlives the battle.
class ChoiceManager_AB : public WithInstance<ChoiceManager_AB> {
public:
    DataWithObserver<int> ChoiceLevel;
    /// Towards the next level.
    DataWithObserver<float> EXP;
    /// With the id of a choice that was just taken. Every battle starts without listeners.
    Event<int> OnGetChoice;
    /// A popup is due: level, bonus_choice, isTraitChoice, isBossChoice.
    Event<int, int, bool, bool> OnChoiceLevelUp;

    /// How often each choice was taken, in the order of their first taking.
    OrderedMap<int, int> ChoiceDict;
    /// Every taking, in order.
    std::vector<int> ChoiceList;

    int giantDeathCount = 0;
    bool isFreeReroll = false;
    int rerollCount = 0;
    int getAllCount = 0;
    /// Rare options that have been offered.
    int rareChoiceCount = 0;
    /// From this level on, the first slot prefers a Rare option.
    int rareDefinitelyLevel = 0;
    /// The unit whose options are drawn more often, which helps a new player to a first Epic choice.
    int BonusWeightUnitId = 0;
    bool IsBonusWeight = false;

    void ClearChoice();
    void InitializedChoice();

    /// For a killed enemy.
    void AddExp(int unitId);
    float GetNextExp() const;

    // Each of these makes a popup due. The last two leave the level as it is.
    void GetNextChoice() { RaiseLevel(0); }
    void GetRaidBossBonusChoice(int value) { RaiseLevel(value); }
    void GetConquerorBonusChoice(int value) { RaiseLevel(value); }
    void GetChoiceImmediately() { OnChoiceLevelUp(ChoiceLevel.Value(), 0, true, false); }
    void GetBossChoice() { OnChoiceLevelUp(ChoiceLevel.Value(), 0, false, true); }

    /// Takes a choice.
    void GetChoice(int choiceId);

    void AppearRareChoice() { ++rareChoiceCount; }
    void GetFreeReroll() { isFreeReroll = false; }
    void GetReroll() { ++rerollCount; }
    void GetAll() { ++getAllCount; }

    int GetChoiceDictCount(int choiceId) const { return ChoiceDict.ValueOr(choiceId); }
    int GetEpicChoiceCount(int requireId) const { return epicChoiceDict.ValueOr(requireId); }
    /// Whether a choice of this type was taken for the unit; if so, the first one's id is stored in `choiceId`.
    bool GetSpecialChoice(Enums::NewChoiceType type, int unitId, int& choiceId) const;
    bool GetChoice(Enums::NewChoiceType type, int unitId, int& choiceId) const {
        return GetSpecialChoice(type, unitId, choiceId);
    }
    /// What the unit's choices add to one of its stats.
    float GetStat(Enums::StatType type, int unitId) const;
    float GetSkillStat(int requireId) const;
    /// How often choices that pass the test were taken.
    int CountTaken(const std::function<bool(const NewChoiceConfig_AB::ChoiceAll&)>& counts) const;

    /// Whether the popup of this level is the one that teaches the use of skills.
    static bool IsSkillTutorialDue(int level);

private:
    void RaiseLevel(int bonus_choice);
    void SteerOnboardingDraws();

    OrderedMap<int, int> epicChoiceDict;
};

}  // namespace bf
