/*
 * Builds the trait tree from the config, shows the selected trait's details, sells its levels and
 * runs the reset popup. `selected_trait_id` links the parts: a tap on a tile sets it, and the
 * price, the stats and `Buy` all read it. Purchases and resets do not redraw the tree themselves.
 * They refresh the point wallets, whose `OnRefreshWealth` event calls `RefreshUI`.
 */
#include "ui/progression/enhance/TraitTabUIController.h"

#include <cmath>

#include "battle/flow/debug/CheatManager.h"
#include "config/traits/TraitConfig.h"
#include "config/traits/TraitTreeConfig.h"
#include "core/Constants.h"
#include "core/QuenUtility.h"
#include "core/panel/Controls.h"
#include "core/widgets/CurrencyButtonItem.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/trait/TraitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/ui/ScrollView.h"
#include "support/collections/Lists.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/progression/enhance/TraitItem.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using Enums::Trait;

// Selected when the tab is first set up, and also the trait whose level tells whether anything has
// been bought.
constexpr int kRootTrait = 1;
/// In the order of a price's two parts.
constexpr std::array kPoints{ItemIndex::TraitPoint, ItemIndex::High_TraitPoint};

enum class Subject { None, Unit, Skill };
enum class Number { Whole, Percent, FinePercent };

/// A subject's name comes before the number.
struct Wording {
    const char* key;
    // An entry with nothing but a key is thus written as a percentage without a name.
    Number number = Number::Percent;
    Subject subject = Subject::None;
};

const std::map<Trait, Wording> kWordings{
    {Trait::Unit_Atk_Up, {"trait_ability_unit_atk", Number::Percent, Subject::Unit}},
    {Trait::Unit_Hp_Up, {"trait_ability_unit_hp", Number::Percent, Subject::Unit}},
    {Trait::All_Unit_Atk_Up, {"trait_ability_all_atk"}},
    {Trait::All_Unit_Hp_Up, {"trait_ability_all_hp"}},
    {Trait::Meat_ProduceSpeed_Up, {"trait_ability_meat_speed"}},
    {Trait::Base_Meat_Up, {"trait_ability_meat_start", Number::Whole}},
    {Trait::Skill_Unlock, {"trait_ability_unlock_skill", Number::Whole, Subject::Skill}},
    {Trait::Skill_Enhance, {"trait_ability_upgrade_skill", Number::Whole, Subject::Skill}},
    {Trait::Fortress_Hp_Up, {"trait_ability_base_hp", Number::Whole}},
    {Trait::Stage_Reward_Gold, {"trait_ability_gold_stage"}},
    {Trait::Dungeon_Reward_Gold, {"trait_ability_gold_dungeon"}},
    {Trait::Drop_Gold_Per, {"trait_ability_gold_get"}},
    {Trait::Get_Choice_Immediately, {"trait_ability_start_choice"}},
    {Trait::Decrease_Hero_Cost, {"trait_ability_hero_price"}},
    {Trait::Play_Skill_Repeat, {"trait_ability_multiple_skill", Number::Whole, Subject::Skill}},
    {Trait::All_Unit_Spec_Up, {"trait_ability_all_unit_up"}},
    {Trait::Enemy_Death_Meat, {"trait_ability_get_meat_kill"}},
    {Trait::Unit_Death_Meat, {"trait_ability_get_meat_die", Number::FinePercent}},
    {Trait::Hero_Immediately_Skill, {"trait_ability_use_hero_skill_now"}},
    {Trait::Hero_Immediately_Summon, {"trait_ability_use_hero_now"}},
};

// A stat of 0.254 becomes "0" as Whole, "25" as Percent and "25.4" as FinePercent. The `g` format
// drops a trailing zero, so 0.05 gives "5" as FinePercent.
std::string Write(float stat, Number form) {
    if (form == Number::FinePercent) return fmt::format("{:g}", std::nearbyint(stat * 1000) / 10);
    return std::to_string(QuenUtility::RoundToInt(form == Number::Percent ? stat * 100 : stat));
}

void DescribeStat(LocalizedTMP& label, int traitId, int level) {
    const auto& trait = TraitConfig::TraitDict.at(traitId);
    // A trait type without a wording leaves the label as it was, including text from the trait
    // shown before.
    if (!kWordings.contains(trait.trait_type)) return;
    const Wording& wording = kWordings.at(trait.trait_type);
    const std::string number = Write(TraitConfig::GetTraitStat(traitId, level), wording.number);
    if (wording.subject == Subject::None) {
        label.Localize(wording.key, number);
        return;
    }
    const std::string name = wording.subject == Subject::Unit ? BFR::Constants::GetUnitNameKey(trait.unit_id)
                                                              : BFR::Constants::GetSkillNameKey(trait.skill_id);
    // In the wording, `*` stands for the subject's name and `@` for the number.
    label.LocalizedByReplaceKey(wording.key, "*", name, "@", number);
}

// Hands out the live record, not a copy, so a write through it changes the archive. The id must
// exist, since `at` throws otherwise.
TraitDataArchive::ResponseTrait& RecordOf(int traitId) { return TraitDataArchive::Instance()->TraitDict.at(traitId); }
bool IsAnythingBought() { return RecordOf(kRootTrait).level > 0; }

void RefreshPoints() {
    for (const auto currency : kPoints) WalletDataArchive::Of(currency).Refresh();
}

}  // namespace

// Needs three passes over the tiles: create all, place all, then initialize all. A tile measures
// its lines to other tiles, so every one of them must exist and have its position before the last
// pass.
void TraitTabUIController::Initialized() {
    for (const auto& [id, trait] : TraitConfig::TraitDict) {
        traitDict.Set(id, scene::Instantiate(*scrollView->content, TraitItem::Build, lineParent));
    }
    LayOutNodes();
    for (const auto& [id, item] : traitDict) item->Initialized(id, this);

    // Both buttons lead to `Buy`, which is given the tapped one so that it can block just that
    // button.
    upgradeCurrencyButton->AddOnClickEvent([this](Ref<Button> button) { Buy(button); });
    multiUpgradeCurrencyButton->AddOnClickEvent([this](Ref<Button> button) { Buy(button); });
    OnTap(traitResetButton, this, [] { TraitResetUIController::Instance()->SetOnUI(); });
    OnTap(traitMaxButton, this, &TraitTabUIController::MaxOutForTesting);
    // Comes before the wallet subscriptions, because `RefreshUI` looks up the selected id and
    // needs one that exists.
    SetSelectedTrait(kRootTrait);
    for (const auto currency : kPoints) {
        WalletDataArchive::Of(currency).OnRefreshWealth.Add(this, &TraitTabUIController::RefreshUI);
    }
    CheatManager::Instance()->ShowToDevelopers(traitMaxButton->GetNode());
}

void TraitTabUIController::LayOutNodes() {
    float y = kRootHeight;
    for (int tier = 1; tier <= TraitTreeConfig::MaxTraitLevel; ++tier, y += NodeSizeY) {
        const auto row = TraitTreeConfig::GetTraitsInLevel(tier);
        const float spacing = row.size() <= 4 ? NodeSizeX : NodeSizeX_over5;
        // Centres the row about x = 0: three nodes stand at -spacing, 0 and +spacing, four at
        // -1.5, -0.5, 0.5 and 1.5 times the spacing.
        for (float x = -spacing * (Count(row) - 1) / 2; const auto* node : row) {
            GetTraitItem(node->trait_id)->GetNode().SetAnchoredPosition({x, y});
            x += spacing;
        }
    }
    // After the loop, y is one full step above the top tier. Taking off half a step leaves half a
    // step of room over that tier's centre.
    scrollView->content->SetHeight(y - NodeSizeY / 2);
}

void TraitTabUIController::SetOnUI() {
    TopUIController::Instance()->SetTopUI(TopUIController::TopState::TraitTab);
    TabUIController::SetOnUI();
    // Keeps the sparks of an earlier purchase from showing when the tab opens again.
    upgradeFx->SetActive(false);
    scrollView->SetEnabled(false);
    // Drops the timer of a previous opening, which would otherwise switch scrolling back on before
    // this opening's 0.3 seconds are over.
    tween::Kill(scrollView);
    tween::Delay(scrollView, 0.3f, [this] { scrollView->SetEnabled(true); }).RealTime();
}

void TraitTabUIController::RefreshUI() {
    SetSelectedTrait(selected_trait_id);
    RefreshTraitGraph();
}

void TraitTabUIController::RefreshTraitGraph() {
    for (const auto& [id, item] : traitDict) item->RefreshUI();
}

// Serves both a new choice and a plain redraw, for which `RefreshUI` passes the id already
// selected.
void TraitTabUIController::SetSelectedTrait(int traitId) {
    selected_trait_id = traitId;
    for (const auto& [id, item] : traitDict) item->SetSelectedObj(id == traitId);

    const auto& trait = TraitConfig::TraitDict.at(traitId);
    const auto& record = RecordOf(traitId);
    selectedTraitImage->sprite = TraitItem::IconOf(traitId);
    selectedTraitFrame->SetSprite(trait.trait_grade == Enums::TraitGrade::Normal ? 0 : 1);
    selectedTraitLevelLocalizedTMP->Localize("text_trait_level", record.level, trait.trait_max_level);

    // A trait is locked, for sale or at its maximum, and just one of these holds. An unlocked
    // trait at 10 of 10 is not for sale, so it gets the maximum notice.
    const bool isForSale = !record.IsLock() && record.level < trait.trait_max_level;
    lockButton->SetActive(record.IsLock());
    maxLevelButton->SetActive(!record.IsLock() && !isForSale);
    ShowPrice(isForSale);
    ShowStats(record.IsLock() ? 0 : record.level, isForSale);
    traitResetButton->interactable = IsAnythingBought();
}

// Also runs for traits that are not for sale, since it is what withdraws the buy buttons. Part 0
// of the price is in trait points and part 1 in high trait points, as in `kPoints`.
void TraitTabUIController::ShowPrice(bool isForSale) {
    const auto cost = TraitConfig::GetNextLevelUpgradeCost(selected_trait_id, RecordOf(selected_trait_id).level);
    const auto covers = [&](int part) { return WalletDataArchive::Of(kPoints[part]).Value() >= cost.at(part); };
    const bool costsBoth = cost.at(0) != 0 && cost.at(1) != 0;

    // The first argument says whether the price can be paid, the second whether this button is the
    // one to offer.
    upgradeCurrencyButton->SetCostText(ToText(cost[0])).SetButtonActive(covers(0), isForSale && !costsBoth);
    upgradeNoti->SetActive(covers(0));
    // Each amount is coloured by its own balance: with enough trait points but too few high ones,
    // the colours get {true, false} and the button counts as not payable.
    multiUpgradeCurrencyButton->SetCostText(Texts{ToText(cost[0]), ToText(cost[1])})
        .SetButtonActive_WithTextColor(covers(0) && covers(1), isForSale && costsBoth, {covers(0), covers(1)});
    multiUpgradeNoti->SetActive(covers(0) && covers(1));
}

// For sale at level 3, the pair shows levels 3 and 4. At the maximum there is no next level, so
// the single line shows the present one. At level 0 it shows level 1, which is what the first
// purchase brings.
void TraitTabUIController::ShowStats(int level, bool isForSale) {
    const bool compares = isForSale && level > 0;
    singleLine_statLocalizedTMP->SetActive(!compares);
    statDoubleLine->SetActive(compares);
    if (compares) {
        DescribeStat(*doubleLine_beforeLocalizedTMP, selected_trait_id, level);
        DescribeStat(*doubleLine_afterLocalizedTMP, selected_trait_id, level + 1);
    } else {
        DescribeStat(*singleLine_statLocalizedTMP, selected_trait_id, std::max(level, 1));
    }
}

void TraitTabUIController::Buy(Ref<Button> button) {
    PlaySfx(&SfxController::Sfx_Traitup);
    // Copied because the player may select another trait before the purchase is through; the
    // celebration must still concern the one bought.
    const int traitId = selected_trait_id;
    // Turns away a trait that cannot be upgraded, and any tap while another purchase is under way.
    // The sound has already played by then.
    if (!RecordOf(traitId).IsUpgradable() || purchase::IsUnderWay()) return;
    TraitDataArchive::Instance()->TraitUpgrade(traitId);
    button->interactable = false;

    const auto celebrate = [this, button, traitId] {
        progression::Replay(*upgradeFx);
        // Must precede `RefreshPoints`, whose redraw goes through `ShowPrice` and decides anew,
        // from the changed balance, whether the button can be used.
        button->interactable = true;
        // Level 1 means this was the first purchase of the trait, the moment at which its lines
        // light up.
        if (RecordOf(traitId).level == 1) GetTraitItem(traitId)->FillConnectors();
        RefreshPoints();
    };
    purchase::Commit(this, celebrate);
}

void TraitTabUIController::MaxOutForTesting() {
    // Writes the levels straight into the records without taking any points, so the redraw is
    // called directly instead of coming from a wallet refresh.
    for (const auto& [id, trait] : TraitConfig::TraitDict) RecordOf(id).level = trait.trait_max_level;
    RefreshUI();
}

void TraitResetUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &TraitResetUIController::CloseUI);
    OnTap(resetButton->GetButton(), this, &TraitResetUIController::Reset);
    resetButton->Initialized("trait_reset_button", ToText(BFR::Constants::TraitResetCost));
}

void TraitResetUIController::SetOnUI() {
    PanelController::SetOnUI();
    // Judged at every opening, because the gold may have changed and `Reset` leaves the button
    // disabled.
    resetButton->SetButtonActive(progression::HasGold(BFR::Constants::TraitResetCost));
}

void TraitResetUIController::Reset() {
    // Checks the gold again at the tap, along with whether there is anything to reset. If either
    // fails, the popup just closes.
    if (progression::HasGold(BFR::Constants::TraitResetCost) && IsAnythingBought()) {
        TraitDataArchive::Instance()->TraitReset(false);
        // Blocks a second tap while the save is running.
        resetButton->GetButton()->interactable = false;
        // The tree redraws itself when the points are refreshed.
        const auto showRefund = [] {
            RefreshPoints();
            WalletDataArchive::Of(ItemIndex::Gold).Refresh();
        };
        // The popup closes without waiting for the save. `showRefund` captures nothing, so it does
        // not depend on the popup's state when it runs.
        BFNetworkManager::Instance()->SaveData(this, showRefund, true);
    }
    CloseUI();
}

}  // namespace bf
