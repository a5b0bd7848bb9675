#pragma once

#include "core/Enums.h"
#include "core/QuenPool.h"
#include "core/Singleton.h"

namespace bf {

class Image;
class Label;
class LocalizedTMP;

/// One marker of the raid's row of waves.
class PVE_WaveItem : public Component {
public:
    BF_NESTED_ENUM(Stat, Empty = 0, Play = 1, Clear = 2, Boss = 3);

    static constexpr float kSize = 50;
    static PVE_WaveItem& Build(Node& parent);

    void SetStat(Stat currentStat);

private:
    Ref<Node> emptyObj, playObj, clearObj, bossObj;
};

/// The raid's part of the battle HUD: the boss's level, HP and shield, the time left, the score and the waves. It only
/// draws what it is told. From the highest level on, the gauge is a burning one that is always full.
class PVE_TopUIController : public WithInstance<PVE_TopUIController> {
public:
    /// The width of a full gauge, and the share of it that is left at 0 HP.
    static constexpr float kGaugeWidth = 300, kEmptyWidth = 35;

    static PVE_TopUIController& Build(Node& parent);
    static float HpFillWidth(double currentHp, double maxHp);

    /// In seconds.
    void SetRemainTimer(float remainTime);
    void SetTotalScoreText(double score);
    void SettingWave(Enums::RaidBossType boss_type, int totalWave);
    /// From 0.
    void SetWave(int currentWave);
    void SetHpGauge(int level, double currentHp, double maxHp);
    void SetSpGauge(int level, double currentHp, double maxHp, double currentSp);
    void ReleaseItem() { waveItemPool.ReleaseAll(waveItemList); }

private:
    void Shake();
    void ShowScore();

    Ref<Label> remainTimerText, totalScoreText;
    double totalScore = 0;
    Ref<Node> waveLine;
    QuenPool<PVE_WaveItem> waveItemPool;
    std::vector<Ref<PVE_WaveItem>> waveItemList;

    Ref<Node> bossGauge;
    Ref<Image> bossIcon;
    Ref<LocalizedTMP> levelText;
    Ref<Node> hp_normal, hp_gauge_normal, hp_gauge_normal_white;
    Ref<Node> hp_unlimit, flameFx;
    Ref<Node> sp_gauge;
};

}  // namespace bf
