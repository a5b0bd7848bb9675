// The draw of a popup's options from the choice table. It stands here because it reads the running battle.

#include "battle/flow/GameManager.h"
#include "battle/flow/choices/ChoiceManager_AB.h"
#include "battle/flow/modes/GameModeManager.h"
#include "config/battle/NewChoiceConfig_AB.h"
#include "core/Constants.h"
#include "data/player/PlayerDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "engine/time/Random.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

namespace Constants = BFR::Constants;
using Choices = NewChoiceConfig_AB;
using Row = Choices::ChoiceAll;
using Enums::ChoiceTier;

/// Keeps the targets of skill choices apart from unit ids.
constexpr int kSkillTargetOffset = 1000;
constexpr int kUnitsOnlyComposition = 1;
constexpr int kSkillTutorialComposition = 2;
constexpr int kOnboardingBonusWeight = 400;
/// How many upgrades a unit needs for its first Epic choice, and for its second and last.
constexpr int kUpgradesForEpic[] = {3, 7};

/// An option that a new player is always offered on one of the first stages, while it qualifies.
struct FixedOption {
    Stage stage;
    int choiceId = 0;
    bool needsFreeSlot = false;
    bool needsSlotOfItsKind = false;
    bool removesOtherEpics = false;
    int firstLevel = 0;
    int lastLevel = std::numeric_limits<int>::max();
};

constexpr FixedOption kFixedOptions[] = {
    {Constants::FirstStage, 414},
    {Constants::FirstStage, 415},
    {Constants::FirstStage, 416},
    {.stage = Constants::FirstStage, .choiceId = 293, .needsFreeSlot = true, .removesOtherEpics = true},
    {.stage = Constants::FirstStage, .choiceId = 365, .needsFreeSlot = true, .firstLevel = 4, .lastLevel = 7},
    {.stage = Constants::SecondStage, .choiceId = 296, .removesOtherEpics = true},
    {.stage = Constants::SecondStage, .choiceId = 297, .removesOtherEpics = true},
    {Constants::ThirdStage, 417, true, true},
    {Constants::ThirdStage, 418, true, true},
    {Constants::ThirdStage, 296, true, true, true},
    {Constants::ThirdStage, 297, true, true, true},
};

struct Pools {
    std::vector<int> normal;
    std::vector<int> rare;
};

/// Candidates, each owning a half-open range of the running total of their weights.
class Lottery {
public:
    void Add(int id, int weight) {
        entries.push_back({id, total, total + weight});
        total += weight;
    }
    bool IsEmpty() const { return entries.empty(); }

    std::optional<int> Draw() const {
        const int ticket = Random::Range(0, total);
        const auto* winner =
            FindIf(entries, [&](const auto& entry) { return entry.min_weight <= ticket && ticket < entry.max_weight; });
        return winner ? std::optional(winner->choice_id) : std::nullopt;
    }

private:
    struct RandomChoice {
        int choice_id, min_weight, max_weight;
    };

    std::vector<RandomChoice> entries;
    int total = 0;
};

const ChoiceManager_AB& Battle() { return *ChoiceManager_AB::Instance(); }
Enums::GameMode CurrentMode() { return GameModeManager::Instance()->CurrentGameMode(); }
int TargetOf(const Row& row) { return row.require_unit_id + (row.IsForUnit() ? 0 : kSkillTargetOffset); }

/// The unit is in the deck with a card of a fitting level, or the skill is owned.
bool IsBroughtToBattle(const Row& row) {
    if (!row.IsForUnit()) {
        return row.require_unit_id == 0 ||
               SkillDataArchive::Instance()->IsUnlocked(static_cast<Enums::Skill>(row.require_unit_id));
    }
    if (!Contains(PlayerDataArchive::Instance()->Data_1_13.GetDeck(CurrentMode()), row.require_unit_id)) return false;
    const auto* card = CardDataArchive::Instance()->FindByUnit(row.require_unit_id);
    return card && row.min_lv <= card->level.Value() && card->level.Value() < row.max_lv;
}

bool IsTierOpen(const Row& row, int level) {
    const auto* tier = Choices::ChoiceTierWeightDict.Find(row.choice_tier);
    if (!tier || (tier->min_level != 0 && tier->min_level >= level)) return false;
    if (row.choice_tier != ChoiceTier::Rare) return true;
    return Battle().rareChoiceCount == 0 &&
           StageDataArchive::Instance()->IsSameStageState(Constants::UnlockRareChoiceStage);
}

/// A unit's upgrades come in a rhythm: three ordinary ones, an Epic one, more ordinary ones, and a last Epic one. While
/// an Epic one is due, only Epic ones are offered; once it is taken, the ordinary ones return, and the second Epic one
/// waits from the fourth upgrade until the seventh. So a unit whose first Epic one came with fewer than three upgrades
/// may be offered the second at the third.
bool IsNextInLine(const Row& row) {
    const int target = TargetOf(row);
    const int taken = Battle().CountTaken([&](const Row& other) { return TargetOf(other) == target; });
    if (taken < row.need_get_count) return false;
    if (taken == 0) return true;

    const int epics = Battle().GetEpicChoiceCount(target);
    if (epics >= Count(kUpgradesForEpic)) return false;
    const int upgrades = Choices::SelectedCount(row.choice_id, target, Enums::NewChoiceType::Choice_Unlock);
    const auto [firstEpic, secondEpic] = kUpgradesForEpic;
    if (row.choice_tier != ChoiceTier::Epic) return upgrades < (epics == 0 ? firstEpic : secondEpic);
    if (upgrades < firstEpic) return false;
    return epics == 0 || upgrades == firstEpic || upgrades >= secondEpic;
}

bool HasRoomFor(const Row& row) {
    if (row.max_count != 0 && Battle().GetChoiceDictCount(row.choice_id) >= row.max_count) return false;
    if (!row.IsUnlock()) return true;

    const auto game = GameManager::Instance();
    if (!row.IsForUnit()) return Count(game->UnlockedSkills) < Constants::MaxSelectedSkillCount;
    return Count(game->UnlockedUnits) < GameManager::OpenUnitSlotCount();
}

bool Qualifies(const Row& row, int level) {
    // Nothing hits back in the gold rush.
    if (row.choice_type == Enums::NewChoiceType::Hp_Up && CurrentMode() == Enums::GameMode::GoldRushMode) return false;
    return row.weight != 0 && IsBroughtToBattle(row) && IsTierOpen(row, level) && HasRoomFor(row) && IsNextInLine(row);
}

Pools CollectPools(int level) {
    Pools pools;
    for (const auto& [id, row] : Choices::ChoiceAllDict) {
        if (Qualifies(row, level)) (row.choice_tier == ChoiceTier::Rare ? pools.rare : pools.normal).push_back(id);
    }
    return pools;
}

int DrawComposition(int level) {
    const auto game = GameManager::Instance();
    int compositionId = kUnitsOnlyComposition;
    if (!game->UnlockedUnits.empty()) {
        Lottery lottery;
        for (const auto& [id, composition] : Choices::CompositionDict) lottery.Add(id, composition.weight);
        compositionId = lottery.Draw().value_or(kUnitsOnlyComposition);
    }
    return ChoiceManager_AB::IsSkillTutorialDue(level) ? kSkillTutorialComposition : compositionId;
}

/// One attempt to fill the slots of one composition.
class Hand {
public:
    Hand(Pools pools, int level, int count, int compositionId)
        : pools(std::move(pools)),
          level(level),
          count(count),
          kinds(Choices::CompositionDict.at(compositionId).composition) {}

    std::vector<int> options;

    /// Answers whether every slot was filled. Without `skipEmptySlots` it gives up at the first that cannot be.
    bool Fill(bool skipEmptySlots) {
        if (PlayerDataArchive::Instance()->Is_1_13_NewOnBoardingUser()) PlaceFixedOptions();
        for (int slot = Count(options); slot < count; ++slot) {
            if (const auto id = CandidatesFor(slot).Draw()) {
                Take(*id, true);
            } else if (!skipEmptySlots) {
                return false;
            }
        }
        return Count(options) >= count;
    }

private:
    void PlaceFixedOptions() {
        for (const FixedOption& fixed : kFixedOptions) {
            if (fixed.stage != GameManager::Instance()->CurrentStage() || !Contains(pools.normal, fixed.choiceId))
                continue;
            if (level < fixed.firstLevel || level > fixed.lastLevel) continue;
            if (fixed.needsFreeSlot && Count(options) >= count) continue;
            if (fixed.needsSlotOfItsKind && Choices::Get(fixed.choiceId).composition != kinds.at(options.size()))
                continue;
            Take(fixed.choiceId, fixed.removesOtherEpics);
        }
    }

    Lottery CandidatesFor(int slot) const {
        if (slot == 0 && level >= Battle().rareDefinitelyLevel) {
            if (Lottery rare = Weigh(pools.rare, kinds.at(slot)); !rare.IsEmpty()) return rare;
        }
        return Weigh(pools.normal, kinds.at(slot));
    }

    static Lottery Weigh(const std::vector<int>& pool, int kind) {
        Lottery lottery;
        for (const int id : pool) {
            const Row& row = Choices::Get(id);
            if (row.composition != kind) continue;
            const bool isFavoured =
                Battle().IsBonusWeight && row.IsForUnit() && row.require_unit_id == Battle().BonusWeightUnitId;
            lottery.Add(id, row.weight + (isFavoured ? kOnboardingBonusWeight : 0));
        }
        return lottery;
    }

    void Take(int id, bool removesOtherEpics) {
        options.push_back(id);
        RemoveFirst(pools.normal, id);
        const Row& row = Choices::Get(id);
        if (removesOtherEpics && row.IsForUnit() && row.choice_tier == ChoiceTier::Epic) {
            Choices::RemoveEpicChoice(row.require_unit_id, pools.normal);
        }
    }

    Pools pools;
    int level;
    int count;
    std::vector<int> kinds;
};

}  // namespace

std::vector<int> NewChoiceConfig_AB::GetRandomChoice(int choiceLevel, int count) {
    const Pools pools = CollectPools(choiceLevel);
    const int compositionId = DrawComposition(choiceLevel);
    Hand hand(pools, choiceLevel, count, compositionId);
    if (compositionId == kUnitsOnlyComposition || !hand.Fill(false)) {
        hand = Hand(pools, choiceLevel, count, kUnitsOnlyComposition);
        hand.Fill(true);
    }
    for (const int id : hand.options) {
        if (Get(id).choice_tier == ChoiceTier::Rare) ChoiceManager_AB::Instance()->AppearRareChoice();
    }
    return hand.options;
}

int NewChoiceConfig_AB::SelectedCount(int choiceId, int targetId, Enums::NewChoiceType excluded) {
    const int composition = Get(choiceId).composition;
    return Battle().CountTaken([&](const Row& row) {
        return row.choice_type != excluded && row.require_unit_id == targetId && row.composition == composition;
    });
}

void NewChoiceConfig_AB::RemoveEpicChoice(int requireId, std::vector<int>& choiceIds) {
    std::erase_if(choiceIds, [&](int id) {
        return Get(id).require_unit_id == requireId && Get(id).choice_tier == ChoiceTier::Epic;
    });
}

}  // namespace bf
