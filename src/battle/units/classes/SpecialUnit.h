#pragma once

#include "battle/units/unit/BaseUnit.h"

namespace bf {

/// The base of the unit classes that have three special choices. The player's units learn those already taken when they
/// spawn, and later ones as they are picked; enemies never learn any.
class SpecialUnit : public BaseUnit {
public:
    using BaseUnit::Initialized;
    void Initialized(Vec2 spawnPos) override;
    void OnGetChoice_AB(int choiceId) override;

    bool isSpecialChoice_1 = false;
    bool isSpecialChoice_2 = false;
    bool isSpecialChoice_3 = false;

protected:
    struct SpecialChoice {
        /// 1 to 3.
        int number = 0;
        float factor_1 = 0;
        float factor_2 = 0;
        float factor_3 = 0;
        /// Picked during this life, not found at its start.
        bool isFresh = false;
    };

    /// Takes back all that the last life learnt or used up. The flags are cleared already.
    virtual void Forget() {}
    /// Takes the numbers of a choice. Its flag is set already.
    virtual void Learn(const SpecialChoice&) {}
    /// Whose choices count.
    virtual int ChoiceUnitId() const { return UnitId; }

    void ForgetChoices();
    static int RoundHalfToEven(float value) { return static_cast<int>(std::lrint(value)); }
    /// Whether a unit, not a building, is its target and no further off than this.
    bool IsClosingOnUnit(float range) const;
    /// The dust behind a rushing unit.
    SkeletonRenderer& AddRushFx(float scale);
    static void ShowRush(Ref<SkeletonRenderer> rushFx, bool isOn) { KeepFx(rushFx, "FX_walk", isOn); }

    /// For a class whose choices change what the common spawn sets up.
    bool learnsAfterSpawn = false;

private:
    void LearnHeldChoices();
    void LearnRow(int choiceId, bool isFresh);
};

}  // namespace bf
