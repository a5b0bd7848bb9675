/*
 * Draws the rows of the trait tree and handles taps on their traits. A row's Initialized gives it
 * a grade and passes trait ids to its items, which must happen before anything is refreshed. Items
 * take their look from TraitRules and report taps to UpgradeUIController, and a special trait also
 * drives the gauge of its row.
 */
#include "ui/progression/traits/UpgradeTechTree.h"

#include "config/account/AccountConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/account/AccountDataArchive.h"
#include "support/collections/Lists.h"
#include "ui/progression/traits/TraitRules.h"
#include "ui/progression/traits/UpgradeUIController.h"

namespace bf {

void UpgradeTraitItem::OnCreate() { OnTap(traitButton, this, &UpgradeTraitItem::ToggleDetails); }

void UpgradeTraitItem::Initialized(Ref<UpgradeTechTree> techTree, int traitId) {
    TechTree = techTree;
    trait_id = traitId;
    RefreshUI();
}

void UpgradeTraitItem::RefreshUI() {
    const auto& trait = Trait();
    const auto sprites = ItemSpriteContainer::Instance();
    const bool isTaken = TraitRules::IsTaken(trait);
    // A taken trait above the current limit is not lit: with grade 8 taken and a limit of 7, it
    // looks like one out of reach.
    const bool isLit = isTaken && trait.trait_grade <= TraitRules::LimitGrade();
    const bool isOffered = TraitRules::IsOffered(trait);
    traitIcon->sprite =
        (trait.IsSpecial() ? sprites->specialTraitIconDict : sprites->normalTraitIconDict)[trait.trait_type];
    traitIcon->grey = isLit ? 0 : isOffered ? 0.25f : 0.8f;
    frameSpriteCont->SetSprite(isLit ? 2 : isOffered ? 1 : 0);
    noti->SetActive(isOffered && TraitRules::IsAffordable(trait));
    if (trait.IsSpecial()) TechTree->SetGaugeFill(isTaken);
    // Listeners last only until the next refresh, so they must be added after it.
    OnClick.Clear();
}

void UpgradeTraitItem::ToggleDetails() {
    const auto screen = UpgradeUIController::Instance();
    // A second tap on the selected trait closes its details; a tap on another one moves them
    // there.
    if (screen->isTraitInfoOn && screen->SelectedTraitId == trait_id) {
        screen->SetOnOffTraitInfo(false, {});
    } else {
        screen->SetOnOffTraitInfo(true, this);
    }
    OnClick();
}

void UpgradeTraitItem::UpgradeFx(bool normalTrait) {
    upgradeFx->SetActive(true);
    tween::Delay(this, 1, [this] { upgradeFx->SetActive(false); }).RealTime();
    if (!normalTrait) TechTree->UpgradeFx();
}

void UpgradeTechTree::Initialized(int grade) {
    trait_grade = grade;
    // Grade 1 sits at bottom_posY, and grade 4 three steps above it.
    GetNode().SetAnchoredPosition({0, UpgradeUIController::bottom_posY + UpgradeUIController::item_posY * (grade - 1)});
    const auto* level =
        FindIf(AccountConfig::LevelDict, [grade](const auto& entry) { return entry.second.trait_grade == grade; });
    AccountLevel = level ? level->first : -1;
    RefreshLevelMarker();

    // A grade without traits gives an empty list instead of a failed lookup. The first id is the
    // normal trait, the second the special one.
    const std::vector<int> ids =
        NewTraitConfig::TraitGradeDict.contains(grade) ? NewTraitConfig::GetTraitIdList(grade) : std::vector<int>();
    normal_traitItem->SetActive(!ids.empty());
    special_traiItem->SetActive(ids.size() > 1);
    gauge_row->SetActive(ids.size() > 1);
    if (!ids.empty()) normal_traitItem->Initialized(this, ids[0]);
    if (ids.size() > 1) special_traiItem->Initialized(this, ids[1]);
}

void UpgradeTechTree::RefreshUI() {
    for (const auto& item : {normal_traitItem, special_traiItem}) {
        // A hidden item may never have been given a trait, and its id of 0 must not be looked up.
        if (item->IsActiveSelf()) item->RefreshUI();
    }
    RefreshLevelMarker();
}

void UpgradeTechTree::RefreshLevelMarker() {
    levelObj->SetActive(AccountLevel != -1);
    levelText->SetText(std::to_string(AccountLevel));
    levelSpriteCont->SetSprite(AccountDataArchive::Instance()->Account.player_level < AccountLevel ? 1 : 0);
}

void UpgradeTechTree::SetGaugeFill(bool isFill) {
    // A running animation would otherwise go on changing the width set below.
    tween::Kill(gauge_row_fill);
    gauge_row_fill->SetActive(isFill);
    gauge_row_fill->SetWidth(isFill ? kGaugeWidth : 0);
}

void UpgradeTechTree::UpgradeFx() {
    // A refresh may already have filled the gauge, so it starts again from empty. Another refresh
    // during the run stops it and jumps to the final width.
    gauge_row_fill->SetWidth(0);
    tween::SizeDelta(gauge_row_fill, {kGaugeWidth, gauge_row_fill->SizeDelta().y}, 1).SetEase(Ease::Linear).RealTime();
}

}  // namespace bf
