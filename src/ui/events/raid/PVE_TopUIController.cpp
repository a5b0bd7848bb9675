/*
 * Draws the raid HUD from the numbers it is handed, working out widths and positions but no battle
 * state. SettingWave lays out the markers and must come before SetWave, which only changes their
 * looks. The HP and shield setters are separate calls that share HpFillWidth, so the shield starts
 * where the HP ends only if both get the same HP values.
 */
#include "ui/events/raid/PVE_TopUIController.h"

#include "config/dungeons/RaidConfig.h"
#include "core/localization/LocalizationManager.h"
#include "core/panel/Controls.h"
#include "engine/ui/Layout.h"
#include "support/text/NumberFormat.h"

namespace bf {
namespace {

constexpr float kMaxWaveSpacing = 50;
/// So many markers stand furthest apart.
constexpr float kWavesAtMaxSpacing = 10;
constexpr float kTrailSeconds = 0.1f;
constexpr float kShakeDegrees = 1.5f, kShakeSeconds = 0.15f;
/// How far the shield reaches under the HP before it.
constexpr float kShieldOverlap = 5;
/// A full shield on the endless boss.
constexpr double kEndlessShield = 51000;

float Share(double part, double whole) { return whole > 0 ? Clamp01(static_cast<float>(part / whole)) : 0; }

bool IsEndless(int level) { return level >= RaidConfig::RaidBossMaxLevel; }

}  // namespace

void PVE_WaveItem::SetStat(Stat currentStat) {
    emptyObj->SetActive(currentStat == Stat::Empty);
    playObj->SetActive(currentStat == Stat::Play);
    clearObj->SetActive(currentStat == Stat::Clear);
    bossObj->SetActive(currentStat == Stat::Boss);
}

// The fill runs from 35 to 300, so half HP gives 167.5 and 0 HP still leaves a stub.
float PVE_TopUIController::HpFillWidth(double currentHp, double maxHp) {
    return Lerp(kEmptyWidth, kGaugeWidth, Share(currentHp, maxHp));
}

void PVE_TopUIController::SetRemainTimer(float remainTime) {
    // Fractions are dropped and negative time counts as 0: 125.9 shows 02:05.
    const int seconds = std::max(static_cast<int>(remainTime), 0);
    remainTimerText->SetText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
}

void PVE_TopUIController::SetTotalScoreText(double score) {
    totalScore = std::trunc(score);
    ShowScore();
    LocalizationManager::Instance()->OnLanguageChanged.AddOnce(this, &PVE_TopUIController::ShowScore);
}

void PVE_TopUIController::ShowScore() { totalScoreText->SetText(FormatGrouped(totalScore)); }

void PVE_TopUIController::SettingWave(Enums::RaidBossType boss_type, int totalWave) {
    // Without returning the old markers first, the new ones would be appended to them and SetWave
    // would count both sets.
    ReleaseItem();
    // Short rows stand closer: 5 waves give a step of 50 + 25 = 75 and a length of 300, so the
    // markers run from -150 to 150. From 10 waves on the step stays at 100.
    const float step = PVE_WaveItem::kSize + kMaxWaveSpacing * Share(totalWave, kWavesAtMaxSpacing);
    const float length = step * static_cast<float>(totalWave - 1);
    for (int index = 0; index < totalWave; ++index) {
        const auto marker = waveItemList.emplace_back(waveItemPool.Get());
        marker->SetStat(PVE_WaveItem::Stat::Empty);
        marker->GetNode().SetAnchoredPosition({step * static_cast<float>(index) - length / 2, 0});
    }
    waveLine->SetWidth(length);
    bossIcon->sprite =
        Sprite(fmt::format("portrait/unit_{}_A", RaidConfig::StageDict.at(ToInt(boss_type)).resource_id));
}

void PVE_TopUIController::SetWave(int currentWave) {
    using enum PVE_WaveItem::Stat;
    const auto current = currentWave + 1 == Count(waveItemList) ? Boss : Play;
    for (int index = 0; index < Count(waveItemList); ++index) {
        waveItemList[index]->SetStat(index < currentWave ? Clear : index == currentWave ? current : Empty);
    }
}

void PVE_TopUIController::SetHpGauge(int level, double currentHp, double maxHp) {
    // A trail still running from the last hit would compete with the one started below. The HP
    // fill jumps at once, and the trail follows it in a tenth of a second.
    tween::Kill(hp_gauge_normal_white);
    hp_normal->SetActive(!IsEndless(level));
    hp_unlimit->SetActive(IsEndless(level));
    levelText->Localize("raid_boss_lv", level);
    if (currentHp < maxHp) Shake();

    const float width = HpFillWidth(currentHp, maxHp);
    hp_gauge_normal->SetWidth(width);
    tween::SizeDelta(hp_gauge_normal_white, {width, hp_gauge_normal_white->SizeDelta().y}, kTrailSeconds);
}

/// The shield continues the HP, and is pushed back from the gauge's end when there is no room for both.
void PVE_TopUIController::SetSpGauge(int level, double currentHp, double maxHp, double currentSp) {
    const bool hasShield = currentSp > 0;
    // With 600 of 1000 HP and a shield of 200, the width is 60 + 5 = 65 and the shield starts at
    // 194 - 5 = 189. With 900 HP the two no longer fit, so it starts at 300 - 65 = 235.
    const float width = Share(currentSp, IsEndless(level) ? kEndlessShield : maxHp) * kGaugeWidth + kShieldOverlap;
    const bool isAtEnd = IsEndless(level) || currentHp + currentSp >= maxHp;
    sp_gauge->SetActive(hasShield);
    sp_gauge->SetWidth(width);
    sp_gauge->SetAnchoredPosition({isAtEnd ? kGaugeWidth - width : HpFillWidth(currentHp, maxHp) - kShieldOverlap, 0});
    flameFx->SetWidth(hasShield ? std::max(kGaugeWidth - width, 0.f) : kGaugeWidth);
}

void PVE_TopUIController::Shake() {
    tween::Kill(bossGauge);
    bossGauge->SetRotation(kShakeDegrees);
    tween::Rotate(bossGauge, 0, kShakeSeconds);
}

}  // namespace bf
