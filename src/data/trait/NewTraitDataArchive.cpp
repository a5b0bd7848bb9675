/*
 * Stores just the grade reached on each of two tracks and works the bonuses out afresh from the
 * trait table, so no list of owned traits is kept. Loading fills that state and, for a player of
 * the old tree, turns retired currencies into trait points and spends them on grades. The load
 * reads the old tree's version, the player's download version and the wallet, so those have to be
 * filled first. Migration and ordinary purchases share one path, which pays, moves the grade and
 * marks the record for saving.
 */
#include "data/trait/NewTraitDataArchive.h"

#include "config/account/AccountConfig.h"
#include "config/traits/NewTraitConfig.h"
#include "core/Constants.h"
#include "data/account/AccountDataArchive.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/trait/TraitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"

namespace bf {
namespace {

namespace Constants = BFR::Constants;
using Enums::ItemIndex;
using Normal = Enums::New_NormalTraitType;
using Special = Enums::New_SpecialTraitType;
using Tier = Enums::New_TraitTier;
using Grades = NewTraitDataArchive::ResponseTrait;

/// What the owned traits of one type add up to.
struct Bonus {
    float sum = 0;
    bool isOwned = false;
};

// The tier is matched along with the type, because the two tracks number their types in separate
// enums. With factors 2, 3 and 5 at grades 1, 4 and 6, a reached grade of 4 sums to 5.
Bonus BonusOf(Tier tier, int type, int reachedGrade) {
    Bonus bonus;
    for (const auto& [id, trait] : NewTraitConfig::TraitDict) {
        if (static_cast<Tier>(trait.trait_tier) == tier && trait.trait_type == type &&
            trait.trait_grade <= reachedGrade) {
            bonus = {bonus.sum + trait.factor_1, true};
        }
    }
    return bonus;
}

Bonus BonusOf(const Grades& grades, Normal type) {
    return BonusOf(Tier::Normal, static_cast<int>(type), grades.normal_trait_grade);
}

Bonus BonusOf(const Grades& grades, Special type) {
    return BonusOf(Tier::Special, static_cast<int>(type), grades.special_trait_grade);
}

bool CanPayFor(const NewTraitConfig::Trait& trait) {
    return WalletDataArchive::Of(trait.get_cost.Kind()).Value() >= trait.get_cost.cnt;
}

void BuyGrade(int traitId, Tier track, int& reachedGrade, const std::string& reason) {
    const NewTraitConfig::Trait& trait = NewTraitConfig::TraitDict.at(traitId);
    // A trait of the other track is turned away before anything is paid, counted or saved.
    if (static_cast<Tier>(trait.trait_tier) != track) return;
    // The grade already reached is not charged a second time.
    if (trait.trait_grade != reachedGrade) {
        WalletDataArchive::Of(trait.get_cost.Kind()).Add(-trait.get_cost.cnt, reason);
        reachedGrade = trait.trait_grade;
    }
    ChallengeDataArchive::Instance()->RenewalWithValue(Enums::ChallengeClearType::NewTraitCount, 1);
    BFNetworkManager::PrepareForSave(NewTraitDataArchive::dbkey);
}

// Empties the whole balance of the retired currency, so the caller has to work out the points from
// it beforehand.
void ExchangeForTraitPoints(ItemIndex currency, int points, const std::string& reason) {
    WealthController& retired = WalletDataArchive::Of(currency);
    retired.Add(-retired.Value(), reason);
    WalletDataArchive::Of(ItemIndex::TraitPoint).Add(points, reason);
}

bool PlayedUnderOldTree() {
    return TraitDataArchive::Instance()->TraitVersion == Constants::TraitRenewalVersion &&
           PlayerDataArchive::Instance()->DownloadVersion < Constants::GetVersion(Constants::version_1_12_0);
}

}  // namespace

void NewTraitDataArchive::SetData(const std::optional<ResponseTrait>& stored) {
    CurrentTrait = stored.value_or(ResponseTrait{});
    // Decided before the next line stamps the version, which would otherwise hide that the record
    // was never loaded. A missing record counts as version 0 too.
    IsNewTrait = CurrentTrait.trait_version == 0 && PlayedUnderOldTree();
    CurrentTrait.trait_version = Constants::NewTraitVersion;
    if (IsNewTrait) MigrateFromOldTree();
}

void NewTraitDataArchive::MigrateFromOldTree() {
    const int highPoints = WalletDataArchive::Of(ItemIndex::High_TraitPoint).Value();
    const int stones = WalletDataArchive::Of(ItemIndex::Stone).Value();
    ExchangeForTraitPoints(ItemIndex::High_TraitPoint, highPoints * Constants::HighTraitPoint_ExchangeRatio,
                           "exchange_trait_point_from_high_trait_point");
    // The points are a whole number, so a remainder is lost: at a ratio of 10, 57 stones would
    // give 5 points and all 57 would go.
    ExchangeForTraitPoints(ItemIndex::Stone, stones / Constants::Stone_ExchangeRatio,
                           "exchange_trait_point_from_stone");
    // Comes after both exchanges, so that their points are in the wallet to be spent.
    AutoNewTraitSetting();
    CurrentTrait.is_new_trait_notice = true;
    BFNetworkManager::PrepareForSave(dbkey);
}

// Goes through the grades in table order, the normal trait before the special one, and stops at
// the first it cannot pay for. With 25 points and a price of 10 each, it buys two traits and
// leaves 5. The table has to list the normal trait first in each grade.
void NewTraitDataArchive::AutoNewTraitSetting() {
    for (const auto& [grade, traits] : NewTraitConfig::TraitGradeDict) {
        if (!CanPayFor(traits[0])) return;
        NormalTraitUpgrade(traits[0].trait_id);
        if (traits.size() < 2) continue;
        if (!CanPayFor(traits[1])) return;
        SpecialTraitUpgrade(traits[1].trait_id);
    }
}

void NewTraitDataArchive::NormalTraitUpgrade(int traitId) {
    BuyGrade(traitId, Tier::Normal, CurrentTrait.normal_trait_grade, "normal_trait_upgrade");
}

void NewTraitDataArchive::SpecialTraitUpgrade(int traitId) {
    BuyGrade(traitId, Tier::Special, CurrentTrait.special_trait_grade, "special_trait_upgrade");
}

// Takes the first match, which is the next grade only because the table runs in ascending order.
// With special traits at grades 5 and 10, a reached 5 gives 10.
int NewTraitDataArchive::NextSpecialTraitGrade() const {
    for (const auto& [grade, traits] : NewTraitConfig::TraitGradeDict) {
        if (traits.size() >= 2 && grade > CurrentTrait.special_trait_grade) return grade;
    }
    return NewTraitConfig::MaxTraitGrade;
}

bool NewTraitDataArchive::IsUpgradable() const {
    // Past the last special trait the lookup below falls back to the top grade, which need not
    // have a second trait to read.
    if (CurrentTrait.special_trait_grade >= NewTraitConfig::MaxSpecialTraitGrade) return false;
    const int grade = NextSpecialTraitGrade();
    const auto* level = AccountConfig::LevelDict.Find(AccountDataArchive::Instance()->Account.player_level);
    // The normal track must have reached the grade first, and an account level that the table
    // lacks counts as not enough. The price is looked up last, once the other conditions hold.
    return CurrentTrait.normal_trait_grade >= grade && level && level->trait_grade >= grade &&
           CanPayFor(NewTraitConfig::TraitGradeDict.at(grade).at(1));
}

void NewTraitDataArchive::NoticeNewTraitAutoSetting() {
    CurrentTrait.is_new_trait_notice = false;
    BFNetworkManager::PrepareForSave(dbkey);
}

float NewTraitDataArchive::Normal_GetAllUnitAtkUp() const { return BonusOf(CurrentTrait, Normal::All_Unit_Atk_Up).sum; }

float NewTraitDataArchive::Normal_GetAllUnitHpUp() const { return BonusOf(CurrentTrait, Normal::All_Unit_Hp_Up).sum; }

float NewTraitDataArchive::Normal_FortressAtkUp() const { return BonusOf(CurrentTrait, Normal::Fortress_Atk_Up).sum; }

float NewTraitDataArchive::Normal_FortressHpUp() const { return BonusOf(CurrentTrait, Normal::Fortress_Hp_Up).sum; }

// Asks for ownership rather than the sum, so the effect holds even if the trait's factor is 0.
bool NewTraitDataArchive::Special_GetIsChoiceImmediately() const {
    return BonusOf(CurrentTrait, Special::Get_Choice_Immediately).isOwned;
}

float NewTraitDataArchive::Special_DecreaseUnitCoolTime() const {
    return BonusOf(CurrentTrait, Special::Decrease_Unit_CoolTime).sum;
}

float NewTraitDataArchive::Special_Xp_Up() const { return BonusOf(CurrentTrait, Special::Xp_Up).sum; }

bool NewTraitDataArchive::Special_FreeChoiceReroll() const {
    return BonusOf(CurrentTrait, Special::Free_Choice_Reroll).isOwned;
}

float NewTraitDataArchive::Special_GetSkillUpgrade() const { return BonusOf(CurrentTrait, Special::Skill_Upgrade).sum; }

float NewTraitDataArchive::Special_DecreaseSkillCoolTime() const {
    return BonusOf(CurrentTrait, Special::Decrease_Skill_CoolTime).sum;
}

float NewTraitDataArchive::Special_CriticalPerUp() const { return BonusOf(CurrentTrait, Special::CriticalPer_Up).sum; }

float NewTraitDataArchive::Special_CriticalDamageUp() const {
    return BonusOf(CurrentTrait, Special::CriticalDamage_Up).sum;
}

}  // namespace bf
