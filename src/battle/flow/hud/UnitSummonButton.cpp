/*
 * Draws the unit slots and summons a unit whenever a HUD slot's cooldown is full. ShowUnit stores
 * the unit and calls the virtual RefreshUI, so in a HUD slot the cooldown and bonus texts are set
 * up along with the stars and squad size. OnFrame then counts time up at the current cooldown
 * speed, redraws the bars and starts over after each summon. Empty slots have id 0, and the
 * methods that look up a unit by id are kept from running for them.
 */
#include "battle/flow/hud/UnitSummonButton.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/choices/StarController.h"
#include "battle/units/roster/UnitManager.h"
#include "config/units/UnitConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/roster/CardDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"
#include "engine/time/Time.h"
#include "support/text/NumberFormat.h"

namespace bf {
namespace {

using Enums::StatType;
using Enums::UnitType;

constexpr int kEpicPlusBackground = 3;
constexpr float kBubblePopSeconds = 0.15f;
constexpr float kBubbleSeconds = 1.5f;

// These two Epic units get the background after those of the tiers, at index 3; other units use
// their tier's number less one.
bool IsEpicPlus(const UnitConfig::Unit& unit) {
    return unit.unit_tier == Enums::Tier::Epic &&
           (unit.unit_type == UnitType::Freischutz || unit.unit_type == UnitType::DragonFighter);
}

// The plus sign is added here, while a minus comes with the number: 0.15 gives "+15%", -0.1 gives
// "-10%" and 0 gives "0%".
std::string BonusText(StatType stat, int unitId) {
    const float bonus = ChoiceManager_AB::Instance()->GetStat(stat, unitId);
    return fmt::format("{}{}%", bonus > 0 ? "+" : "", RoundHalfEven(bonus * 100));
}

/// With its third special choice, every fallen giant brings the next one sooner, up to a limit.
float GiantVengeance(int unitId) {
    const auto choices = ChoiceManager_AB::Instance();
    int choiceId = 0;
    if (!choices->GetSpecialChoice(Enums::NewChoiceType::Special_Choice_3, unitId, choiceId)) return 0;
    const auto& choice = NewChoiceConfig_AB::Get(choiceId);
    // Both factors are meant as negative shares. With -0.02 per death and a limit of -0.2, 3
    // deaths give -0.06 and 15 give -0.2, as max picks the value nearer zero. The outer min keeps
    // the result from ever lengthening the cooldown.
    return std::min(std::max(choice.factor_1.factor * choices->giantDeathCount, choice.factor_2.factor), 0.f);
}

}  // namespace

float SummonCooldownOf(int unitId) {
    const auto& unit = UnitConfig::UnitDict.at(unitId);
    // The trait scales the base first, then the summed changes scale that result. For 10 seconds,
    // a trait of 0.1 and changes of -0.2, this gives 9 and then 7.2.
    const float base = unit.unit_cooltime * (1 - NewTraitDataArchive::Instance()->Special_DecreaseUnitCoolTime());
    float change = ChoiceManager_AB::Instance()->GetStat(StatType::CoolTime, unitId);
    if (unit.unit_type == UnitType::Giant) change += GiantVengeance(unitId);
    return base * (1 + change);
}

void UnitSlot::ShowUnit(UnitType unit, bool isLock) {
    type = unit;
    id = IsEmpty() ? 0 : UnitConfig::GetUnitId(unit);
    // The lock matters only to an empty slot; a slot with a unit shows it whatever isLock says.
    disabledObject->SetActive(IsEmpty() && isLock);
    enabledObject->SetActive(IsEmpty() && !isLock);
    activeObject->SetActive(!IsEmpty());
    if (IsEmpty()) return;

    SetBackgroundAndFrame();
    RefreshUI();
}

void UnitSlot::SetBackgroundAndFrame() {
    const auto& unit = UnitConfig::UnitDict.at(id);
    const int promotion = CardDataArchive::Instance()->PromotionOf(id);
    background->SetSprite(IsEpicPlus(unit) ? kEpicPlusBackground : static_cast<int>(unit.unit_tier) - 1);
    // Promotion 0 hides the frame, and promotion 1 takes the sprite at index 0.
    promotionFrame->SetActive(promotion > 0);
    promotionFrame->SetSprite(promotion - 1);
    unitImage->sprite = ItemSpriteContainer::Instance()->GetUnitImage(id, promotion);
}

void UnitSlot::RefreshUI() {
    if (IsEmpty()) return;
    starController->RefreshStar(NewChoiceConfig_AB::kUnitChoice, id);
    SetSummonCount();
}

// Each matching choice adds one unit: a spawn_num of 2 with two such choices taken shows "x4".
void UnitSlot::SetSummonCount() {
    const int extra = ChoiceManager_AB::Instance()->CountTaken([this](const NewChoiceConfig_AB::ChoiceAll& choice) {
        return choice.IsForUnit() && choice.require_unit_id == id &&
               choice.choice_type == Enums::NewChoiceType::Unit_Product_Count_Up;
    });
    summonCountText->SetText(fmt::format("x{}", UnitConfig::UnitDict.at(id).spawn_num + extra));
}

void UnitSummonButton::OnCreate() { button->OnClick.Add(this, &UnitSummonButton::SetOnChoiceInformationBubble); }

void UnitSummonButton::SetUnit(UnitType unit, bool isLock) {
    tween::Kill(bubble);
    bubble->SetScale(0);
    // Zeroed before ShowUnit, whose refresh draws the bars from this value.
    currentCooltime = 0;
    ShowUnit(unit, isLock);
    if (!IsEmpty()) GameManager::Instance()->OnChangeTimerBoostActive.AddOnce(this, &UnitSummonButton::SetMaxCoolTime);
}

void UnitSummonButton::RefreshUI() {
    if (IsEmpty()) return;
    UnitSlot::RefreshUI();
    SetMaxCoolTime();
    RefreshCooltime();
    hpBonusText->SetText(BonusText(StatType::Hp, unitId()));
    attackBonusText->SetText(BonusText(StatType::Atk, unitId()));
}

void UnitSummonButton::SetMaxCoolTime() {
    // The boost event can reach a slot that has been emptied since it subscribed.
    if (IsEmpty()) return;
    fullCooldown = SummonCooldownOf(unitId());
    cooltimeText->SetText(FormatFixed(fullCooldown / GameManager::Instance()->CooldownSpeed(), 1) + "s");
}

void UnitSummonButton::OnFrame() {
    if (IsEmpty() || !GameManager::IsPlaying()) return;
    currentCooltime += Time::Delta() * GameManager::Instance()->CooldownSpeed();
    RefreshCooltime();
    // Also in a pause: a cooldown choice taken behind its card can leave more time counted than the new cooldown.
    if (currentCooltime >= fullCooldown) SummonUnit();
}

void UnitSummonButton::RefreshCooltime() {
    cooltimeBar->fillAmount = Clamp01(currentCooltime / fullCooldown);
    cooltimeGauge->fillAmount = 1 - cooltimeBar->fillAmount;
}

void UnitSummonButton::SummonUnit() {
    // Time counted beyond the full cooldown is dropped, so a long frame summons once and not
    // several times.
    currentCooltime = 0;
    UnitManager::Instance()->GetUnit_Cycle(unitId());
}

void UnitSummonButton::SetOnChoiceInformationBubble() {
    if (IsEmpty()) return;
    // A tap while the bubble is open starts it again from nothing. The closing delay runs from the
    // tap, so its 1.5 seconds include the 0.15 of the opening.
    tween::Kill(bubble);
    bubble->SetScale(0);
    tween::Scale(bubble, 1.f, kBubblePopSeconds);
    tween::Delay(bubble, kBubbleSeconds, [this] { tween::Scale(bubble, 0.f, kBubblePopSeconds); }).RealTime();
}

}  // namespace bf
