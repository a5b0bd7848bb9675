/*
 * Pauses the battle while the popup is open and names the mode and stage being played. SetOnUI
 * remembers the earlier pause state before setting its own, and CloseUI puts it back, so the two
 * must run in pairs. The unit row works apart from the popup: it adds up the bonuses from choices
 * and from the field and shows them as percentages.
 */
#include "ui/lobby/stage/PauseUIController.h"

#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/modes/GameModeManager.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "ui/lobby/router/MainUIController.h"
#include "ui/lobby/widgets/DeviceSwitches.h"

namespace bf {
namespace {

struct Title {
    const char* key;
    std::string stage;
};

std::string LevelOf(Enums::Dungeon dungeon) {
    return std::to_string(DungeonDataArchive::Instance()->DungeonDict.at(dungeon).last_level);
}

// The three dungeons show their last level and the raid shows no number. Any other mode falls to
// the default, where chapter 3, stage 7 reads "3-7".
Title TitleOf(Enums::GameMode mode) {
    const Stage& stage = GameManager::Instance()->CurrentStage();
    switch (mode) {
        case Enums::GameMode::GoldRushMode: return {"text_dungeon_gold_name", LevelOf(Enums::Dungeon::GoldRush)};
        case Enums::GameMode::ConquerorMode: return {"text_dungeon_trait_name", LevelOf(Enums::Dungeon::Conqueror)};
        case Enums::GameMode::BossMode: return {"text_dungeon_hero_name_ver2", LevelOf(Enums::Dungeon::Boss)};
        case Enums::GameMode::RaidMode: return {"raid_main_title", ""};
        default: return {"text_stage", fmt::format("{}-{}", stage.chapter_id, stage.stage_id)};
    }
}

std::string PercentText(float choiceBonus, float fieldBuff) {
    // The bonuses are fractions and are added before rounding down: 0.125 and 0.25 give 37.5,
    // shown as "+37%".
    return fmt::format("+{}%", static_cast<int>(std::floor(choiceBonus * 100 + fieldBuff * 100)));
}

}  // namespace

void PauseUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(resumeButton, this, &PauseUIController::CloseUI);
    OnTap(exitButton, this, [this] {
        // Closing first restores the earlier pause state, so the confirmation does not open on top
        // of this popup's pause.
        CloseUI();
        MainUIController::OpenExitConfirmation();
    });
}

void PauseUIController::SetOnUI() {
    // A second opening would save this popup's own pause as the earlier state, and closing would
    // then leave the battle paused.
    if (IsOpen()) return;
    PanelController::SetOnUI();
    isGamePause = BrackenfellManager::Instance()->isGamePause();
    BrackenfellManager::Instance()->IsGamePause(true);
    ShowStage();
    switches->RefreshUI();
}

void PauseUIController::CloseUI() {
    if (!IsOpen()) return;
    PanelController::CloseUI();
    BrackenfellManager::Instance()->IsGamePause(isGamePause);
}

void PauseUIController::ShowStage() {
    const Title title = TitleOf(GameModeManager::Instance()->CurrentGameMode());
    stageTitleText->LocalizeByKey(title.key);
    stageText->SetText(title.stage);
    // The raid has no stage text, so the label is switched off instead of staying in the row
    // empty.
    stageText->SetActive(!title.stage.empty());
}

void PauseUnitItem::SetUnitInfo(int unit_id) {
    const auto* card = CardDataArchive::Instance()->FindByUnit(unit_id);
    // A unit without a card is drawn at promotion level 0.
    unitIcon->sprite = ItemSpriteContainer::Instance()->GetUnitImage(unit_id, card ? card->promotion_level.Value() : 0);

    const auto choices = ChoiceManager_AB::Instance();
    const auto field = GimmickManager::Instance();
    // The field's buffs count only in normal mode; elsewhere 0 is added and just the choices
    // remain.
    const bool hasArmories = GameModeManager::Instance()->CurrentGameMode() == Enums::GameMode::NormalMode;
    atkBuffText->SetText(
        PercentText(choices->GetStat(Enums::StatType::Atk, unit_id), hasArmories ? field->humanAttackBuffPercent : 0));
    hpBuffText->SetText(
        PercentText(choices->GetStat(Enums::StatType::Hp, unit_id), hasArmories ? field->humanHpBuffPercent : 0));
}

}  // namespace bf
