// PlayerDataArchive: what changes with the clock. Energy, the midnight refills and the per-second routine.

#include <algorithm>
#include <cmath>

#include "config/passes/SeasonPassTypeConfig.h"
#include "config/rewards/RouletteConfig.h"
#include "core/Constants.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/passes/SeasonPassDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/quests/AttendanceChallengeDataArchive.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/SevenDaysQuestDataArchive.h"
#include "data/quests/WeeklyChallengeDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/shop/DailyShopDataArchive.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/time/Calendar.h"
#include "data/wallet/WalletDataArchive.h"

namespace bf {
namespace {

namespace Constants = BFR::Constants;
using calendar::Now;

constexpr int kFirstPatrolHours = 2;
constexpr int kRemoveAdsRecommendMinutes = 15;

/// Moves a time whose day has come on to the next midnight, and tells whether it did. One beyond the next midnight is
/// brought back to it.
bool RollOverToTomorrow(DateTime& time) {
    const DateTime today = calendar::Today();
    calendar::HoldBack(time, today.AddDays(1));
    if (time.Date() > today) return false;
    time = today.AddDays(1);
    return true;
}

TimeSpan TimeLeftOfPass(Enums::SeasonPassType type, DateTime now) {
    if (type == Enums::SeasonPassType::None) return TimeSpan::Max();
    return SeasonPassTypeConfig::SeasonPassTypeDict.at(type).SeasonPassDeadLineDateTime - now;
}

}  // namespace

void PlayerDataArchive::ChargeEnergy() {
    WealthController& energy = WalletDataArchive::Of(Enums::ItemIndex::Energy);
    const int missing = Constants::AutoEnergyMax - energy.Value();
    if (missing <= 0) {
        OnRemainEnergyRefillTime(TimeSpan{});
        return;
    }
    const DateTime now = Now();
    // A refill that began after now can only be a clock set back since: it begins again now.
    LastEnergyRefillTime = std::min(LastEnergyRefillTime, now);
    const double periods = std::floor((now - LastEnergyRefillTime).TotalSeconds() / Constants::EnergyRefillTime);
    if (periods >= 1) {
        energy.Add(static_cast<int>(std::min<double>(periods, missing)), "auto_charge");
        energy.Refresh();
        LastEnergyRefillTime = LastEnergyRefillTime.AddSeconds(periods * Constants::EnergyRefillTime);
    }
    OnRemainEnergyRefillTime(LastEnergyRefillTime.AddSeconds(Constants::EnergyRefillTime) - now);
}

void PlayerDataArchive::ResetLastEnergyRefillTime() { LastEnergyRefillTime = Now(); }

// The three ad refills mark nothing: a reset that was never saved simply happens again at the next load.

void PlayerDataArchive::RefillAdsSummonCard() {
    if (RollOverToTomorrow(NextGetCardTime)) {
        GetCardAdsCount = 0;
        GetCardAdsCoolTime = {};
    }
    ScheduleAt(cardAdsTurn, NextGetCardTime, &PlayerDataArchive::RefillAdsSummonCard);
}

void PlayerDataArchive::RefillAdsHeroGem() {
    // Some stored records hold a date that is a thousand years late.
    if (NextGetHeroGemTime.Year() > 3000) NextGetHeroGemTime = NextGetHeroGemTime.AddYears(-1000);
    if (RollOverToTomorrow(NextGetHeroGemTime)) {
        GetHeroGemAdsCount = 0;
        GetHeroGemAdsCoolTime = {};
    }
    ScheduleAt(heroGemAdsTurn, NextGetHeroGemTime, &PlayerDataArchive::RefillAdsHeroGem);
}

void PlayerDataArchive::ResetDropBox() {
    if (RollOverToTomorrow(NextDropBoxResetTime)) {
        normalDropBoxAdsCount = epicDropBoxAdsCount = 0;
        normalDropBoxAdsEnabledTime = epicDropBoxAdsEnabledTime = {};
    }
    ScheduleAt(dropBoxTurn, NextDropBoxResetTime, &PlayerDataArchive::ResetDropBox);
}

void PlayerDataArchive::RefillPatrolAutoSweepCount() {
    const DateTime today = calendar::Today();
    if (calendar::HoldBack(LastPatrolAutoSweepRefillTime, today)) MarkDirty();
    if (LastPatrolAutoSweepRefillTime.AddDays(1) <= today) {
        LastPatrolAutoSweepRefillTime = today;
        PatrolAutoSweepCount = Constants::AutoSweepMaxCount;
        MarkDirty();
    }
    ScheduleAt(patrolSweepTurn, LastPatrolAutoSweepRefillTime.AddDays(1),
               &PlayerDataArchive::RefillPatrolAutoSweepCount);
}

void PlayerDataArchive::ScheduleAt(TimedTurn& turn, DateTime time, void (PlayerDataArchive::*step)()) {
    turn.Arm(this, time, [this, step] { (this->*step)(); });
}

void PlayerDataArchive::UsePatrolAutoSweep() {
    if (PatrolAutoSweepCount <= 0) return;
    --PatrolAutoSweepCount;
    MarkDirty();
}

void PlayerDataArchive::GetPatrol() {
    LastReceivePatrolAutoSweepTime = Now();
    MarkDirty();
}

void PlayerDataArchive::SetFirstPatrolTimeStack() {
    LastReceivePatrolAutoSweepTime = Now().AddHours(-kFirstPatrolHours);
    MarkDirty();
}

void PlayerDataArchive::PostponeNotice(DateTime& noticeTime) {
    if (RollOverToTomorrow(noticeTime)) MarkDirty();
}

void PlayerDataArchive::ResetRemoveAdsRecommendNextTime() {
    RemoveAdsRecommend_NextTime = Now().AddMinutes(kRemoveAdsRecommendMinutes);
    MarkDirty();
}

void PlayerDataArchive::SetPromotionPackageExpiredTime() {
    if (IsSetPromotionPackageExpiredTime || !CardDataArchive::Instance()->HasPromotionEnableUnit()) return;
    PromotionPackageExpiredTime = Now().AddDays(PromotionOfferDays);
    Raise(IsSetPromotionPackageExpiredTime);
}

Routine PlayerDataArchive::CoroutineUpdatePerSecond() {
    // Each step runs under a guard of its own: a fault in one must not stop energy and the resets for good.
    const Owner guard(this);
    for (;;) {
        const DateTime tick = Now();
        guard.Run([&] { OnAdsHeroGemRemainTimeChange(GetHeroGemAdsCoolTime - tick); });
        guard.Run([&] { ChargeEnergy(); });
        guard.Run([&] { ReportCountdowns(tick); });
        co_await WaitRealSeconds(1);
        guard.Run([&] { EndTemporaryNoAdsWhenDue(); });
        guard.Run([&] { CatchUpWithTheClock(); });
        guard.Run([&] { PollQuestResets(tick); });
        guard.Run([&] { ReportPassCountdowns(tick); });
    }
}

void PlayerDataArchive::EndTemporaryNoAdsWhenDue() {
    if (!IsTemporaryNoAds || TemporaryNoAdsEndTime >= Now()) return;
    if (PurchaseDataArchive::Instance()->IsPurchased(Enums::ProductType::Permanent_NoAds)) return;
    IsTemporaryNoAds = false;
    MarkDirty();
}

void PlayerDataArchive::CatchUpWithTheClock() {
    const DateTime now = calendar::Now();
    if (now < lastPolledAt) TurnAgainAfterClockSetBack();
    lastPolledAt = now;
    HoldBackAdCooldowns();
    if (HoldEndsWithinTheirSpans()) MarkDirty();
    // What the patrol gathered counts from now, not from a later time that a clock set back left.
    if (calendar::HoldBack(LastReceivePatrolAutoSweepTime, Now())) MarkDirty();
}

bool PlayerDataArchive::HoldEndsWithinTheirSpans() {
    const auto holdWithin = [](DateTime& end, TimeSpan lasts) {
        return calendar::HoldBack(end, calendar::EndWithin(end, lasts));
    };
    const TimeSpan dayWithoutAds = TimeSpan::FromSeconds(SevenDaysQuestDataArchive::NoAdsCoreRewardDuration);
    const bool isNoAdsHeld = holdWithin(TemporaryNoAdsEndTime, dayWithoutAds);
    const bool isOfferHeld = holdWithin(PromotionPackageExpiredTime, TimeSpan::FromDays(PromotionOfferDays));
    return isNoAdsHeld || isOfferHeld;
}

void PlayerDataArchive::PollQuestResets(DateTime lastTick) {
    const auto daily = DailyChallengeDataArchive::Instance();
    const auto weekly = WeeklyChallengeDataArchive::Instance();
    const auto attendance = AttendanceChallengeDataArchive::Instance();
    const auto dayCounted = [&] {
        return std::max({daily->LastResetTime, weekly->LastResetTime_Daily, attendance->LastLoginTime});
    };
    const DateTime counted = dayCounted();
    daily->ResetCheck();
    OnRemainTimeNextDailyChallenge(daily->LastResetTime.AddDays(1) - lastTick);
    weekly->ResetCheck();
    OnRemainTimeNextWeeklyChallenge(weekly->LastResetTime.AddDays(7) - lastTick);
    attendance->Attend();
    OnRemainTimeNextAttendanceChallenge(attendance->LastLoginTime.AddDays(1) - lastTick);
    // A day that the login calendar and the week's attendance have counted is kept at once: a game that ends before
    // its next save counts only the day on which it starts again, and the days between are lost.
    if (dayCounted() > counted) BFNetworkManager::SaveWhatTheGameDid();
}

void PlayerDataArchive::TurnAgainAfterClockSetBack() {
    // Each turn was armed for a time that the clock reached before; it waits for that time again, maybe days away.
    // Looked at again, each holds its mark back to the clock and arms its next turn anew, and the old timer lapses.
    RefillAdsSummonCard();
    RefillAdsHeroGem();
    ResetDropBox();
    RefillPatrolAutoSweepCount();
    DungeonDataArchive::Instance()->RefillTicket();
    DailyShopDataArchive::Instance()->TurnAgain();
    PurchaseDataArchive::Instance()->TurnAgain();
    RouletteConfig::Rotate();
    CollectionDataArchive::Instance()->SeasonReset();
}

void PlayerDataArchive::ReportPassCountdowns(DateTime now) {
    const auto passes = SeasonPassDataArchive::Instance();
    OnRemainTimeEndOfSeasonPass(TimeLeftOfPass(passes->CurrentSeasonPassType, now),
                                TimeLeftOfPass(passes->CurrentGoldPassType, now));
}

void PlayerDataArchive::ReportCountdowns(DateTime now) {
    OnNextNormalDropBoxEnabledTimeChange(NextDropBoxResetTime - now, normalDropBoxAdsEnabledTime - now);
    OnNextEpicDropBoxEnabledTimeChange(NextDropBoxResetTime - now, epicDropBoxAdsEnabledTime - now);
    OnDailyShopRefreshTimeChange(DailyShopDataArchive::Instance()->NextDailyShopRefreshAt - now);
    OnChangeStackPatrolTime(now - LastReceivePatrolAutoSweepTime);
    OnRemainTimePromotionPackageExpired(PromotionPackageExpiredTime - now);
    OnRemainUnitRouletteResetTime(RouletteConfig::resetTime - now);
}

}  // namespace bf
