/*
 * Fills the window that explains the random card draw: a total chance for each tier, and a row for
 * each unit card with its own share. Both come from ChanceText, which weighs a tier against all
 * tiers. The rows are made on the first opening, tier by tier in the order of the totals, and are
 * refreshed at each opening because units may have been unlocked since. A change of language
 * redraws totals and rows alike.
 */
#include "ui/gacha/summon/DrawInfoUIController.h"

#include "battle/flow/debug/ColorContainer.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/localization/LocalizationManager.h"
#include "core/panel/Controls.h"
#include "data/roster/UnitDataArchive.h"
#include "support/text/NumberFormat.h"
#include "ui/progression/units/UnitRarityTextPreset.h"

namespace bf {
namespace {

/// The tier's chance, shared among so many.
std::string ChanceText(Enums::Tier tier, int sharers) {
    int sum = 0;
    // The weights need not add up to 100. With weights 6, 3 and 1, the tier of weight 3 has 30%,
    // and shared among four units it shows as 7.5%. `sharers` must not be 0.
    for (const auto& [any, weight] : NewCardConfig::CardRarityPerDict) sum += weight;
    return FormatGrouped(100.0 * NewCardConfig::CardRarityPerDict.at(tier) / sum / sharers, 1) + "%";
}

}  // namespace

void DrawInfoItem::Initialized(int card_id) {
    const int unit_id = NewCardConfig::CardDict.at(card_id).unit_id;
    const auto& unit = UnitConfig::UnitDict.at(unit_id);
    unit_type = unit.unit_type;
    unit_tier = unit.unit_tier;
    portrait->sprite = ItemSpriteContainer::Instance()->GetUnitAFrame(unit_id);
    unit_name_text->LocalizeByKey(BFR::Constants::GetUnitNameKey(unit_type));
    unit_rarity_preset->SetRarity(unit_tier, unit_type);
    unit_name_text->Text()->color = ratio_per_text->color = ColorContainer::Instance()->GetRarityColor(unit_tier);
    LocalizationManager::Instance()->OnLanguageChanged.AddOnce(this, &DrawInfoItem::RefreshUI);
    RefreshUI();
}

void DrawInfoItem::RefreshUI() {
    const bool isOwned = UnitDataArchive::Instance()->IsUnlocked(unit_type);
    lockObj->SetActive(!isOwned);
    // A locked unit skips the division, so a tier without an owned unit does not divide by zero.
    ratio_per_text->SetText(isOwned ? ChanceText(unit_tier, NewCardConfig::TotalTierUnitCount(unit_tier, true))
                                    : "00.0%");
}

void DrawInfoUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &DrawInfoUIController::CloseUI);
    LocalizationManager::Instance()->OnLanguageChanged.AddOnce(this, &DrawInfoUIController::ShowTotals);
    ShowTotals();
}

void DrawInfoUIController::ShowTotals() {
    for (const auto& [tier, text] : totalTexts) text->SetText(ChanceText(tier, 1));
}

void DrawInfoUIController::SetOnUI() {
    PanelController::SetOnUI();
    // Rows are added once. Without this test each opening would append the whole list again.
    if (drawInfoList.empty()) {
        for (const auto& [tier, text] : totalTexts) AddRows(tier);
    }
    for (const auto& row : drawInfoList) row->RefreshUI();
}

void DrawInfoUIController::AddRows(Enums::Tier tier) {
    for (const auto& [cardId, card] : NewCardConfig::CardDict) {
        if (UnitConfig::UnitDict.at(card.unit_id).unit_tier != tier) continue;
        scene::BuildApart([&] { drawInfoList.push_back(DrawInfoItem::Build(*rowParent)); });
        // The row is in the list before it is filled, so `back()` is the one just built.
        drawInfoList.back()->Initialized(cardId);
    }
}

}  // namespace bf
