#pragma once

#include <vector>

#include "core/DataWithObserver.h"
#include "core/Enums.h"
#include "data/DataArchive.h"
#include "support/collections/Lists.h"
#include "support/collections/OrderedMap.h"
#include "support/math/Counts.h"
#include "support/record/Fields.h"

namespace bf {

/// The level, experience and promotion of each unit's card, which is what makes the unit stronger in battle.
class CardDataArchive : public DataArchive<CardDataArchive> {
public:
    static constexpr const char* dbkey = "new_card";

    /// A row of the old "card" record, which had one card per unit and stat. Only read, to migrate it.
    struct ResponseCardData {
        int choice_id = 0;
        int level = 0;
        int gauge = 0;
        BF_FIELDS(choice_id, level, gauge)
    };

    struct ResponseNewCardData {
        int card_id = 0;
        int level = 0;
        int gauge = 0;
        int promotion_level = 0;
        BF_FIELDS(card_id, level, gauge, promotion_level)
    };

    struct CardData {
        int card_id = 0;
        DataWithObserver<int> level;  ///< From 0; screens show one more.
        DataWithObserver<int> gauge;  ///< Experience not yet spent on a level.
        DataWithObserver<int> promotion_level;
        TableLevel storedLevel;

        /// Spends experience for one level. The caller checks `IsUpgradable` and pays the gold.
        void Upgrade();
        /// Pays for and takes the next promotion. The caller checks the level and the balance.
        void Promotion();
        /// Whether experience and gold suffice and no promotion stands in the way.
        bool IsUpgradable() const;
        /// The next level if the experience covers it, else the current one.
        int UpgrdableLevel() const;
        /// Whether the card is at its top level, or holds all the experience needed to get there.
        bool IsMaxLevel() const;
        /// Whether the card has reached the level that its next promotion asks for.
        bool IsAwaitingPromotion() const;
    };

    /// By card id.
    OrderedMap<int, CardData> CardDict;

    void SetData(const std::vector<ResponseCardData>& oldRows, const std::vector<ResponseNewCardData>& rows);
    std::vector<ResponseNewCardData> GetResponseData() const;

    /// The card that levels this unit; null for a unit without one, such as an enemy.
    CardData* FindByUnit(int unitId);
    /// 0 for a unit without a card.
    int PromotionOf(int unitId) {
        const CardData* card = FindByUnit(unitId);
        return card ? card->promotion_level.Value() : 0;
    }
    /// Adds experience. An unknown card is ignored.
    void AddCard(int cardId, int count = 1);

    /// Whether some owned unit's card still has use for experience.
    bool HasNotMaxLevelCard() const;
    /// Whether the player owns a unit of this tier.
    bool IsHasTierCard(Enums::Tier tier) const;
    bool HasPromotionEnableUnit() const;
    int GetCardCount_UpperCardLevel(int level) const;
    int GetCardCount_UpperPromotionLevel(int level) const;
    /// All card experience ever collected.
    int GetTotalCardCount() const;
    /// The sum of the shown levels of the owned units.
    int GetTotalCardLevel() const;

private:
    void MigrateOldCards(const std::vector<ResponseCardData>& oldRows);

    LaterRows<ResponseNewCardData> laterCards;
};

}  // namespace bf
