#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A fighter who also forges shields, on a cooldown, for himself and the nearest allies that have none. His special
/// choices make his hammer glow, serve more allies, and add a buff to each shield.
class Dwarf_Blacksmith : public SpecialUnit {
public:
    Dwarf_Blacksmith() { learnsAfterSpawn = true; }

    /// Stays usable when it finds nobody to serve.
    void DwarfBlacksmithSkill();

    float skillCooltime = 0;
    float skillTimer = 0;
    bool skillUsable = false;
    int increaseProvideShieldCount = 0;
    float shieldBuffAtk = 0;
    float shieldBuffAtkSpd = 0;

protected:
    void Forget() override;
    void Learn(const SpecialChoice& choice) override;
    void OnFrame() override;

private:
    std::vector<Ref<BaseUnit>> PickReceivers();
};

}  // namespace bf
