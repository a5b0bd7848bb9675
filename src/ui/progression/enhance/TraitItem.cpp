/*
 * Draws one tile of the trait tree and the lines from it to the traits that it opens. The tab
 * creates and places all tiles before it calls `Initialized`, which lays the lines once;
 * `RefreshUI` then redraws the tile from its saved record as often as needed.
 */
#include "ui/progression/enhance/TraitItem.h"

#include "config/traits/TraitConfig.h"
#include "config/traits/TraitTreeConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/QuenUtility.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/trait/TraitDataArchive.h"
#include "ui/progression/enhance/TraitTabUIController.h"

namespace bf {

// The gauge is 4 thinner than the line, which leaves a rim of 2 on either side.
void TraitGaugeNode::SetSize(float width) {
    GetNode().SetSize({width, 21});
    gauge->SetSize({width, 17});
}

// `RefreshUI` only switches the gauge on or off and never sets its width, so a redraw during this
// second does not disturb the growth.
void TraitGaugeNode::GaugeFill() {
    gauge->SetWidth(0);
    tween::SizeDelta(gauge, {GetNode().Size().x, gauge->Size().y}, 1).RealTime();
}

Sprite TraitItem::IconOf(int traitId) {
    const auto& trait = TraitConfig::TraitDict.at(traitId);
    // Traits that strengthen a single unit show that unit's picture; the level plays no part in
    // it.
    if (trait.trait_type == Enums::Trait::Unit_Atk_Up || trait.trait_type == Enums::Trait::Unit_Hp_Up) {
        return ItemSpriteContainer::Instance()->GetUnitImage(UnitConfig::GetUnitId(trait.unit_id), 0);
    }
    return BFR::Constants::GetTraitIcon(trait.trait_grade, trait.trait_type, trait.skill_id, trait.unit_id,
                                        TraitDataArchive::Instance()->TraitDict.at(traitId).level);
}

void TraitItem::Initialized(int traitId, Ref<TraitTabUIController> tab) {
    trait_id = traitId;
    const Vec2 from = GetNode().AnchoredPosition();
    for (const auto* next : TraitTreeConfig::TraitTreeDict.at(trait_id).nextTraits) {
        const Vec2 to = tab->GetTraitItem(next->trait_id)->GetNode().AnchoredPosition();
        const auto line = nodeList.emplace_back(scene::Instantiate(*lineParent, TraitGaugeNode::Build));
        // The line starts at this tile and is turned towards the next one. From {0, 0} to {30,
        // 40}, for instance, its length is 50.
        line->GetNode().SetAnchoredPosition(from);
        line->GetNode().SetRotation(QuenUtility::GetAngle2D(from, to));
        line->SetSize(Distance(from, to));
    }
    OnTap(traitButton, this, [this, tab] { tab->SetSelectedTrait(trait_id); });
    // A trait's grade comes from the config, so the frame is chosen once and left out of
    // `RefreshUI`.
    traitFrame->SetSprite(TraitConfig::TraitDict.at(trait_id).trait_grade == Enums::TraitGrade::Normal ? 0 : 1);
    RefreshUI();
}

void TraitItem::RefreshUI() {
    const auto& record = TraitDataArchive::Instance()->TraitDict.at(trait_id);
    const int maxLevel = TraitConfig::TraitDict.at(trait_id).trait_max_level;
    const bool isAtMax = record.level >= maxLevel;
    traitImage->sprite = IconOf(trait_id);
    traitImage->grey = traitFrame->GetImage()->grey = record.IsLock() ? 1 : 0;
    // The lines light up by this trait's own level, whether or not the traits at their far ends
    // have been bought.
    for (const auto& line : nodeList) line->IsActive(record.level > 0);
    traitLevelLocalizedTMP->Localize(isAtMax ? "text_trait_level_max" : "text_trait_level", record.level, maxLevel);
    traitLevelColorCont->SetColor(isAtMax ? 1 : 0);
    noti->SetActive(record.IsUpgradable());
}

void TraitItem::FillConnectors() {
    for (const auto& line : nodeList) line->GaugeFill();
}

}  // namespace bf
