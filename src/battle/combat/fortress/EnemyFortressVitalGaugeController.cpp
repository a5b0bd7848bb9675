/*
 * Extends the fortress health bar with marks at the health shares where champions appear. Build
 * creates the marks once, Initialize shows or hides them and makes them fresh for a battle, and
 * RefreshBossIcon spends one when Fortress has summoned a champion. A mark has a bright line, a
 * dim line and a champion picture, of which SetSpent shows the right ones.
 */
#include "battle/combat/fortress/EnemyFortressVitalGaugeController.h"

#include "battle/combat/FieldArt.h"
#include "battle/flow/modes/GameModeManager.h"
#include "core/Constants.h"
#include "data/roster/HeroDataArchive.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"

namespace bf {
namespace {

// One share for each entry of bossIcons, in the order the champions come. Build reads both by the
// same index.
constexpr float kThresholds[] = {BFR::Constants::FirstBossPercent, BFR::Constants::SecondBossPercent};

bool IsNormalMode() { return GameModeManager::Instance()->CurrentGameMode() == Enums::GameMode::NormalMode; }

Node& AddPicture(Node& icon, const char* name, Sprite sprite, float y) {
    auto& picture = field::AddPoint(icon, name, {0, y}).Add<SpriteRenderer>();
    picture.sprite = sprite;
    return picture.GetNode();
}

}  // namespace

EnemyFortressVitalGaugeController& EnemyFortressVitalGaugeController::Build(Node& parent) {
    auto& self = parent.AddChild("FortressGauge").Add<EnemyFortressVitalGaugeController>();
    self.BuildBars(GaugeType::Fortress);
    for (size_t i = 0; i < self.bossIcons.size(); ++i) {
        const Vec2 span = BOSS_ICON_POSITION_X_RANGE;
        // Turns a share of health into a place on the bar: 0.5 would give x 0, and 0.75 would give
        // 0.35.
        const float x = Lerp(span.x, span.y, Clamp01(kThresholds[i]));
        Node& icon = field::AddPoint(self.GetNode(), "BossIcon", {x, 0});
        self.bossIcons[i] = {icon, AddPicture(icon, "Line", "champion_marks/line", 0),
                             AddPicture(icon, "DimLine", "champion_marks/line_spent", 0),
                             AddPicture(icon, "Champion", "champion_marks/champion", -0.34f)};
    }
    self.hpText->GetNode().SetAsLastSibling();
    return self;
}

void EnemyFortressVitalGaugeController::Initialize(GaugeType gaugeType, bool isEnemy) {
    VitalGaugeController::Initialize(gaugeType, isEnemy);
    const bool showsMarks = IsNormalMode() && HeroDataArchive::Instance()->GetUnlockedHeroCount() > 0;
    for (const BossIcon& icon : bossIcons) {
        icon.bossIconObject->SetActive(showsMarks);
        // Done for hidden marks too, so none keeps its spent look from an earlier battle.
        icon.SetSpent(false);
    }
}

void EnemyFortressVitalGaugeController::RefreshBossIcon(int bossCount) {
    // The count starts at 1, so champion 1 spends entry 0. Counts outside 1 and 2 are ignored.
    if (IsNormalMode() && bossCount >= 1 && bossCount <= std::ssize(bossIcons)) bossIcons[bossCount - 1].SetSpent(true);
}

void EnemyFortressVitalGaugeController::BossIcon::SetSpent(bool isSpent) const {
    bossLineActiveObject->SetActive(!isSpent);
    bossLineDimObject->SetActive(isSpent);
    bossImageObject->SetActive(!isSpent);
}

}  // namespace bf
