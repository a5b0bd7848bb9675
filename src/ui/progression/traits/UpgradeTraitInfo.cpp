/*
 * Shows one trait at a time and takes it when its button is tapped. Initialized stores the id and
 * draws what stays fixed for that trait, while RefreshUI redraws what depends on progress and
 * wallet, and also runs on wallet events. Take goes through NewTraitDataArchive and then saves;
 * the save's callback updates the tree screen and closes this panel.
 */
#include "ui/progression/traits/UpgradeTraitInfo.h"

#include "core/QuenUtility.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/widgets/CurrencyButtonItem.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/trait/NewTraitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "support/collections/Lists.h"
#include "ui/progression/traits/TraitRules.h"
#include "ui/progression/traits/UpgradeUIController.h"

namespace bf {
namespace {

using Normal = Enums::New_NormalTraitType;
using Special = Enums::New_SpecialTraitType;

constexpr std::array kCurrencies{Enums::ItemIndex::TraitPoint, Enums::ItemIndex::Gold};

// Ties a trait type to the text key of its description. The trait's factor_1 goes into that text
// as a percentage or, with isPercent false, as a whole number whose fraction is cut off.
struct Effect {
    AssetKey type;
    const char* key;
    bool isPercent = true;
};

const std::vector<Effect> kNormalEffects{
    {Normal::All_Unit_Atk_Up, "trait_ability_all_atk"},
    {Normal::All_Unit_Hp_Up, "trait_ability_all_hp"},
    {Normal::Fortress_Atk_Up, "trait_ability_base_atk", false},
    {Normal::Fortress_Hp_Up, "trait_ability_base_hp", false},
};

const std::vector<Effect> kSpecialEffects{
    {Special::Get_Choice_Immediately, "trait_ability_start_choice"},
    {Special::Decrease_Unit_CoolTime, "trait_ability_unit_time_down"},
    {Special::Xp_Up, "trait_ability_get_exp_up"},
    {Special::Free_Choice_Reroll, "trait_ability_free_reroll", false},
    {Special::Skill_Upgrade, "trait_ability_skill_dmg"},
    {Special::Decrease_Skill_CoolTime, "trait_ability_skill_cool"},
    {Special::CriticalPer_Up, "trait_ability_cri_rate"},
    {Special::CriticalDamage_Up, "trait_ability_cri_dmg"},
};

}  // namespace

void UpgradeTraitInfo::OnCreate() {
    OnTap(upgradeButton->GetButton(), this, &UpgradeTraitInfo::Take);
    for (const auto currency : kCurrencies) {
        WalletDataArchive::Of(currency).OnRefreshWealth.Add(this, &UpgradeTraitInfo::RefreshUI);
    }
}

void UpgradeTraitInfo::Initialized(int traitId) {
    trait_id = traitId;
    const auto& trait = NewTraitConfig::TraitDict.at(trait_id);
    frameSpriteCont->SetSprite(trait.IsSpecial() ? 1 : 0);
    titleText->SetActive(!trait.IsSpecial());
    titleSpecialText->SetActive(trait.IsSpecial());
    DescribeEffect();
    costIcon->sprite = ItemSpriteContainer::Instance()->GetReward2xIcon(trait.get_cost.idx);
    upgradeButton->Initialized("text_upgrade", std::to_string(trait.get_cost.cnt));
    RefreshUI();
}

Ref<Button> UpgradeTraitInfo::TakeButton() const { return upgradeButton->GetButton(); }

void UpgradeTraitInfo::DescribeEffect() {
    const auto& trait = NewTraitConfig::TraitDict.at(trait_id);
    // The table is chosen by the trait's kind first, because trait_type is compared as a bare id
    // and normal and special types are separate enums.
    const Effect* effect = FindIf(trait.IsSpecial() ? kSpecialEffects : kNormalEffects,
                                  [&](const Effect& each) { return each.type.id == trait.trait_type; });
    // A type without a table entry hides the description instead of showing the text of the trait
    // drawn before.
    scriptText->SetActive(effect != nullptr);
    if (!effect) return;
    // The factor and the flag are captured by value, so the callback does not depend on locals of
    // this method.
    scriptText->Localize(effect->key, [factor = trait.factor_1, isPercent = effect->isPercent] {
        return isPercent ? QuenUtility::GetPercentString(factor) : std::to_string(static_cast<int>(factor));
    });
}

void UpgradeTraitInfo::RefreshUI() {
    // Wallet events also arrive while the panel is hidden or before it has shown a trait, when the
    // id is still -1 and has no entry to look up.
    if (!IsActiveSelf() || trait_id == -1) return;
    const auto& trait = NewTraitConfig::TraitDict.at(trait_id);
    upgradeButton->SetButtonActive(TraitRules::IsAffordable(trait), TraitRules::IsOffered(trait));
    // A taken trait above the grade limit gets no mark: with a limit of 5, one of grade 6 stays
    // unmarked even if taken.
    completedObj->SetActive(TraitRules::IsTaken(trait) && trait.trait_grade <= TraitRules::LimitGrade());
}

void UpgradeTraitInfo::Take() {
    const auto& trait = NewTraitConfig::TraitDict.at(trait_id);
    // The rules are checked again at the tap, whatever state the button was last drawn in.
    if (!TraitRules::IsOffered(trait) || !TraitRules::IsAffordable(trait)) return;
    const bool isNormal = !trait.IsSpecial();
    if (isNormal) {
        NewTraitDataArchive::Instance()->NormalTraitUpgrade(trait_id);
    } else {
        NewTraitDataArchive::Instance()->SpecialTraitUpgrade(trait_id);
    }

    const auto showResult = [isNormal] {
        const auto screen = UpgradeUIController::Instance();
        screen->RefreshUI();
        screen->UpgradeTrait(isNormal);
        // Closing the panel must follow UpgradeTrait, because it clears the selected item on which
        // UpgradeTrait plays its effect. The wallets come last, when a RefreshUI they trigger here
        // finds the panel inactive and returns.
        screen->SetOnOffTraitInfo(false, {});
        for (const auto currency : kCurrencies) WalletDataArchive::Of(currency).Refresh();
    };
    BFNetworkManager::Instance()->SaveData(this, showResult, true);
}

}  // namespace bf
