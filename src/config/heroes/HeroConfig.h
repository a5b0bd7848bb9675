#pragma once

#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The released heroes: their stats at each level, their price and what a duplicate turns into.
class HeroConfig {
public:
    /// A stat gains `value` every `cap` levels.
    struct UpgradeInfo {
        int cap = 0;
        float value = 0;
        BF_FIELDS(cap, value)
    };

    struct Hero {
        int hero_idx = 0;
        int upgrade_type = 0;  ///< which gem split of HeroUpgradeConfig it uses
        int place_order = 0;
        int get_type = 0;
        std::vector<int> get_value;
        int diamond_price = 0;
        Enums::AttackType atk_type{};
        Enums::FieldType field_type{};
        float atk = 0;
        UpgradeInfo atk_value;
        float hp = 0;
        UpgradeInfo hp_value;
        float atk_spd = 0;
        UpgradeInfo atk_spd_value;
        float move_spd = 0;
        UpgradeInfo move_spd_value;
        float atk_range = 0;
        UpgradeInfo atk_range_value;
        float crit_rate = 0;
        float crit_dmg = 0;
        float factor_1 = 0;
        float factor_2 = 0;
        bool release = false;
        int unlock_price = 0;  ///< pieces
        RewardList duplication_reward;
        BF_FIELDS(hero_idx, upgrade_type, place_order, get_type, get_value, diamond_price, atk_type, field_type, atk,
                  atk_value, hp, hp_value, atk_spd, atk_spd_value, move_spd, move_spd_value, atk_range, atk_range_value,
                  crit_rate, crit_dmg, factor_1, factor_2, release, unlock_price, duplication_reward)

        Enums::HeroType hero_type{};

        float GetAtk(int level) const;
        float GetHp(int level) const;
        float GetAtkSpd(int level) const;
        float GetMoveSpd(int level) const;
        float GetAtkRange(int level) const;
        const RewardList& GetDuplicationReward() const { return duplication_reward; }
    };
    using ResponseHero = Hero;

    static inline OrderedMap<Enums::HeroType, Hero> HeroDict;

    static void SetConfig(const std::vector<ResponseHero>& rows);
    /// Hero_Knight for an index that names no released hero.
    static Enums::HeroType GetHeroType(int hero_idx);
    /// Draws that many pieces of random heroes, grants them and returns them.
    static RewardList GetRandomHeroPiece(int count);
    /// The most that `GetRandomHeroPiece` can give each hero: all of the pieces.
    static RewardList MostRandomHeroPieces(int count);
};

}  // namespace bf
