/*
 * Fills the popup for one of three topics. The chosen InfoType picks a row of the topic table,
 * which gives the title, the body and the function that reads the total, and the same value
 * decides which example sum stays active.
 */
#include "core/popups/LevelBonusInfoUIController.h"

#include "core/panel/Controls.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"

namespace bf {
namespace {

struct Topic {
    const char* titleKey;
    const char* bodyKey;
    // A function and not a number, so that the total is read at each opening and the table can
    // stay constexpr.
    int (*totalLevel)();
};

/// In the order of `InfoType`.
constexpr Topic kTopics[] = {
    {"ui_unit_total_lv_pu_title_unit", "ui_unit_total_lv_pu_body_unit",
     [] { return CardDataArchive::Instance()->GetTotalCardLevel(); }},
    {"ui_unit_total_lv_pu_title_hero", "ui_unit_total_lv_pu_body_hero",
     [] { return HeroDataArchive::Instance()->GetTotalLevel(); }},
    {"ui_unit_total_lv_pu_title_skill", "ui_unit_total_lv_pu_body_skill",
     [] { return SkillDataArchive::Instance()->GetTotalLevel(); }},
};

}  // namespace

void LevelBonusInfoUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &LevelBonusInfoUIController::CloseUI);
}

void LevelBonusInfoUIController::SetOnUI(InfoType infoType) {
    PanelController::SetOnUI();
    // InfoType::Hero is 1 and picks the second row, so a new InfoType needs its row at the
    // matching position.
    const Topic& topic = kTopics[ToInt(infoType)];
    titleText->LocalizeByKey(topic.titleKey);
    scriptText->LocalizeByKey(topic.bodyKey);
    totalLevelText->SetText(std::to_string(topic.totalLevel()));
    unitInfo->SetActive(infoType == InfoType::Unit);
    heroInfo->SetActive(infoType == InfoType::Hero);
    skillInfo->SetActive(infoType == InfoType::Skill);
}

}  // namespace bf
