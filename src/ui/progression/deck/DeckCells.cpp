/*
 * Fills the deck's cards, slots, menu items and lobby button from three sources: the fixed unit
 * config, the player's cards for level and promotion, and the unit archive for ownership and
 * new-unit dots. Nothing is cached beyond a unit's id, type, tier and order, so a change of data
 * shows only after the next SetUnit or RefreshUI. A tap on a menu item goes through Choose, which
 * either refuses it or passes the unit to the menu, and the menu then redraws slots and items.
 */
#include "ui/progression/deck/DeckCells.h"

#include "config/units/PromotionConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/assets/ItemSpineContainer.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/localization/LocalizationManager.h"
#include "core/panel/Controls.h"
#include "core/popups/InstantMsgUIController.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/text/NumberFormat.h"
#include "ui/progression/deck/DeployUIController.h"
#include "ui/progression/deck/DeployUnitMenuUI.h"

namespace bf {
namespace {

const UnitConfig::Unit& UnitOf(int unitId) { return UnitConfig::UnitDict.at(unitId); }

// Goes by type alone; the tier plays no part, so callers that care about it test it themselves.
bool IsEpicPlus(Enums::UnitType type) {
    return type == Enums::UnitType::Freischutz || type == Enums::UnitType::DragonFighter;
}

// Levels are stored from 0 and shown from 1: a stored 4 reads as 5. A unit without a card counts
// as 0 and so reads as 1.
int LevelOf(int unitId) {
    const auto* card = CardDataArchive::Instance()->FindByUnit(unitId);
    return card ? card->level.Value() : 0;
}

int PromotionOf(int unitId) {
    const auto* card = CardDataArchive::Instance()->FindByUnit(unitId);
    return card ? card->promotion_level.Value() : 0;
}

}  // namespace

void DeckCardFrame::SetUnit(int unitId) {
    const auto& unit = UnitOf(unitId);
    const bool isEpicPlus = IsEpicPlus(unit.unit_type);
    epicPlusBG->SetActive(isEpicPlus && unit.unit_tier == Enums::Tier::Epic);
    // Reads the state set one line above, so that exactly one of the two backgrounds is on.
    // Swapping the lines would go by the previous unit.
    normalBG->SetActive(!epicPlusBG->IsActiveSelf());
    // Tiers count from 1 and sprites from 0, so tier 2 takes sprite 1.
    normalBG->SetSprite(ToInt(unit.unit_tier) - 1);
    for (int i = 0; i < Count(promotionStar); ++i) {
        // Only the entry of the exact promotion is on. At promotion 2 that is entry 1, whose star
        // node already holds both stars; at 0 none is on.
        const bool isShown = PromotionOf(unitId) == i + 1;
        normalPromotionFrame[i]->SetActive(isShown && !isEpicPlus);
        epicPlusPromotionFrame[i]->SetActive(isShown && isEpicPlus);
        promotionStar[i]->SetActive(isShown);
    }
}

void DeployUnitSlotUI::SetUnit(int unitId) {
    unit_id = unitId;
    const bool isEmpty = unitId == 0;
    // An empty slot gets its dot only if some unlocked unit is still outside the deck: 4 in the
    // deck and 6 unlocked show it, 4 and 4 do not.
    const bool hasSpareUnit =
        Count(DeployUIController::Instance()->CurrentDeck) < UnitDataArchive::Instance()->GetUnlockedUnitCount();
    activeObj->SetActive(!isEmpty);
    emptyObj->SetActive(isEmpty);
    noti->SetActive(isEmpty && hasSpareUnit);
    // The lookups below need a real unit, and 0 only marks an empty slot.
    if (isEmpty) return;

    unitImage->sprite = ItemSpriteContainer::Instance()->GetUnitImage(unitId, PromotionOf(unitId));
    levelTMP->Localize("text_level", LevelOf(unitId) + 1);
    frame->SetUnit(unitId);
}

void DeployUnitSlotUI::AddOnClick(Action onClick) { unitButton->OnClick.Set(this, std::move(onClick)); }

void DeployUnitItem::Initialized(int unitId) {
    const auto& unit = UnitOf(unitId);
    unit_id = unitId;
    unit_type = unit.unit_type;
    unit_tier = unit.unit_tier;
    unit_place_order = unit.place_order;
    GetNode().name = fmt::format("unit_{}", unitId);
    OnTap(itemButton, this, &DeployUnitItem::Choose);
    // The cooldown is set as plain text, so the item has to redraw it itself when the language
    // changes.
    LocalizationManager::Instance()->OnLanguageChanged.AddOnce(this, &DeployUnitItem::ShowCooldown);
    RefreshUI();
}

bool DeployUnitItem::IsUnlocked() const { return UnitDataArchive::Instance()->IsUnlocked(unit_type); }

int DeployUnitItem::CardLevel() const { return LevelOf(unit_id); }

void DeployUnitItem::RefreshUI() {
    const auto editor = DeployUIController::Instance();
    const bool isUnlocked = IsUnlocked();
    // A locked unit is not asked about bans, so the lock and the ban cover never show together.
    const bool isBanned = isUnlocked && editor->IsBanned(unit_id);
    const int slot = isUnlocked ? IndexOf(editor->CurrentDeck, unit_id) : -1;

    ShowFigure();
    frame->SetUnit(unit_id);
    lockObj->SetActive(!isUnlocked);
    banObj->SetActive(isBanned);
    selectedObj->SetActive(slot >= 0);
    // The check mark means the unit is somewhere in the deck, this frame that it sits in the slot
    // being filled. A slot of -1 matches neither, as selected slots count from 0.
    selectedFrame->SetActive(slot == editor->unitMenuUI->SelectedIndex());
    levelTMP->SetActive(isUnlocked && !isBanned);
    levelTMP->Localize("text_level", CardLevel() + 1);
    // This dictionary is keyed by unit type, unlike the config's, which is keyed by unit id.
    noti->SetActive(UnitDataArchive::Instance()->UnitDict.at(unit_type).is_noti);
    ShowCooldown();
}

void DeployUnitItem::ShowCooldown() { coolTimeText->SetText(FormatFixed(UnitOf(unit_id).unit_cooltime, 1) + "s"); }

void DeployUnitItem::ShowFigure() {
    const SkeletonData* figure = ItemSpineContainer::Instance()->GetUnitSpine(unit_id);
    skeleton->SetData(figure, BFR::Constants::GetPromotionSkinName(PromotionOf(unit_id)));
    skeleton->Play(BFR::Constants::GetIdleUIAnimName(figure), true);
    skeleton->grey = IsUnlocked() ? 0 : 1;
}

// The dot goes first, so even a refused tap counts as having seen the unit. A unit already in the
// deck is then ignored silently, which keeps duplicates out, while a locked or banned one is
// answered with a message.
void DeployUnitItem::Choose() {
    if (auto& owned = UnitDataArchive::Instance()->UnitDict.at(unit_type); owned.is_noti) owned.SetOnOffNoti(false);
    noti->SetActive(false);

    const auto editor = DeployUIController::Instance();
    const auto toast = InstantMsgUIController::Instance();
    if (Contains(editor->CurrentDeck, unit_id)) return;
    if (!IsUnlocked()) {
        return toast->PlayLocalKeyMsg(IsEpicPlus(unit_type) ? "unit_select_pu_unit_epicplus"
                                                            : "unit_select_pu_unit_all");
    }
    if (editor->IsBanned(unit_id)) return toast->PlayLocalKeyMsg("unit_select_pu_banned_unit");
    editor->unitMenuUI->SetSelectedUnit(unit_id);
}

// Works on a copy, because the sort would otherwise change the slot order of the stored deck.
void DeckButtonInfo::RefreshUI() {
    std::vector<int> deck = PlayerDataArchive::Instance()->Data_1_13.stage_deck;
    if (Count(deck) < BFR::Constants::MinDeckUnitCount) return;

    // Highest tier first, then highest level: tier 3 at level 1 comes before tier 2 at level 9.
    // Equal units keep their slot order.
    std::ranges::stable_sort(deck, std::greater(), [](int id) { return std::pair(UnitOf(id).unit_tier, LevelOf(id)); });
    for (size_t rank = 0; rank < unit_img.size(); ++rank) {
        const int id = deck[rank];
        const int promotion =
            std::min(PromotionConfig::PromotionMaxLevel.ValueOr(UnitOf(id).unit_tier), PromotionOf(id));
        // Filled backwards, so that the best unit, rank 0, takes the last image, which lies on
        // top, and rank 2 takes the first.
        unit_img[unit_img.size() - 1 - rank]->sprite = ItemSpriteContainer::Instance()->GetUnitFrame(id, promotion);
    }
    noti->SetActive(std::ranges::any_of(UnitDataArchive::Instance()->UnitDict,
                                        [](const auto& entry) { return entry.second.is_noti; }));
}

}  // namespace bf
