/*
 * Runs a slot that summons its unit again and again on a cooldown. SetUnit picks the unit and
 * starts the count; OnFrame advances it and, once it is full, marks the slot as due and fires the
 * button's click action. Summon, attached to that action in OnStart, brings the unit and restarts
 * the count. The picture, with its figures, cost and stars, is redrawn at each restart and when a
 * gimmick buff that isn't the enemy's changes.
 */
#include "ui/progression/units/UnitSummonInfo.h"

#include "battle/combat/gimmicks/GimmickManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/hud/UnitSummonButton.h"
#include "battle/units/roster/UnitManager.h"
#include "config/battle/NewChoiceConfig_AB.h"
#include "core/QuenUtility.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/device/HapticMgr.h"
#include "core/panel/Controls.h"
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/roster/CardDataArchive.h"
#include "engine/time/Time.h"
#include "support/text/NumberFormat.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

using Enums::NewChoiceType;
using Enums::StatType;

// The number of groups that Build prepares, and so the highest number of figures that ShowFigures
// can display.
constexpr int kMostFigures = 6;
constexpr Color kEpicStar{0.7f, 0.2f, 1, 1};

/// So many figures in up to two ranks, the rear one first.
void BuildGroupOf(kit::Box parent, int count) {
    auto group = parent.Group().Hidden();
    // One or two figures stand in a single front rank. Beyond that the front takes the smaller
    // half: 3 splits into 2 behind and 1 in front, 5 into 3 and 2.
    const int front = count <= 2 ? count : count / 2;
    const float size = count == 1 ? 150.f : count <= 4 ? 110.f : 90.f;
    const auto addRank = [&](int figures, float y) {
        for (int i = 0; i < figures; ++i) {
            // Centres the rank, with steps of 0.55 of the icon size so that neighbours overlap.
            // Three icons of size 90 stand at -49.5, 0 and 49.5.
            group.Icon({}, size).Over(kit::kCenter, {(i - (figures - 1) / 2.f) * size * 0.55f, y});
        }
    };
    // Adds nothing for one or two figures, and the front rank then stands at 4 instead of -16.
    addRank(count - front, 26);
    addRank(front, count > front ? -16.f : 4.f);
}

Ref<Image> BuildStar(Node& parent) { return kit::Box(parent).Icon("kit/star", 36).Name("star"); }

// Picks the art by promotion: A below 1, B at 1, and C from 2 upwards.
Sprite PortraitOf(int unitId) {
    const int promotion = CardDataArchive::Instance()->PromotionOf(unitId);
    const auto art = ItemSpriteContainer::Instance();
    return (promotion >= 2   ? art->unit_C_imageDict
            : promotion == 1 ? art->unit_B_imageDict
                             : art->unit_A_imageDict)[unitId];
}

}  // namespace

UnitSummonInfo& UnitSummonInfo::Build(Node& parent) {
    using namespace kit;
    auto slot = Box(parent).Image("kit/slot").Size(190, 250).Tappable("UnitSummonInfo");
    auto& self = slot.Add<UnitSummonInfo>();
    self.summonButton = slot;
    // Taps are turned off; OnFrame fires the click action itself when the cooldown ends.
    self.summonButton->interactable = false;

    auto face = slot.Image(CardSprite(Hue::Blue)).Hidden();
    self.summonButtonActiveObject = face;
    self.buttonSpriteCont = face.Sprites({CardSprite(Hue::Grey), CardSprite(Hue::Blue)});
    auto figures = face.Group("units").Size(170, 160).At(kTop, {0, -14});
    // Built in rising order, because ShowFigures relies on child k being the group of k + 1
    // figures.
    for (int count = 1; count <= kMostFigures; ++count) BuildGroupOf(figures, count);
    self.units = figures;
    auto cost = face.Value({}, kSmall).Name("cost").At(kTopLeft, {16, -8}).Colors({kMuted, kWhite});
    self.costText = cost;
    self.costColorCont = cost;
    self.starPool = {BuildStar, face.Row(-10).Dock(kBottom, 36, {0, 0, 0, 58}), 1};
    auto gauge = face.Gauge(Hue::Yellow, 0, 38).Dock(kBottom, 38, {14, 0, 14, 20});
    self.gaugeObj = gauge;
    self.gaugeFill = gauge.fill;
    self.remainTimeText = gauge.value.Name("time");
    return self;
}

void UnitSummonInfo::OnStart() {
    summonButton->OnClick.Add(this, &UnitSummonInfo::Summon);
    GimmickManager::Instance()->onGimmickBuff.Add(this, &UnitSummonInfo::OnChangeGimmickBuff);
}

// A type without a unit id counts as None, which hides the face and stops the cooldown. The stars
// are released here because RefreshUI returns early for None. The new cooldown length must be set
// before Restart, which draws the gauge and the remaining time from it.
void UnitSummonInfo::SetUnit(Enums::UnitType type) {
    const bool isKnown = UnitConfig::GetUnitId(type) != 0;
    unitType = isKnown ? type : Enums::UnitType::None;
    summonButtonActiveObject->SetActive(isKnown);
    starPool.ReleaseAll(stars);
    SetMaxCoolTime();
    Restart(false);
    ChoiceManager_AB::Instance()->OnGetChoice.AddOnce(this, &UnitSummonInfo::OnChoiceTaken);
}

void UnitSummonInfo::OnChoiceTaken(int choiceId) {
    // Other kinds of choice leave the length of the cooldown alone.
    if (NewChoiceConfig_AB::ChoiceAllDict.at(choiceId).choice_type == NewChoiceType::CoolTime_Down) SetMaxCoolTime();
}

void UnitSummonInfo::OnChangeGimmickBuff(bool isEnemyBuff) {
    if (!isEnemyBuff) RefreshUI();
}

// Time goes back to 0 in either case. With isDue the slot counts as ready and OnFrame stops
// counting; without it a new cooldown runs.
void UnitSummonInfo::Restart(bool isDue) {
    SetCurrentCoolTime(0);
    SetSummonable(isDue);
    RefreshUI();
}

void UnitSummonInfo::SetCurrentCoolTime(float seconds) {
    currentCoolTime = seconds;
    // The gauge fills up while the text counts down: 2.5 of 10 seconds gives a fill of 0.25 and
    // the text "7.5".
    gaugeFill->fillAmount = InverseLerp(0, maxCoolTime, seconds);
    remainTimeText->SetText(FormatFixed(maxCoolTime - seconds, 1));
}

void UnitSummonInfo::SetSummonable(bool value) {
    isSummonable = value;
    gaugeObj->SetActive(!value);
}

void UnitSummonInfo::RefreshUI() {
    if (unitType == Enums::UnitType::None) return;
    const int unitId = UnitConfig::GetUnitId(unitType);
    costText->SetText("0");
    ShowFigures(unitId);
    // Index 1 is white in the pair of colours from Build, and the blue card in the pair of sprites
    // below.
    if (Contains(GameManager::Instance()->UnlockedUnits, unitId)) costColorCont->SetColor(1);
    buttonSpriteCont->SetSprite(1);
    ShowStars(unitId);
}

void UnitSummonInfo::ShowFigures(int unitId) {
    const float extra = ChoiceManager_AB::Instance()->GetStat(StatType::ProductCount, unitId);
    // The unit's own number plus the rounded bonus from choices. A spawn_num of 2 with a bonus of
    // 1 gives 3, which shows child 2; a total of 8 is drawn as 6.
    const int count = UnitConfig::UnitDict.at(unitId).spawn_num + QuenUtility::RoundToInt(extra);
    for (int k = 0; k < kMostFigures; ++k) units->Child(k).SetActive(k + 1 == std::min(count, kMostFigures));
    for (const auto& figure : units->GetAllInChildren<Image>()) figure->sprite = PortraitOf(unitId);
}

void UnitSummonInfo::ShowStars(int unitId) {
    // Stars are rebuilt from the whole list of choices, so a repeated refresh doesn't add them
    // twice.
    starPool.ReleaseAll(stars);
    for (const int choiceId : ChoiceManager_AB::Instance()->ChoiceList) {
        const auto& choice = NewChoiceConfig_AB::ChoiceAllDict.at(choiceId);
        // A skill's choices name their skill in the same field.
        const bool isOfUnit = choice.composition == NewChoiceConfig_AB::kUnitChoice && choice.require_unit_id == unitId;
        // The choice that unlocks the unit earns no star.
        if (!isOfUnit || choice.choice_type == NewChoiceType::Choice_Unlock) continue;
        const auto star = stars.emplace_back(starPool.Get());
        // A star from the pool may still have its old place in the row; moving it to the end keeps
        // the stars in the order of ChoiceList.
        star->GetNode().SetAsLastSibling();
        star->color = choice.choice_tier == Enums::ChoiceTier::Epic ? kEpicStar : Color::White();
    }
}

void UnitSummonInfo::SetMaxCoolTime() {
    if (unitType != Enums::UnitType::None) maxCoolTime = SummonCooldownOf(UnitConfig::GetUnitId(unitType));
}

void UnitSummonInfo::OnFrame() {
    if (isSummonable || unitType == Enums::UnitType::None || !GameManager::IsPlaying()) return;
    SetCurrentCoolTime(currentCoolTime + Time::Delta());
    SetMaxCoolTime();
    if (currentCoolTime < maxCoolTime) return;
    // Must come before the click, since Summon refuses to act unless the slot is due.
    SetSummonable(true);
    summonButton->OnClick();
}

void UnitSummonInfo::Summon() {
    if (!isSummonable || unitType == Enums::UnitType::None) return;
    SfxController::PlayButtonSound();
    UnitManager::Instance()->GetUnit_Cycle(UnitConfig::GetUnitId(unitType));
    HapticMgr::Play(HapticMgr::FeedbackType::Light);
    // Starts again from 0, so any time past the limit is dropped.
    Restart(false);
}

}  // namespace bf
