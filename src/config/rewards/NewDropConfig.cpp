/*
 * Fills the lookup tables of the random boxes and finds guarantee rules in them by drop type and
 * number.
 */
#include "config/rewards/NewDropConfig.h"

#include "config/TableFill.h"

namespace bf {

void NewDropConfig::SetConfig(const std::vector<DropType>& types, const std::vector<DropGroup>& groups,
                              const std::vector<Drops>& drops, const std::vector<Guaranteed>& rules) {
    FillLastWins(DropTypeDict, types, &DropType::drop_type);
    FillLastWins(DropGroupDict, groups, &DropGroup::idx);
    FillLastWins(DropIdxDict, drops, &Drops::idx);
    // The same rows again, keyed by group; this table holds its own copies, so a later change to
    // DropIdxDict does not reach it.
    FillGrouped(DropsByGroupDict, drops, &Drops::drop_group_idx);
    FillLastWins(GuaranteedDict, rules, &Guaranteed::idx);
}

int NewDropConfig::GetGuaranteedIndex(Enums::DropType dropType, int guaranteedNumber) {
    const auto* found = FindRow(GuaranteedDict, [&](const Guaranteed& rule) {
        return rule.drop_type == dropType && rule.guaranteed_number == guaranteedNumber;
    });
    // 0 means that no rule matched, so a rule can't use 0 as its idx.
    return found ? found->idx : 0;
}

}  // namespace bf
