#pragma once

#include "config/battle/BattleConfig.h"
#include "engine/scene/Node.h"

namespace bf {

class CannonFortress;
class Fortress;
class InjuredSoldier;

/// Sets up what is special about a chapter stage: the cannon fortress, a soldier to escort, a thief to catch, or a
/// column of reinforcements that arrives after a while.
class SpecialStageManager : public Component {
public:
    /// A walker and the ends of its path.
    struct WalkerRoute {
        Ref<InjuredSoldier> walker;
        Vec2 start;
        Vec2 end;
    };

    Ref<Fortress> commonFortress;
    Ref<CannonFortress> cannonFortress;
    WalkerRoute injuredSoldier;
    WalkerRoute thief;
    const BattleConfig::Battle* CurrentBattleConfig = nullptr;

    void Initialized(const BattleConfig::Battle& battleConfig);
    /// Shows this stage's enemy fortress, ready for battle, and hides the other.
    Ref<Fortress> GetEnemyFortress();
    Ref<InjuredSoldier> GetInjuredSoldier() const { return injuredSoldier.walker; }
    Ref<InjuredSoldier> GetThief() const { return thief.walker; }
    /// Ends whatever the last stage added.
    void Clear();

private:
    struct Strength {
        float attack = 0;
        float hp = 0;
    };

    void OnFrame() override;
    void StartWalker(const WalkerRoute& route, bool isEnemy);
    void ScheduleReinforcements();
    Strength ReinforcementStrength() const;
    void SpawnReinforcements(int count, Strength strength) const;

    float heroAppearanceTotalTime = 0;
    float heroAppearanceCurrentTime = 0;
    int heorAppearanceUnitId = 0;
    int heroAppearanceUnitPromotion = 0;
    int heroAppearanceUnitCount = 0;
    bool isAppear = false;
};

}  // namespace bf
