#pragma once

#include <optional>
#include <vector>

#include "core/Enums.h"
#include "data/DataArchive.h"
#include "support/collections/Lists.h"
#include "support/collections/OrderedMap.h"
#include "support/math/Counts.h"
#include "support/record/Fields.h"

namespace bf {

/// Which heroes the player owns, their levels, and the pieces that unlock and level them.
class HeroDataArchive : public DataArchive<HeroDataArchive> {
public:
    static constexpr const char* dbkey = "hero";

    struct HeroData {
        int hero_type = 0;
        int level = 1;
        bool is_unlocked = false;
        bool is_new = false;
        bool is_noti = false;
        int piece = 0;
        BF_FIELDS(hero_type, level, is_unlocked, is_new, is_noti, piece)
    };

    struct ResponseHeroData {
        std::vector<HeroData> hero_data;
        int selected_hero = 0;
        BF_FIELDS(hero_data, selected_hero)
    };

    struct HeroDataInGame {
        Enums::HeroType hero_type = Enums::HeroType::None;
        int level = 1;
        bool is_unlocked = false;
        bool is_new = false;
        bool is_noti = false;
        int piece = 0;
        TableLevel storedLevel;
        /// The rewards of the hero that came as its duplicate while the hero was new (`InstantRewardUIController`).
        int duplicatesWhileNew = 0;

        /// Does nothing for a hero who is owned already.
        void Unlock();
        /// Once the pieces suffice they unlock the hero, whose announcement is queued.
        void AddPiece(int count);
        /// Unlocks, unannounced, a hero whose stored pieces suffice.
        void CheckUnlockable();
        /// Spends pieces for one level. The caller checks `AvailableHeroUpgrade` and pays the gold.
        void Upgrade();
        bool AvailableHeroUpgrade() const;
        void SetOnOffNoti(bool isOn);
        void SetOffNew();
    };

    OrderedMap<Enums::HeroType, HeroDataInGame> HeroDict;
    Enums::HeroType SelectedHero = Enums::HeroType::None;  ///< Only carried from record to record.

    void SetData(const std::optional<ResponseHeroData>& stored);
    ResponseHeroData GetResponseData() const;

    void CheckUnlockableHero();
    bool IsUnlocked(Enums::HeroType type) const;
    int GetUnlockedHeroCount() const;
    /// Heroes at this level or above; locked ones count as level 1.
    int GetCount_UpperLevel(int level) const;
    /// The sum of the levels of the owned heroes.
    int GetTotalLevel() const;

private:
    LaterRows<HeroData> laterHeroes;
};

}  // namespace bf
