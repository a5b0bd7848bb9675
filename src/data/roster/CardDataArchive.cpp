/*
 * Keeps one card per configured card id and handles its experience, levels and promotions.
 * `SetData` first creates every card at its defaults and then lays the stored rows over them, or
 * migrates the old cards if there are no new rows. From then on `AddCard` fills the gauge,
 * `Upgrade` turns it into levels and `Promotion` lifts the barrier that `IsAwaitingPromotion`
 * reports. These three call `PrepareForSave` with the archive's key, whose value comes from
 * `GetResponseData`.
 */
#include "data/roster/CardDataArchive.h"

#include <algorithm>

#include "config/units/CardConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/PromotionConfig.h"
#include "config/units/UnitConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/WeeklyChallengeDataArchive.h"
#include "data/roster/Milestone.h"
#include "data/roster/UnitDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "support/math/Counts.h"

namespace bf {
namespace {

using Achievement = Enums::ChallengeClearType;
using CardData = CardDataArchive::CardData;
using Enums::ItemIndex;

constexpr int kHighestMigratedLevel = 10;

constexpr Milestone kLevelMilestones[] = {{3, Achievement::WarriorCountAtLevel_3},
                                          {6, Achievement::WarriorCountAtLevel_6},
                                          {9, Achievement::WarriorCountAtLevel_9},
                                          {12, Achievement::WarriorCountAtLevel_12},
                                          {15, Achievement::WarriorCountAtLevel_15}};
constexpr Milestone kPromotionMilestones[] = {{1, Achievement::WarriorCountAtPromotion_1},
                                              {2, Achievement::WarriorCountAtPromotion_2}};

// `at` throws for an id that the table lacks. The cards in `CardDict` meet this, as `SetData`
// takes their ids from the same table.
const NewCardConfig::ResponseCard& RowOf(const CardData& card) { return NewCardConfig::CardDict.at(card.card_id); }
Enums::Tier TierOf(const CardData& card) { return UnitConfig::UnitDict.at(RowOf(card).unit_id).unit_tier; }
bool IsOwned(const CardData& card) { return UnitDataArchive::Instance()->IsUnlocked(RowOf(card).unit_id); }

/// Null once the card is fully promoted.
const PromotionConfig::Promotion* NextPromotionOf(const CardData& card) {
    // Steps are filed under the promotion they lead to, so a card at 0 looks up step 1.
    return PromotionConfig::PromotionDict.at(TierOf(card)).Find(card.promotion_level.Value() + 1);
}

// Leaves out `to`: from 2 to 5 adds the experience of levels 2, 3 and 4. If `from` is not below
// `to`, the sum is 0.
int ExpBetweenLevels(const CardData& card, int from, int to) {
    int exp = 0;
    for (int level = from; level < to; ++level) exp += RowOf(card).GetExp(level);
    return exp;
}

bool IsPromotionCurrency(ItemIndex kind) {
    return kind == ItemIndex::Normal_Currency || kind == ItemIndex::Rare_Currency || kind == ItemIndex::Epic_Currency;
}

/// Adds up a number, or counts a condition, over all cards.
int Sum(const OrderedMap<int, CardData>& cards, auto valueOf) {
    int sum = 0;
    // A condition adds 1 when it holds and 0 when not, so counts and totals share this loop.
    for (const auto& [id, card] : cards) sum += valueOf(card);
    return sum;
}

}  // namespace

void CardData::Upgrade() {
    const auto& row = RowOf(*this);
    // At the top level nothing is spent, reported or saved.
    if (level.Value() >= row.max_card_level) return;
    // The price is that of the level being left, so it has to be read before the level rises. With
    // a gauge of 130 at level 4 and a price of 100, the card goes to level 5 and keeps 30. The
    // lower bound keeps the gauge from going negative.
    gauge.SetValue(std::max(gauge.Value() - row.GetExp(level.Value()), 0));
    level.SetValue(level.Value() + 1);

    // Comes after the rise so that the count over all cards includes this one.
    ReportMilestone(kLevelMilestones, level.Value(),
                    [](int asked) { return CardDataArchive::Instance()->GetCardCount_UpperCardLevel(asked); });
    DailyChallengeDataArchive::Instance()->RenewalDailyChallenge(Enums::DailyChallengeType::UpgradeUnit, 1);
    WeeklyChallengeDataArchive::Instance()->RenewalWeeklyChallenge(Enums::WeeklyChallengeType::UpgradeUnit, 1);
    PurchaseDataArchive::Instance()->AddUpgradePackage(false, row.unit_id);
    BFNetworkManager::PrepareForSave(dbkey);
}

void CardData::Promotion() {
    // The step is looked up before the promotion rises, so its price belongs to the promotion
    // being taken. A fully promoted card has no step and pays nothing.
    const auto* step = NextPromotionOf(*this);
    if (!step) return;
    const auto& price = step->need_currency;
    if (IsPromotionCurrency(price.Kind())) WalletDataArchive::Of(price.Kind()).Add(-price.cnt, "unit_ascension");
    promotion_level.SetValue(promotion_level.Value() + 1);

    // As with levels, the card has to carry its new promotion before the cards are counted.
    ReportMilestone(kPromotionMilestones, promotion_level.Value(),
                    [](int asked) { return CardDataArchive::Instance()->GetCardCount_UpperPromotionLevel(asked); });
    BFNetworkManager::PrepareForSave(dbkey);
}

bool CardData::IsUpgradable() const {
    // The order matters: at the top level the first test fails, so no upgrade cost is looked up
    // for a level that has no successor.
    return UpgrdableLevel() > level.Value() && !IsAwaitingPromotion() &&
           WalletDataArchive::Of(ItemIndex::Gold).Value() >= RowOf(*this).GetUpgradeCost(level.Value());
}

int CardData::UpgrdableLevel() const {
    const auto& row = RowOf(*this);
    const int current = level.Value();
    // Goes up by one level at most, even if the gauge covers several: at level 3 with 100 asked
    // per level, a gauge of 250 gives 4. The level is tested first, so no experience is looked up
    // at the top.
    return current < row.max_card_level && gauge.Value() >= row.GetExp(current) ? current + 1 : current;
}

bool CardData::IsMaxLevel() const {
    // At the top level the range is empty and asks for 0, so a gauge of 0 is enough. At level 8 of
    // 10 the gauge has to cover levels 8 and 9 together.
    return gauge.Value() >= ExpBetweenLevels(*this, level.Value(), RowOf(*this).max_card_level);
}

bool CardData::IsAwaitingPromotion() const {
    const auto* step = NextPromotionOf(*this);
    // While this holds, `IsUpgradable` is false whatever the gauge and the gold. Without a further
    // step it is false, and the card's top level is the remaining limit.
    return step && level.Value() >= step->need_level;
}

void CardDataArchive::SetData(const std::vector<ResponseCardData>& oldRows,
                              const std::vector<ResponseNewCardData>& rows) {
    CardDict.clear();
    laterCards.Clear();
    // Every configured card gets an entry, so a card without a stored row starts at level 0
    // instead of being absent.
    for (const auto& [id, row] : NewCardConfig::CardDict) CardDict[id].card_id = id;
    // A single new row is enough to stop the migration, which otherwise would put old values over
    // newer progress.
    if (rows.empty() && !oldRows.empty()) MigrateOldCards(oldRows);
    for (const ResponseNewCardData& row : rows) {
        CardData* card = CardDict.Find(row.card_id);
        if (!card) {
            // A row whose card is not configured is set aside, and `GetResponseData` puts it back
            // among the rows it writes, so saving does not lose it.
            laterCards.Keep(row);
            continue;
        }
        // The stored level goes in through the card's `storedLevel`, and `GetResponseData` asks
        // the same object for the level to write. If two rows name the same card, the later one
        // wins.
        card->level.SetValue(card->storedLevel.Load(row.level, RowOf(*card).max_card_level));
        card->gauge.SetValue(row.gauge);
        card->promotion_level.SetValue(row.promotion_level);
    }
}

/// Each unit keeps the better of its two old cards. Nothing is marked, so this repeats until the cards are next saved.
void CardDataArchive::MigrateOldCards(const std::vector<ResponseCardData>& oldRows) {
    // A card that the old record lacks counts as level 0 with no experience.
    const auto oldCard = [&](int id) {
        const auto row = std::ranges::find(oldRows, id, &ResponseCardData::choice_id);
        return row != oldRows.end() ? *row : ResponseCardData{};
    };
    // One level weighs as much as 1000 experience: level 3 with 200 gives 3200 and beats level 2
    // with 900, which gives 2900.
    const auto worth = [](const ResponseCardData& row) { return row.level * 1000 + row.gauge; };

    for (auto& [id, card] : CardDict) {
        const Enums::UnitType type = UnitConfig::GetUnitType(RowOf(card).unit_id);
        const int hpId = CardConfig::GetCardId(type, Enums::CardType::Hp);
        const int atkId = CardConfig::GetCardId(type, Enums::CardType::Atk);
        // An id of 0 means that the unit type has no such old card; the new card then stays at its
        // defaults.
        if (hpId == 0 || atkId == 0) continue;
        // On a tie the attack card is taken.
        const ResponseCardData better = worth(oldCard(hpId)) > worth(oldCard(atkId)) ? oldCard(hpId) : oldCard(atkId);
        // An old card at level 14 with 30 experience becomes level 10 with 0, while one at level
        // 10 with 30 keeps both. The promotion stays at its default, as the old rows have none.
        card.level.SetValue(std::min(better.level, kHighestMigratedLevel));
        card.gauge.SetValue(better.level > kHighestMigratedLevel ? 0 : better.gauge);
    }
}

std::vector<CardDataArchive::ResponseNewCardData> CardDataArchive::GetResponseData() const {
    std::vector<ResponseNewCardData> rows;
    // Cards at level 0 are written too, so after the first save there are new rows and `SetData`
    // no longer migrates.
    for (const auto& [id, card] : CardDict) {
        rows.push_back(
            {id, card.storedLevel.Stored(card.level.Value()), card.gauge.Value(), card.promotion_level.Value()});
    }
    return laterCards.After(std::move(rows));
}

CardData* CardDataArchive::FindByUnit(int unitId) {
    // Tests the unit first, so that `GetCardId` is asked just about configured units.
    return UnitConfig::UnitDict.contains(unitId) ? CardDict.Find(NewCardConfig::GetCardId(unitId)) : nullptr;
}

void CardDataArchive::AddCard(int cardId, int count) {
    CardData* card = CardDict.Find(cardId);
    // Returns before the challenges are told, so an unknown card does not advance them.
    if (!card) return;
    // Only fills the gauge. The level stays until `Upgrade` is called, however much experience has
    // gathered.
    card->gauge.SetValue(AddToCount(card->gauge.Value(), count));
    BFNetworkManager::PrepareForSave(dbkey);
    DailyChallengeDataArchive::Instance()->RenewalDailyChallenge(Enums::DailyChallengeType::GetUnitExp, count);
    WeeklyChallengeDataArchive::Instance()->RenewalWeeklyChallenge(Enums::WeeklyChallengeType::GetUnitExp, count);
}

bool CardDataArchive::HasNotMaxLevelCard() const {
    return Sum(CardDict, [](const CardData& card) { return IsOwned(card) && !card.IsMaxLevel(); }) > 0;
}

bool CardDataArchive::IsHasTierCard(Enums::Tier tier) const {
    return Sum(CardDict, [&](const CardData& card) { return IsOwned(card) && TierOf(card) == tier; }) > 0;
}

bool CardDataArchive::HasPromotionEnableUnit() const {
    // Looks at the level alone; whether the player can pay is left to the caller.
    return Sum(CardDict, [](const CardData& card) { return card.IsAwaitingPromotion(); }) > 0;
}

int CardDataArchive::GetCardCount_UpperCardLevel(int level) const {
    // Compares the level as stored, from 0, so asking for 3 counts the cards that screens show at
    // level 4 or higher.
    return Sum(CardDict, [&](const CardData& card) { return card.level.Value() >= level; });
}

int CardDataArchive::GetCardCount_UpperPromotionLevel(int level) const {
    return Sum(CardDict, [&](const CardData& card) { return card.promotion_level.Value() >= level; });
}

int CardDataArchive::GetTotalCardCount() const {
    // Adds what the levels have cost to what is still held: a card at level 2 with 30 in its gauge
    // counts the experience of levels 0 and 1 plus 30.
    return Sum(CardDict,
               [](const CardData& card) { return ExpBetweenLevels(card, 0, card.level.Value()) + card.gauge.Value(); });
}

int CardDataArchive::GetTotalCardLevel() const {
    // Owned cards at stored levels 0 and 4 give 1 + 5 = 6; a card whose unit is not owned adds
    // nothing.
    return Sum(CardDict, [](const CardData& card) { return IsOwned(card) ? card.level.Value() + 1 : 0; });
}

}  // namespace bf
