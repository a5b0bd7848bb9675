#pragma once

#include <optional>

#include "data/DataArchive.h"
#include "support/math/Counts.h"
#include "support/record/Fields.h"

namespace bf {

/// The upgrade levels of the player's fortress and its values in battle. The levels choose its looks and towers; its
/// strength grows with the account traits alone.
class CastleDataArchive : public DataArchive<CastleDataArchive> {
public:
    static constexpr const char* dbkey = "castle";

    struct Castle {
        int hp_lv = 0;
        int atk_lv = 0;
        bool is_tower_unlock = false;
        BF_FIELDS(hp_lv, atk_lv, is_tower_unlock)

        void HpLvUp();
        void AtkLvUp();
    };
    using ResponseCastle = Castle;

    Castle CastleData;

    void SetData(const std::optional<ResponseCastle>& stored);
    ResponseCastle GetResponseData() const;

    // Each pays for and takes one level. The caller checks the balances.
    void GetHpLevelUp();
    void GetAtkLevelUp();

    double GetHp() const;
    double GetAtk() const;
    float GetAtkSpd() const;

private:
    void ReportUpgrade() const;

    TableLevel storedHpLevel, storedAtkLevel;
};

}  // namespace bf
