#pragma once

#include <vector>

#include "core/Enums.h"
#include "data/DataArchive.h"
#include "support/collections/Lists.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// Which units the player owns, and the pieces collected toward the others. A unit is unlocked by playing its stage,
/// by a reward, or by enough pieces.
class UnitDataArchive : public DataArchive<UnitDataArchive> {
public:
    static constexpr const char* dbkey = "unit";

    /// One unit, live and stored.
    struct ResponseUnitData {
        int unit_id = 0;
        bool is_unlocked = false;
        bool is_new = false;
        bool is_noti = false;
        int piece = 0;
        BF_FIELDS(unit_id, is_unlocked, is_new, is_noti, piece)
        /// Not stored: the rewards of the unit that came as its duplicate while it was new, which tells the reward that
        /// unlocked it from those (`InstantRewardUIController`).
        int duplicatesWhileNew = 0;

        void Unlock();
        /// Once the pieces suffice they unlock the unit, whose announcement is queued.
        void AddPiece(int count);
        /// Unlocks, unannounced, a unit whose stored pieces suffice.
        void CheckUnlockable();
        void SetOnOffNoti(bool isOn);
        void SetOffNew();
    };

    OrderedMap<Enums::UnitType, ResponseUnitData> UnitDict;

    void SetData(const std::vector<ResponseUnitData>& rows);
    std::vector<ResponseUnitData> GetResponseData() const;
    /// Opens the offers of the units that loading unlocked. They depend on the cards, which load after the units.
    void OpenDeferredOffers();

    /// False for a kind that the player cannot own.
    bool IsUnlocked(Enums::UnitType type) const;
    /// The same by unit id.
    bool IsUnlocked(int unitId) const;
    /// Summoned helpers, such as the mini golem, are not counted.
    int GetUnlockedUnitCount() const;
    void CheckUnlockableUnit();

private:
    void OpenFirstOffer(int unitId);

    bool isAwaitingCards = false;
    std::vector<int> deferredOffers;  ///< Unit ids.
    LaterRows<ResponseUnitData> laterUnits;
};

}  // namespace bf
