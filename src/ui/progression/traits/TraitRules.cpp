/*
 * Works out a trait's standing afresh at each call from the configuration, the account, the taken
 * grades and the wallet, and changes none of them.
 */
#include "ui/progression/traits/TraitRules.h"

#include "config/account/AccountConfig.h"
#include "data/account/AccountDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"

namespace bf::TraitRules {

int LimitGrade() {
    return AccountConfig::LevelDict.at(AccountDataArchive::Instance()->Account.player_level).trait_grade;
}

bool IsTaken(const NewTraitConfig::Trait& trait) {
    const auto& taken = NewTraitDataArchive::Instance()->CurrentTrait;
    // Each track saves just its highest taken grade: at 5, grades 1 to 5 count as taken.
    return trait.trait_grade <= (trait.IsSpecial() ? taken.special_trait_grade : taken.normal_trait_grade);
}

bool IsOffered(const NewTraitConfig::Trait& trait) {
    if (trait.trait_grade > LimitGrade() || IsTaken(trait)) return false;
    const auto traits = NewTraitDataArchive::Instance();
    const int normalGrade = traits->CurrentTrait.normal_trait_grade;
    if (!trait.IsSpecial()) return trait.trait_grade == normalGrade + 1;
    // A special trait also waits for the normal track: with normal grade 5, a special trait of
    // grade 10 is not offered.
    return trait.trait_grade <= normalGrade && trait.trait_grade == traits->NextSpecialTraitGrade();
}

bool IsAffordable(const NewTraitConfig::Trait& trait) {
    return WalletDataArchive::Of(trait.get_cost.Kind()).Value() >= trait.get_cost.cnt;
}

}  // namespace bf::TraitRules
