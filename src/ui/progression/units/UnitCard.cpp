/*
 * Joins a card's config rows with the player's records and derives the figures, the affordability
 * checks and the purchases from them. A UnitCard holds references, so its getters follow the
 * records as they change. LevelUp and Promote change the record first and then hand
 * purchase::Commit a follow-up, which carries the screen updates and the analytics.
 */
#include "ui/progression/units/UnitCard.h"

#include "core/sound/SfxController.h"
#include "data/wallet/WalletDataArchive.h"
#include "services/analytics/PollenEventController.h"
#include "support/collections/Lists.h"
#include "ui/progression/units/CardUIController.h"
#include "ui/progression/units/UnitPromotionUIController.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using Enums::UnitType;

constexpr ItemIndex kPromotionCurrencies[] = {ItemIndex::Normal_Currency, ItemIndex::Rare_Currency,
                                              ItemIndex::Epic_Currency};

// The two bonuses multiply each other, and only the final product is rounded down: 50 with bonuses
// of 0.5 and 0.25 gives 50 * 1.5 * 1.25 = 93.75, so 93.
int Grown(float base, float levelBonus, float promotionBonus) {
    return static_cast<int>(std::floor(base * (1 + levelBonus) * (1 + promotionBonus)));
}

}  // namespace

// The unit is found through the row and the ownership through the unit, so the members must stay
// declared in this order, in which C++ initialises them.
UnitCard::UnitCard(int cardId)
    : row(NewCardConfig::CardDict.at(cardId)),
      unit(UnitConfig::UnitDict.at(row.unit_id)),
      state(CardDataArchive::Instance()->CardDict.at(cardId)),
      ownership(UnitDataArchive::Instance()->UnitDict.at(unit.unit_type)) {}

int UnitCard::AttackAt(int level) const {
    return Grown(unit.atk, row.GetStat(level), PromotionConfig::GetPromotionAtk(unit.unit_tier, Promotion()));
}

int UnitCard::HpAt(int level) const {
    return Grown(unit.hp, row.GetStat(level), PromotionConfig::GetPromotionHp(unit.unit_tier, Promotion()));
}

bool UnitCard::IsHealer() const {
    return unit.unit_type == UnitType::Priest || unit.unit_type == UnitType::TemplePriest;
}

int UnitCard::MaxPromotion() const { return PromotionConfig::PromotionMaxLevel.ValueOr(unit.unit_tier); }

// Null too for a tier that has no steps at all.
const PromotionConfig::Promotion* UnitCard::NextPromotion() const {
    const auto* steps = PromotionConfig::PromotionDict.Find(unit.unit_tier);
    return steps ? steps->Find(Promotion() + 1) : nullptr;
}

// Any later step counts, not only the next one; the level and the price are tested for each step
// by itself.
bool UnitCard::HasAffordablePromotion() const {
    const auto* steps = PromotionConfig::PromotionDict.Find(unit.unit_tier);
    return steps && std::any_of(steps->begin(), steps->end(), [this](const auto& entry) {
               const auto& step = entry.second;
               return step.promotion_level > Promotion() && step.need_level <= Level() && CanPayFor(step);
           });
}

bool UnitCard::WantsAttention() const {
    return ownership.is_unlocked && (ownership.is_noti || state.IsUpgradable() || HasAffordablePromotion());
}

void UnitCard::LevelUp(Owner owner, Action onSaved) const {
    if (IsAtMaxLevel() || purchase::IsUnderWay()) return;
    // These are read before Upgrade, since Level() and the figures that depend on it come from the
    // live record.
    const int previousLevel = Level();
    const int spentExp = NeededExp();
    const int cost = UpgradeCost();
    state.Upgrade();
    WalletDataArchive::Of(ItemIndex::Gold).Add(-cost, "unit_upgrade");

    // The follow-up keeps the card id and not this, as callers run LevelUp on a temporary that may
    // be gone by the time it is called.
    const auto succeed = [cardId = row.card_id, previousLevel, spentExp, onSaved = std::move(onSaved)] {
        const UnitCard card(cardId);
        PlaySfx(&SfxController::Sfx_Levelup);
        WalletDataArchive::Of(ItemIndex::Gold).Refresh();
        progression::RefreshTabDots();
        PollenEventController::WarriorUpgrade(card.unit.unit_type, false, spentExp, 0, card.Level() - previousLevel,
                                              previousLevel, card.Promotion());
        onSaved();
    };
    purchase::Commit(owner, succeed);
}

void UnitCard::Promote(Owner owner, Action redraw) const {
    if (purchase::IsUnderWay()) return;
    const int previousPromotion = Promotion();
    // Unlike the card's own Promotion(), which reads the level, this call makes the change, so the
    // previous value is taken first.
    state.Promotion();

    const auto succeed = [cardId = row.card_id, previousPromotion, redraw = std::move(redraw)] {
        const UnitCard card(cardId);
        for (const auto currency : kPromotionCurrencies) WalletDataArchive::Of(currency).Refresh();
        UnitPromotionUIController::Instance()->SetOnUI(cardId);
        redraw();
        progression::RefreshTabDots();
        CardUIController::Instance()->RefreshUI();
        CardUIController::Instance()->CarSkinRefresh();
        PollenEventController::WarriorUpgrade(card.unit.unit_type, true, 0, 0, card.Promotion() - previousPromotion,
                                              card.Level(), previousPromotion);
        PollenEventController::TrackClick("cards_upgrade", "cards_promotion_upgrade_btn");
    };
    purchase::Commit(owner, succeed);
}

bool IsEpicPlus(UnitType unitType) { return unitType == UnitType::Freischutz || unitType == UnitType::DragonFighter; }

// The tier's number less one is the position in the list, held within 0 to 2: tier 2 gives
// Rare_Currency, and 4 would still give Epic_Currency. The list must therefore stay in tier order.
ItemIndex PromotionCurrencyOf(Enums::Tier tier) { return kPromotionCurrencies[std::clamp(ToInt(tier) - 1, 0, 2)]; }

bool CanPayFor(const PromotionConfig::Promotion& step) {
    const ItemCount& price = step.need_currency;
    return Contains(kPromotionCurrencies, price.Kind()) && purchase::CanPay(price);
}

// The order of the result also numbers the ability texts in UnitInfoUI_CardTab, so another filter
// or sort would shift abilities to other text keys. Abilities with an equal min_lv keep the
// dictionary's order.
std::vector<const NewChoiceConfig_AB::ChoiceAll*> LevelAbilitiesOf(int unitId) {
    std::vector<const NewChoiceConfig_AB::ChoiceAll*> abilities;
    for (const auto& [id, choice] : NewChoiceConfig_AB::ChoiceAllDict) {
        const bool isOfUnit = choice.composition == NewChoiceConfig_AB::kUnitChoice && choice.require_unit_id == unitId;
        if (isOfUnit && choice.min_lv != 0 && choice.choice_tier != Enums::ChoiceTier::Rare) {
            abilities.push_back(&choice);
        }
    }
    std::ranges::stable_sort(abilities, {}, &NewChoiceConfig_AB::ChoiceAll::min_lv);
    return abilities;
}

}  // namespace bf
