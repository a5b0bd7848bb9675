/*
 * Runs a raid in which one fortress object plays a chain of bosses while the damage adds up to a
 * score. PreparePlay resets the battle and takes the entry, PlayMode starts the fight, and OnFrame
 * drives the time limit and the boss's skill. A falling boss leads to BringNextBoss, while the
 * castle's fall or the end of time leads to EndMode(true). PlayResult then pays, uploads and saves
 * before it shows anything. The board answers on its own time, so isBest and the battle number tie
 * its reply to the right result.
 */
#include "battle/flow/modes/RaidMode.h"

#include "battle/combat/fortress/RaidBossFortress.h"
#include "battle/flow/BrackenfellManager.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/scenery/CameraController.h"
#include "battle/units/roster/UnitManager.h"
#include "battle/units/roster/WaveManager.h"
#include "core/Constants.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/sound/SfxController.h"
#include "data/account/AccountDataArchive.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/ranking/RankingDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/time/Calendar.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "ui/events/raid/PVE_DungeonEnterPopupUIController.h"
#include "ui/events/raid/PVE_RankBoardUIController.h"
#include "ui/events/raid/PVE_ResultPopupUIController.h"
#include "ui/events/raid/PVE_TopUIController.h"

namespace bf {
namespace {

using Completion = PollenEventController::RaidCompletionType;
using Enums::RaidBossType;
using Ranking = RankingDataArchive;

constexpr int kOpeningChoices = 5;
constexpr float kSkillShake = 0.03f;
/// An entry of the leaderboard lists so many units first, and the rest apart.
constexpr int kFirstUnits = 3;

// Ties a boss, and a skin where it matters, to a sound. StrikeArmy plays each row that matches,
// not just the first, so two rows for one boss sound together.
struct SkillSound {
    RaidBossType boss;
    /// Empty for every skin.
    std::string_view skin;
    // Sfx_Raid_Change only lends its type here; any sound member of the same type fits.
    decltype(&SfxController::Sfx_Raid_Change) sound;
};

const SkillSound kSkillSounds[] = {
    {RaidBossType::Boss_Tree, "A", &SfxController::Sfx_Raid_Boss_1_Skill_1},
    {RaidBossType::Boss_Tree, "B", &SfxController::Sfx_Raid_Boss_1_Skill_2},
    {RaidBossType::Boss_Tree, "C", &SfxController::Sfx_Raid_Boss_1_Skill_3},
    {RaidBossType::Boss_Dragon, {}, &SfxController::Sfx_Raid_Boss_2_Skill_Fire},
    {RaidBossType::Boss_Skeleton, {}, &SfxController::Sfx_Raid_Boss_3_Skill_1},
    {RaidBossType::Boss_Crocodile, {}, &SfxController::Sfx_Raid_Boss_4_Skill_1},
    {RaidBossType::Boss_Turtle, {}, &SfxController::Sfx_Raid_Boss_5_Skill_1},
    {RaidBossType::Boss_Turtle, {}, &SfxController::Sfx_Raid_Boss_5_Skill_2},
    {RaidBossType::Boss_GrimReaper, {}, &SfxController::Sfx_Raid_Boss_6_Skill_1},
};

PVE_TopUIController& Bar() { return *PVE_TopUIController::Instance(); }

DungeonDataArchive::ResponseDungeonData& RaidRecord() { return DungeonDataArchive::Of(Enums::Dungeon::Raid); }

Ranking::ResponseHeroData EntryOfHero(Enums::HeroType type) {
    return {ToInt(type), HeroDataArchive::Instance()->HeroDict.at(type).level};
}

Ranking::ResponseUnitData EntryOfUnit(int unitId) {
    const auto* card = CardDataArchive::Instance()->FindByUnit(unitId);
    // A unit without a card is listed by its id alone, leaving level and promotion at their
    // defaults.
    if (!card) return {unitId};
    return {unitId, card->level.Value(), card->promotion_level.Value()};
}

void EnterLobby() { GameManager::Instance()->SetGameState(Enums::GameState::Main); }

/// A battle that ends after its week has turned, the game paused or away meanwhile, scores on neither week's board.
PVE_ResultPopupUIController::Standing StandingOf(double score) {
    using enum PVE_ResultPopupUIController::Standing;
    if (!Ranking::Instance()->IsJoinedWeekNow()) return WeekOver;
    const auto* own = Ranking::Instance()->MyRank();
    // The score has to beat the known one: 500 against 500 is only Scored. So is a score of 0, or
    // one for which no own rank is known.
    return own && score > 0 && score > own->score ? Best : Scored;
}

}  // namespace

// The cast relies on enemyFortress being a RaidBossFortress throughout this mode; the result is
// dereferenced unchecked.
RaidBossFortress& RaidMode::RaidBoss() const { return *enemyFortress.As<RaidBossFortress>(); }

void RaidMode::AddUsedHero(Enums::HeroType heroType) {
    // Keeps each hero once, at the place of its first summoning. UploadScore names the first as
    // the main hero, so the order matters.
    if (!Contains(usedHeroList, heroType)) usedHeroList.push_back(heroType);
}

void RaidMode::Initialized() {
    GameMode::Initialized();
    // Reads and clears the flag in one step, so that the popup comes back once for each raid and
    // not on later visits to the lobby.
    if (!std::exchange(isPlayedDungeon, false)) return;
    // Once the lobby has set up its own top bar.
    tween::Delay(this, 0, [] {
        if (const auto entry = PVE_DungeonEnterPopupUIController::Instance(); !entry->IsOpen()) entry->SetOnUI();
    }).RealTime();
}

// The start

void RaidMode::PreparePlay() {
    // Must come first, because CurrentBoss looks its row up by boss_idx and would otherwise still
    // give the last boss of the previous raid.
    boss_idx = StageRow().boss_idx;
    boss_level = CurrentBoss().boss_lv;
    current_time = current_skill_time = 0;
    playStat = PlayStat::NotSet;
    totalDamage = 0;
    // From here on, an answer that the board still owes to an earlier battle no longer matches and
    // is ignored by LostBest.
    ++battles;
    ChallengeDataArchive::Instance()->RenewalWithValue(Enums::ChallengeClearType::RaidDungeonClear, 1);
    PayEntry();
    isPlayedDungeon = true;
    usedHeroList.clear();
    RaidBoss().SetSkillCoolTime(StageRow().skill_active_time);

    Bar().SetRemainTimer(StageRow().limit_time);
    Bar().SetTotalScoreText(0);
    Bar().SettingWave(CurrentBoss().boss_type, Count(RaidConfig::SpawnDict.at(stage_idx)) + 1);
}

void RaidMode::PayEntry() {
    using Entry = PVE_DungeonEnterPopupUIController;
    isPaidWithGold = Entry::Instance()->enterCostType == Entry::EnterCostType::Gold;
    // This entry is noted in the dungeon's record. One paid with gold leaves that record untouched
    // and, in GrantClearReward, earns no clear reward.
    if (!isPaidWithGold) return RaidRecord().EnterDungeon(0, calendar::Now());
    auto& gold = WalletDataArchive::Of(Enums::ItemIndex::Gold);
    // Takes no more than there is, so the wallet cannot go below zero: at a cost of 500, a player
    // with 300 gold pays 300.
    gold.Add(-std::min<int>(BFR::Constants::RaidDungeonEnterCost, gold.Value()), "raid_dungeon_enter");
    gold.Refresh();
}

void RaidMode::PlayMode() {
    GameMode::PlayMode();
    PollenEventController::RaidStarted(CurrentBoss().boss_type);
    for (int i = 1; i <= kOpeningChoices; ++i) ChoiceManager_AB::Instance()->GetRaidBossBonusChoice(i);
    BrackenfellManager::Instance()->WaveMgr->PlayRaidWave(stage_idx);
    // EndMode ignores calls while the state is anything but Play, so this has to be set before the
    // fortress can report its fall.
    playStat = PlayStat::Play;

    // The castle's fall passes true on purpose: the raid still counts, pays and scores.
    RaiseOwnFortress([this] { EndMode(true); });
    RaidBoss().SetActive(true);
    RaidBoss().Initialized(true, CurrentBoss().hp);
    RaidBoss().SetSpineId(StageRow().resource_id);
    SetUpBoss();

    RaidRecord().AddPlayCount();
    AccountDataArchive::Instance()->GetXp(Enums::AccountXpType::Raid_Try);
    // The turtle starts with a full skill timer and strikes on the first frame of the fight, the
    // others only after a whole interval. With an interval of 10 seconds that means at once
    // against after 10.
    if (CurrentBoss().boss_type == RaidBossType::Boss_Turtle) current_skill_time = StageRow().skill_active_time;
    // The entry is paid now, and a game that ends before the result must not hand it back.
    Save();
}

// The fight

void RaidMode::SetUpBoss() {
    // Serves the first boss and each successor alike, always on the same fortress object.
    // boss_level and boss_idx must already name the new boss, since every value here is read
    // through them.
    RaidBossFortress& boss = RaidBoss();
    boss.SetLevel(boss_level);
    boss.SetSkin(CurrentBoss().skin_id);
    boss.BossSetting(CurrentBoss().hp);
    boss.OnDamaged.Add(this, &RaidMode::AddScore);
    boss.OnExplosionFortress.Add(this, &RaidMode::BringNextBoss);
    PollenEventController::RaidLevel(CurrentBoss().boss_type, boss_level);
}

/// A strong army outdoes the most a battle is taken to deal, which the shared board holds every score to: its score
/// stops there, so that what the player sees is what the board keeps.
void RaidMode::AddScore(double damage) {
    // With a highest score of 1000, a total of 950 and a hit of 80 give 1000, not 1030, and
    // further hits change nothing.
    totalDamage = std::min(totalDamage + damage, StageRow().highest_score);
    Bar().SetTotalScoreText(totalDamage);
}

void RaidMode::BringNextBoss() {
    // The boss of the highest level has no successor. Its fall does not end the battle here.
    if (boss_level >= RaidConfig::RaidBossMaxLevel) return;
    // Read before boss_idx moves on, after which CurrentBoss gives the new row.
    const std::string prev_skin_id = CurrentBoss().skin_id;
    ++boss_level;
    boss_idx = RaidConfig::BossDict.at(CurrentBoss().next_boss).boss_idx;
    ChoiceManager_AB::Instance()->GetNextChoice();
    SetUpBoss();
    // Successive levels can share a skin; the sound and the effect mark only a visible change.
    if (CurrentBoss().skin_id != prev_skin_id) {
        PlaySfx(&SfxController::Sfx_Raid_Change);
        RaidBoss().SetPlayBossChangeFx();
    }
    // Reached once in a raid, on the step up to the highest level, because the check at the top
    // turns later calls away.
    if (boss_level == RaidConfig::RaidBossMaxLevel) MainBattleUIController::Instance()->SetMaxExp();
}

void RaidMode::OnFrame() {
    if (playStat != PlayStat::Play || !GameManager::IsPlaying()) return;
    current_time += Time::Delta();
    Bar().SetRemainTimer(StageRow().limit_time - current_time);
    // Checked before the skill, so that the boss does not start a strike on the frame that ends
    // the raid.
    if (current_time >= StageRow().limit_time) return EndMode(true);

    current_skill_time += Time::Delta();
    if (current_skill_time < StageRow().skill_active_time) return;
    // Starts again from zero and drops the surplus: at an interval of 10 seconds, a timer at 10.02
    // loses the 0.02.
    current_skill_time = 0;
    // The damage is not dealt on this line but by the callback handed to the animation.
    RaidBoss().PlaySkillAnim([this] { StrikeArmy(); });
}

void RaidMode::StrikeArmy() const {
    const auto& boss = CurrentBoss();
    const float front = enemyFortress->GetBarricadePoint().x;
    const auto army = UnitManager::Instance()->GetTotalMyUnitList();
    for (const auto& unit : army) {
        // Reach is measured along x only and to both sides of the barricade: with the front at 2
        // and factor_1 at 3, units from -1 to 5 are hit. factor_3 is the damage.
        const bool isInReach = std::abs(unit->CenterAnchor().x - front) <= boss.factor_1;
        if (isInReach && boss.factor_3 > 0) unit->SetDamage(Enums::AttackType::Melee, boss.factor_3);
    }
    for (const SkillSound& row : kSkillSounds) {
        if (row.boss == boss.boss_type && (row.skin.empty() || row.skin == boss.skin_id)) PlaySfx(row.sound);
    }
    // Shakes whenever the army has units, even if none of them was in reach.
    if (!army.empty()) CameraController::Instance()->Shake(kSkillShake);
}

// The end

void RaidMode::Surrend() {
    GameMode::Surrend();
    EndMode(false);
    // EndMode reports nothing when the raid is given up, so the report is made here.
    ReportCompletion(Completion::give_up);
}

void RaidMode::EndMode(bool isVictory) {
    // Lets only the first end through, for instance when the castle falls and the time runs out
    // close together.
    if (playStat != PlayStat::Play) return;
    GameMode::EndMode(isVictory);
    playStat = PlayStat::End;
    Bar().ReleaseItem();
    // Giving up stops here: no result, no clear reward and no score for the board.
    if (!isVictory) return;

    // Compared before PlayResult, which hands the level reached to the same record.
    if (RaidRecord().best_level < boss_level) PlayerDataArchive::Instance()->AddLevelCount(Mode);
    CountGamePlayed();
    StartRoutine(PlayResult());
    // With a limit of 180 seconds, an end at 95 means that the castle fell and is reported as a
    // fail; an end at 180.01 is a timeout.
    ReportCompletion(current_time < StageRow().limit_time ? Completion::fail : Completion::timeout);
}

void RaidMode::ReportCompletion(Completion type) const {
    PollenEventController::RaidCompleted(CurrentBoss().boss_type, boss_level, type, isPaidWithGold);
}

/// Every raid pays by the rows of the first boss, whose ids are its levels.
RewardList RaidMode::GrantClearReward() const {
    if (isPaidWithGold) return {};
    const RewardList& rewards = RaidConfig::BossDict.at(boss_level).clear_reward;
    for (const ItemCount& item : rewards) ItemConfig::ReceiveReward(item.idx, item.cnt, "mode_raid_reward");
    return rewards;
}

void RaidMode::UploadScore() {
    // The board's entry needs a main hero, so the knight stands in when none was summoned.
    const auto hero = EntryOfHero(usedHeroList.empty() ? Enums::HeroType::Hero_Knight : usedHeroList.front());
    std::vector<Ranking::ResponseHeroData> furtherHeroes;
    for (size_t i = 1; i < usedHeroList.size(); ++i) furtherHeroes.push_back(EntryOfHero(usedHeroList[i]));
    std::vector<Ranking::ResponseUnitData> units, furtherUnits;
    // A deck of five units puts the first three into units and the other two into furtherUnits, in
    // deck order.
    for (const int unitId : PlayerDataArchive::Instance()->Data_1_13.GetDeck(Mode)) {
        (Count(units) < kFirstUnits ? units : furtherUnits).push_back(EntryOfUnit(unitId));
    }
    // The lambda keeps the battle number by value, since the member may have moved on by the time
    // the answer comes.
    Ranking::Instance()->SaveScore(this, totalDamage, hero, furtherHeroes, units, furtherUnits,
                                   [this, battle = battles](bool isNew) {
                                       if (!isNew) return LostBest(battle);
                                       PVE_RankBoardUIController::Instance()->ShowNewScore();
                                   });
}

/// The board holds a better score of the week than the game knew of, or refused this one: a device whose clock is
/// behind the world's sends it after the week is over by the database's. The result then does not call it the best,
/// whether it shows already or is yet to open.
void RaidMode::LostBest(int battle) {
    // Does nothing for an older battle or when the result did not claim the best. Otherwise the
    // flag is cleared first, and PlayResult reads it if the popup has yet to open.
    if (battle != battles || !std::exchange(isBest, false)) return;
    if (auto& result = *PVE_ResultPopupUIController::Instance(); result.IsOpen())
        result.ShowStanding(PVE_ResultPopupUIController::Standing::Scored);
}

Routine RaidMode::PlayResult() {
    UnitManager::Instance()->ClearUnits(false);
    RaidRecord().ClearDungeon(boss_level);
    const RewardList rewards = GrantClearReward();
    using enum PVE_ResultPopupUIController::Standing;
    // Judged before the upload, so that the score is measured against the earlier one and not
    // against itself.
    const auto standing = StandingOf(totalDamage);
    // Must be set before UploadScore, whose answer may clear it again.
    isBest = standing == Best;
    if (totalDamage > 0) UploadScore();
    Save();
    GameManager::Instance()->SetGameState(Enums::GameState::End);

    co_await WaitSeconds(kFortressFallSeconds);
    co_await WaitForSave();
    PlaySfx(&SfxController::Sfx_Battle_Win);
    // Holds its own copy of the rewards, because the popup can call it after this routine has
    // finished.
    const Action onReceive = [rewards] {
        if (rewards.empty()) return EnterLobby();
        InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, EnterLobby, rewards);
    };
    // If the board turned the score down during the waits above, isBest is already false and the
    // popup opens with Scored instead of Best.
    PVE_ResultPopupUIController::Instance()->SetOnUI(stage_idx, boss_level, RaidBoss().MaxHp, RaidBoss().Hp.Value(),
                                                     totalDamage, standing == Best && !isBest ? Scored : standing,
                                                     rewards, onReceive);
}

}  // namespace bf
