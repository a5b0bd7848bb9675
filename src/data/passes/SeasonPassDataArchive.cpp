/*
 * Keeps the points and taken rewards of three season passes, decides by the clock which pass fills
 * the season slot and which the gold slot, and settles passes that have ended or begun a new
 * cycle. Two tables of member pointers, `kPasses` and `kTracks`, let the same loops load, save,
 * reset and query each pass and track. `SetData` fills the live state, and `CheckPassDate` then
 * picks the current passes, without which added points go nowhere. Settling collects what is owed
 * before it resets the pass, and grants the collected rewards at the end.
 */
#include "data/passes/SeasonPassDataArchive.h"

#include <algorithm>
#include <utility>

#include "config/passes/SeasonPassConfig.h"
#include "config/passes/SeasonPassTypeConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/shop/PurchaseDataArchive.h"
#include "data/time/Calendar.h"
#include "data/wallet/WalletDataArchive.h"
#include "support/collections/Lists.h"
#include "support/math/Counts.h"
#include "support/time/DateTime.h"

namespace bf {
namespace {

using Archive = SeasonPassDataArchive;
using Stored = Archive::ResponseSeasonPass;
using StepRow = SeasonPassConfig::SeasonPass;
using Schedule = SeasonPassTypeConfig::SeasonPassType;
using PassType = Enums::SeasonPassType;
using TrackType = Enums::SeasonPassRewardType;

// The values of a schedule's `pass_type_onoff`.
constexpr int kSeasonSlot = 1;
// A schedule with neither value never becomes current, but it is still settled once it has
// expired.
constexpr int kGoldSlot = 2;

/// Where the progress of one pass is kept, live and stored.
struct Pass {
    PassType type;
    Archive::Steps Archive::*steps;
    int Archive::*point;
    int Archive::*additionalPoint;
    // The record holds the steps as a list, while the live archive holds them by step number, so
    // `SetData` has to match them up.
    std::vector<Archive::SeasonPass> Stored::*storedSteps;
    int Stored::*storedPoint;
    int Stored::*storedAdditionalPoint;
};

// Found by type, so the order is free. A scheduled pass without an entry here is never current and
// never settled.
constexpr Pass kPasses[] = {
    {PassType::Daily_Season, &Archive::DailySeasonPassDict, &Archive::DailySeasonPassPoint,
     &Archive::DailySeasonPassAdditionalPoint, &Stored::daily_season_pass, &Stored::daily_season_pass_point,
     &Stored::daily_season_pass_additional_point},
    {PassType::Diamond_Pass, &Archive::DiamondSeasonPassDict, &Archive::DiamondSeasonPassPoint,
     &Archive::DiamondSeasonPassAdditionalPoint, &Stored::diamond_season_pass, &Stored::diamond_season_pass_point,
     &Stored::diamond_season_pass_additional_point},
    {PassType::Gold_Pass, &Archive::GoldSeasonPassDict, &Archive::GoldSeasonPassPoint,
     &Archive::GoldSeasonPassAdditionalPoint, &Stored::gold_season_pass, &Stored::gold_season_pass_point,
     &Stored::gold_season_pass_additional_point},
};

/// One of a step's three rewards, with its taken flag and the product that opens it.
struct Track {
    TrackType type;
    bool Archive::SeasonPass::*isReceived;
    ItemCount StepRow::*reward;
    int Schedule::*product;  ///< Null for the free track.
};

// `TrackOf` uses the track type as an index, so the entries must stand in the order of the enum's
// values, starting at 0.
constexpr Track kTracks[] = {
    {TrackType::Normal, &Archive::SeasonPass::isReceived_normal, &StepRow::normal_reward, nullptr},
    {TrackType::Epic, &Archive::SeasonPass::isReceived_epic, &StepRow::epic_reward, &Schedule::pass_1_purchase_id},
    {TrackType::Legendary, &Archive::SeasonPass::isReceived_legendary, &StepRow::legendary_reward,
     &Schedule::pass_2_purchase_id},
};

const Pass* FindPass(PassType type) {
    return FindIf(kPasses, [&](const Pass& pass) { return pass.type == type; });
}

const Track& TrackOf(TrackType type) { return kTracks[ToInt(type)]; }

/// Empty for a pass without a table.
const OrderedMap<int, StepRow>& TableOf(PassType type) {
    static const OrderedMap<int, StepRow> none;
    const auto* table = SeasonPassConfig::SeasonPassDict.Find(type);
    return table ? *table : none;
}

void MarkDirty() { BFNetworkManager::PrepareForSave(Archive::dbkey); }

// Looks at the flags and the bought tracks only; the callers compare the points themselves.
bool HasUntakenReward(PassType type, const Archive::SeasonPass& step) {
    return std::ranges::any_of(kTracks, [&](const Track& track) {
        return !(step.*track.isReceived) && Archive::IsTrackOwned(type, track.type);
    });
}

}  // namespace

bool Archive::SeasonPass::IsReceived(TrackType track) const { return this->*TrackOf(track).isReceived; }

// Checks neither the points nor whether the track is owned; that is left to the caller. The step
// must be in the pass's table.
void Archive::SeasonPass::ReceiveReward(PassType passType, TrackType track) {
    const ItemCount& reward = TableOf(passType).at(step).*TrackOf(track).reward;
    // The flag is set before the grant, so a repeated call returns here without paying again.
    if (std::exchange(this->*TrackOf(track).isReceived, true)) return;
    ItemConfig::ReceiveReward(reward, "season_pass_reward");
    MarkDirty();
}

void SeasonPassDataArchive::SetData(const std::optional<ResponseSeasonPass>& record) {
    const Stored stored = record.value_or(Stored{});
    SeasonPassCycleDict.clear();
    for (const auto& [type, schedule] : SeasonPassTypeConfig::SeasonPassTypeDict)
        SeasonPassCycleDict[type] = {ToInt(type), schedule.cycle};
    // Stored cycles replace the schedule's. A pass that was never stored thus starts on the
    // current cycle and is not renewed at once, while one stored at cycle 2 under a schedule at 3
    // is renewed by `RenewalCycle`.
    for (const SeasonPassCycle& row : stored.season_pass_cycle) SeasonPassCycleDict[PassType(row.pass_type)] = row;

    for (const Pass& pass : kPasses) {
        Steps& steps = this->*pass.steps = {};
        for (int number : TableOf(pass.type).Keys()) {
            const SeasonPass* row =
                FindIf(stored.*pass.storedSteps, [&](const SeasonPass& step) { return step.step == number; });
            // A step that the table has and the record lacks starts with nothing taken.
            steps[number] = row ? *row : SeasonPass{.step = number};
        }
        // A step that a later version's table added is played without here, and written back as it was read.
        for (const SeasonPass& row : stored.*pass.storedSteps) {
            if (!steps.contains(row.step)) steps[row.step] = row;
        }
        this->*pass.point = stored.*pass.storedPoint;
        this->*pass.additionalPoint = stored.*pass.storedAdditionalPoint;
    }
}

Stored SeasonPassDataArchive::GetResponseData() const {
    Stored stored;
    for (const Pass& pass : kPasses) {
        stored.*pass.storedSteps = (this->*pass.steps).Values();
        stored.*pass.storedPoint = this->*pass.point;
        stored.*pass.storedAdditionalPoint = this->*pass.additionalPoint;
    }
    stored.season_pass_cycle = SeasonPassCycleDict.Values();
    return stored;
}

void SeasonPassDataArchive::CheckPassDate() {
    RewardList collected;
    // Has to come first: `RenewalCycle` works on the pass that this puts in the season slot.
    SetCurrentPassType(collected);
    RenewalCycle(collected);
    // A reset without any owed reward needs nothing more, as `ResetPassData` has already marked
    // the record for saving.
    if (collected.empty()) return;
    collected = ItemConfig::ReceiveReward(collected, "season_pass_unreceived_reward");
    // Adds to what earlier checks left there instead of replacing it.
    unreceivedReward = ItemConfig::CombineReward(unreceivedReward, collected);
    WalletDataArchive::Of(Enums::ItemIndex::Gold).Refresh();
    WalletDataArchive::Of(Enums::ItemIndex::Diamond).Refresh();
}

void SeasonPassDataArchive::SetCurrentPassType(RewardList& collected) {
    // Emptied first, so that a slot whose pass no longer runs ends up as `None`. When several
    // passes of one slot run at once, the first in the schedule's order gets it.
    CurrentSeasonPassType = CurrentGoldPassType = PassType::None;
    const DateTime now = calendar::Now();
    for (const auto& [type, schedule] : SeasonPassTypeConfig::SeasonPassTypeDict) {
        if (!FindPass(type) || now < schedule.SeasonPassStartDateTime) continue;
        // At the very moment of its expiry a pass has neither ended nor still runs.
        if (now > schedule.SeasonPassExpireDateTime) {
            // Collected before the reset, which wipes the points and flags that decide what is
            // owed.
            collected = ItemConfig::CombineReward(collected, GetUnreceivedReward(type, true));
            ResetPassData(type);
        } else if (now == schedule.SeasonPassExpireDateTime) {
            continue;
        } else if (schedule.pass_type_onoff == kSeasonSlot && CurrentSeasonPassType == PassType::None) {
            CurrentSeasonPassType = type;
        } else if (schedule.pass_type_onoff == kGoldSlot && CurrentGoldPassType == PassType::None) {
            CurrentGoldPassType = type;
        }
    }
}

/// Only the pass of the season slot renews by cycle.
void SeasonPassDataArchive::RenewalCycle(RewardList& collected) {
    const PassType type = CurrentSeasonPassType;
    if (type == PassType::None ||
        SeasonPassCycleDict[type].cycle >= SeasonPassTypeConfig::SeasonPassTypeDict.at(type).cycle)
        return;
    // The pass goes on in a new cycle, so only the steps reached are owed, on bought tracks too.
    collected = ItemConfig::CombineReward(collected, GetUnreceivedReward(type, false));
    ResetPassData(type);
}

/// What the player has earned and not claimed. A pass that has ended for good also owes its bought tracks in full.
RewardList SeasonPassDataArchive::GetUnreceivedReward(PassType passType, bool hasEnded) const {
    // `GetSeasonPassStep` never answers less than 1, so without this test a player with no points
    // would be owed step 1.
    const int reached = GetSeasonPassPoint(passType) > 0 ? GetSeasonPassStep(passType) : 0;
    RewardList owed;
    for (const auto& [number, step] : this->*FindPass(passType)->steps) {
        const StepRow* row = TableOf(passType).Find(number);
        // A step kept from a later table has no reward known here.
        if (!row) continue;
        for (const Track& track : kTracks) {
            // With step 4 reached in an ended pass, step 9 is owed on the bought tracks but not on
            // the free one.
            const bool isEarned = number <= reached || (hasEnded && track.product);
            const ItemCount& reward = row->*track.reward;
            if (isEarned && reward.idx != 0 && !(step.*track.isReceived) && IsTrackOwned(passType, track.type))
                owed.push_back(reward);
        }
    }
    return owed;
}

// The pass must be in both `kPasses` and the schedule.
void SeasonPassDataArchive::ResetPassData(PassType passType) {
    const Pass& pass = *FindPass(passType);
    const Schedule& schedule = SeasonPassTypeConfig::SeasonPassTypeDict.at(passType);
    for (auto& [number, step] : this->*pass.steps) step = {.step = number};
    this->*pass.point = this->*pass.additionalPoint = 0;
    // Takes over the schedule's cycle, so that `RenewalCycle` does not reset the pass again until
    // the schedule moves on.
    SeasonPassCycleDict[passType] = {ToInt(passType), schedule.cycle};
    // The tracks have to be bought anew. Were they still owned with their flags cleared, an ended
    // pass would owe them again at the next check.
    for (int product : {schedule.pass_1_purchase_id, schedule.pass_2_purchase_id}) {
        if (auto* entry = PurchaseDataArchive::Instance()->PurchaseDict.Find(Enums::ProductType(product)))
            entry->ResetPurchaseCount();
    }
    MarkDirty();
}

// Points at the live steps, not at a copy. Null for a pass that is not in `kPasses`.
Archive::Steps* SeasonPassDataArchive::GetSeasonPassDict(PassType passType) {
    const Pass* pass = FindPass(passType);
    return pass ? &(this->*pass->steps) : nullptr;
}

// Joins the points played for with those that `SkipCurrentStep` added; the two are stored apart.
int SeasonPassDataArchive::GetSeasonPassPoint(PassType passType) const {
    const Pass* pass = FindPass(passType);
    return pass ? AddToCount(this->*pass->point, this->*pass->additionalPoint) : 0;
}

// The `step_point` values are totals, not distances between steps: with 0, 100 and 250 for steps 1
// to 3, 120 points reach step 2.
int SeasonPassDataArchive::GetSeasonPassStep(PassType passType) const {
    const int points = GetSeasonPassPoint(passType);
    int reached = 1;
    for (const auto& [number, row] : TableOf(passType)) {
        if (row.step_point <= points) reached = std::max(reached, number);
    }
    return reached;
}

// The free track is owned by everybody, even for a pass without a schedule, whose other tracks are
// never owned.
bool SeasonPassDataArchive::IsTrackOwned(PassType passType, TrackType track) {
    const auto product = TrackOf(track).product;
    if (!product) return true;
    const Schedule* schedule = SeasonPassTypeConfig::SeasonPassTypeDict.Find(passType);
    return schedule && PurchaseDataArchive::Instance()->IsPurchased(Enums::ProductType(schedule->*product));
}

bool SeasonPassDataArchive::IsReceivableReward(PassType passType) const {
    const Pass* pass = FindPass(passType);
    return pass && std::ranges::any_of(this->*pass->steps, [&](const auto& entry) {
               const StepRow* row = TableOf(passType).Find(entry.first);
               return row && row->step_point <= GetSeasonPassPoint(passType) &&
                      HasUntakenReward(passType, entry.second);
           });
}

bool SeasonPassDataArchive::IsAllReceived(PassType passType) const {
    const Pass* pass = FindPass(passType);
    // A step not yet reached makes this false even when it has nothing untaken. Tracks not owned
    // do not hold it back, and steps without a table row count as done.
    return pass && std::ranges::all_of(this->*pass->steps, [&](const auto& entry) {
               const StepRow* row = TableOf(passType).Find(entry.first);
               return !row ||
                      (row->step_point <= GetSeasonPassPoint(passType) && !HasUntakenReward(passType, entry.second));
           });
}

void SeasonPassDataArchive::SkipCurrentStep(PassType passType) {
    const Pass* pass = FindPass(passType);
    const StepRow* next = TableOf(passType).Find(GetSeasonPassStep(passType) + 1);
    // Adds just what is missing, so the total lands on the next threshold: at 120 points with the
    // next step at 250, it adds 130. At the last step there is no next row and the points stay.
    if (pass && next) this->*pass->additionalPoint += next->step_point - GetSeasonPassPoint(passType);
    MarkDirty();
}

// One gain of points feeds both slots, so a season pass and the gold pass advance together. A pass
// in neither slot gets nothing.
void SeasonPassDataArchive::AddDailySeasonPassPoint(int points) {
    if (CurrentSeasonPassType == PassType::Daily_Season)
        DailySeasonPassPoint = AddToCount(DailySeasonPassPoint, points);
    if (CurrentSeasonPassType == PassType::Diamond_Pass)
        DiamondSeasonPassPoint = AddToCount(DiamondSeasonPassPoint, points);
    if (CurrentGoldPassType == PassType::Gold_Pass) GoldSeasonPassPoint = AddToCount(GoldSeasonPassPoint, points);
    MarkDirty();
}

}  // namespace bf
