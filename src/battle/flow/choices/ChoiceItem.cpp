/*
 * Turns one row of the choice table into what a card shows, and hands a tap on to
 * ChoiceManager_AB. SetChoice stores the id and splits the row's data between the picture, the
 * name and the effect text, whose key is derived from the row's type. A tap and PlayEpicFx work
 * from the stored id, so SetChoice has to run before either. It also hides the star track, so the
 * star methods, which get their id as an argument, have to be called after it.
 */
#include "battle/flow/choices/ChoiceItem.h"

#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/choices/StarController.h"
#include "config/skills/SkillConfig.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "core/QuenUtility.h"
#include "core/assets/ItemSpineContainer.h"
#include "core/panel/Controls.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/roster/CardDataArchive.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/text/NumberFormat.h"

namespace bf {
namespace {

namespace Constants = BFR::Constants;
using Choices = NewChoiceConfig_AB;
using Enums::NewChoiceType;

// The text_type whose text has the factors inside it. Rows of another type show a plain text
// beside one percentage.
constexpr int kTextWithNumbers = 1;

bool IsHealer(int unitId) {
    const auto type = UnitConfig::GetUnitType(unitId);
    return type == Enums::UnitType::Priest || type == Enums::UnitType::TemplePriest;
}

// The id in a key is require_unit_id: a Skill_Upgrade row with 3 there gives
// battle_select_pu_body_up_skill_3. For a raised product count the stat of the second factor
// selects the text.
std::string EffectKey(const Choices::ChoiceAll& row) {
    const int id = row.require_unit_id;
    switch (row.choice_type) {
        case NewChoiceType::Atk_Up:
            return IsHealer(id) ? "battle_select_pu_body_up_heal" : "battle_select_pu_body_up_atk";
        case NewChoiceType::AtkSpd_Up: return "battle_select_pu_body_up_atk_spd";
        case NewChoiceType::Hp_Up: return "battle_select_pu_body_up_hp";
        case NewChoiceType::MoveSpd_Up: return "battle_select_pu_body_up_move_spd";
        case NewChoiceType::CoolTime_Down: return "battle_select_pu_body_up_cool";
        case NewChoiceType::Choice_Unlock: return "pass_step_unlock";
        case NewChoiceType::Unit_Product_Count_Up:
            if (row.factor_2.type == Enums::StatType::Atk) return "battle_select_pu_body_up_spawnatk";
            return row.factor_2.type == Enums::StatType::Hp ? "battle_select_pu_body_up_spawnhp" : "";
        case NewChoiceType::Skill_Upgrade: return fmt::format("battle_select_pu_body_up_skill_{}", id);
        case NewChoiceType::Special_Choice_1: return fmt::format("battle_epic_choice_unit_{}_1", id);
        case NewChoiceType::Special_Choice_2: return fmt::format("battle_epic_choice_unit_{}_2", id);
        case NewChoiceType::Special_Choice_3: return fmt::format("battle_epic_choice_unit_{}_3", id);
        default: return "";
    }
}

/// A text may have been rewritten under a second key.
std::string LatestVersionOf(const std::string& key) {
    // An empty text counts as a missing key. With text under battle_select_pu_body_up_hp_ver2 that
    // key is used, otherwise the plain one.
    const std::string rewritten = key + "_ver2";
    return LocalizationManager::Instance()->GetText(rewritten).empty() ? key : rewritten;
}

std::string Seconds(float seconds) { return FormatShortest(seconds) + "s"; }

}  // namespace

void ChoiceItem::OnCreate() {
    choiceButton->OnClick.Add(this, [this] { OnTapped(); });
}

void ChoiceItem::OnTapped() {
    PlaySfx(&SfxController::Sfx_Get_Choice);
    // The panel's handler runs while ChoiceDict does not yet hold this choice; the listeners of
    // OnGetChoice run after it.
    if (OnClick) OnClick();
    GetChoice();
}

// The panel's get-all offer calls this directly, which skips the sound and OnClick of a tap.
void ChoiceItem::GetChoice() const { ChoiceManager_AB::Instance()->GetChoice(choiceId); }

ChoiceItem::ChoiceComposition ChoiceItem::choiceComp() const {
    return Choices::Get(choiceId).IsForUnit() ? ChoiceComposition::Unit : ChoiceComposition::Skill;
}

// One card is filled many times, for instance twice within a Rare reveal, so whatever depends on
// the row is set both ways here and nothing stays from the row before.
void ChoiceItem::SetChoice(int id) {
    const Row& row = Choices::Get(id);
    tween::Kill(this);
    choiceId = id;
    choiceButton->interactable = true;
    starObject->SetActive(false);
    cardObj->SetActive(true);
    epicFx->SetActive(false);
    // The cooldown text is filled for other rows too, but the pill is shown just for an unlock.
    cooltimeObj->SetActive(row.IsUnlock());
    // Tiers count from 1 and sprites from 0, so tier 1 takes sprite 0, the grey frame of
    // BuildFace.
    cardFrame->SetSprite(static_cast<int>(row.choice_tier) - 1);
    rareFxImage->SetActive(row.choice_tier == Enums::ChoiceTier::Rare);

    choice_unitObj_unitSpine->SetActive(row.IsForUnit());
    choice_skillObj_spriteChangeCont->SetActive(!row.IsForUnit());
    if (row.IsForUnit()) {
        ShowUnit(row.require_unit_id);
    } else {
        // The same field holds a skill's number when the row is not for a unit.
        ShowSkill(static_cast<Enums::Skill>(row.require_unit_id));
    }
    ShowEffect(row);
}

void ChoiceItem::ShowUnit(int unitId) {
    const SkeletonData* figure = ItemSpineContainer::Instance()->GetUnitSpine(unitId);
    // The skin follows the promotion of the player's card, and the idle animation's name is asked
    // of the same figure that is set here.
    choice_unitObj_unitSpine->SetData(
        figure, Constants::GetPromotionSkinName(CardDataArchive::Instance()->PromotionOf(unitId)));
    choice_unitObj_unitSpine->Play(Constants::GetIdleUIAnimName(figure), true);
    nameText->LocalizeByKey(Constants::GetUnitNameKey(unitId));
    coolTimeText->SetText(Seconds(UnitConfig::UnitDict.at(unitId).unit_cooltime));
}

void ChoiceItem::ShowSkill(Enums::Skill skill) {
    // Skill 1 is sprite 0, because SkillPictures starts its list at skill 1.
    choice_skillObj_spriteChangeCont->SetSprite(static_cast<int>(skill) - 1);
    nameText->LocalizeByKey(Constants::GetSkillNameKey(skill));
    coolTimeText->SetText(Seconds(SkillConfig::SkillDict.at(skill).skill_cooltime));
}

void ChoiceItem::ShowEffect(const Row& row) {
    const std::string key = LatestVersionOf(EffectKey(row));
    if (row.text_type == kTextWithNumbers) {
        ShowTextWithNumbers(key, {row.factor_1.factor, row.factor_2.factor, row.factor_3.factor});
        return;
    }
    // The two layouts share one place on the card, so each path switches the other one off.
    choice_scriptOnlyText->SetActive(false);
    choice_scriptText->SetActive(true);
    choice_valueText->SetActive(true);
    choice_scriptText->LocalizeByKey(key);
    // A factor of 0.15 is rounded to 15 and shown with its sign and a percent sign.
    choice_valueText->SetText(QuenUtility::GetValueSign(QuenUtility::RoundToInt(row.factor_1.factor * 100)) + "%");
}

// The stored choice stays as it is, so a tap still takes what SetChoice set. Buffs count from 0
// and their keys from 1: index 0 of unit 12 reads unit_12_lv_buff_1.
void ChoiceItem::SetBuffText(int buffIndex, int id) {
    const Row& row = Choices::Get(id);
    ShowTextWithNumbers(LatestVersionOf(fmt::format("unit_{}_lv_buff_{}", row.require_unit_id, buffIndex + 1)),
                        {row.factor_1.factor, row.factor_2.factor});
}

void ChoiceItem::ShowTextWithNumbers(const std::string& key, const std::vector<float>& factors) {
    choice_scriptText->SetActive(false);
    choice_valueText->SetActive(false);
    choice_scriptOnlyText->SetActive(true);
    LocalizeWithFactors(*choice_scriptOnlyText, key, factors);
}

void ChoiceItem::LocalizeWithFactors(LocalizedTMP& label, const std::string& key, const std::vector<float>& factors) {
    // The text is fetched just to see how it uses each placeholder; the label itself is filled by
    // key.
    const std::string text = LocalizationManager::Instance()->GetText(key);
    const auto holds = [&](const std::string& part) { return text.find(part) != std::string::npos; };
    Texts placeholders = LocalizationManager::Placeholders(factors.size());
    Texts numbers;
    for (size_t i = 0; i < factors.size(); ++i) {
        // In a text with "*%" a first factor of 0.2 becomes 20, while without the percent sign a
        // factor of 3 stays 3.
        const int number = QuenUtility::RoundToInt(holds(placeholders[i] + "%") ? factors[i] * 100 : factors[i]);
        const bool isSigned = holds("<s>" + placeholders[i]);
        // The tag becomes part of the placeholder, so that the number replaces both and no "<s>"
        // is left in the label. Both searches above need the bare placeholder and have to come
        // first.
        if (isSigned) placeholders[i].insert(0, "<s>");
        numbers.push_back(isSigned ? QuenUtility::GetValueSign(number) : ToText(number));
    }
    label.LocalizeByKey(key, placeholders, numbers);
}

// Apart from SetChoice, so that the panel decides when the glow starts.
void ChoiceItem::PlayEpicFx() { epicFx->SetActive(Choices::Get(choiceId).choice_tier == Enums::ChoiceTier::Epic); }

// The result tells the callers whether there is a track to draw on.
bool ChoiceItem::ShowStarTrack(const Row& row) {
    starObject->SetActive(!row.IsUnlock());
    return !row.IsUnlock();
}

void ChoiceItem::SetStarObject(int id) {
    if (const Row& row = Choices::Get(id); ShowStarTrack(row))
        starController->RefreshStar(row.composition, row.require_unit_id);
}

void ChoiceItem::SetEmptyStar(int id) {
    if (const Row& row = Choices::Get(id); ShowStarTrack(row))
        starController->AddEmptyStar(row.composition, row.require_unit_id);
}

void ChoiceItem::SetTwinkleStar(int id) {
    if (const Row& row = Choices::Get(id); ShowStarTrack(row))
        starController->AddTwinkleStar(row.composition, row.require_unit_id);
}

void ChoiceItem::SetFillStar(int id) {
    // The effect takes no composition and no unit: it plays on the stars that an earlier call has
    // set up.
    if (ShowStarTrack(Choices::Get(id))) starController->PlayFillFx();
}

}  // namespace bf
