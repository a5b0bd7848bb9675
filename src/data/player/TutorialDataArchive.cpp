/*
 * Copies the tutorial state between its archive and the player record, with one list of pairs
 * serving both loading and saving.
 */
#include "data/player/TutorialDataArchive.h"

#include "data/player/ResponsePlayerData.h"

namespace bf {
namespace {

// The caller's lambda sets the direction of the copy. The source side is const in both calls, so a
// reversed assignment does not compile.
void LinkStoredFields(auto& archive, auto& record, auto link) {
    link(archive.TutorialPhase, record.tutorial_phase);
    link(archive.IsSpecialStageCannonTutorial, record.is_special_stage_cannon_tutorial);
    link(archive.IsSpecialStageHeroTutorial, record.is_special_stage_hero_tutorial);
    link(archive.IsSpecialStageInjuredTutorial, record.is_special_stage_injured_tutorial);
    link(archive.IsSpecialStageThiefTutorial, record.is_special_stage_thief_tutorial);
    link(archive.IsSpecialStageSmogTutorial, record.is_special_stage_smog_tutorial);
    link(archive.IsPromotionTutorial, record.is_promotion_tutorial);
}

}  // namespace

void TutorialDataArchive::SetData(const PlayerDataArchive::ResponsePlayerData& record) {
    LinkStoredFields(*this, record, [](auto& member, const auto& field) { member = field; });
    // Set through SetValue instead of plain assignment, so it stays outside the shared list and
    // needs its own line here and in WriteTo.
    IsTutorialHeroUsed.SetValue(record.is_tutorial_hero_used);
}

void TutorialDataArchive::WriteTo(PlayerDataArchive::ResponsePlayerData& record) const {
    LinkStoredFields(*this, record, [](const auto& member, auto& field) { field = member; });
    record.is_tutorial_hero_used = IsTutorialHeroUsed.Value();
}

}  // namespace bf
