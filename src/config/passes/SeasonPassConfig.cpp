/*
 * Files the pass rows by pass and step, then notes the highest step of each pass as its last.
 */
#include "config/passes/SeasonPassConfig.h"

#include "config/TableFill.h"

namespace bf {

void SeasonPassConfig::SetConfig(const std::vector<SeasonPass>& rows) {
    SeasonPassDict.clear();
    lastStepDict.clear();
    for (const auto& row : rows) AddUnique(SeasonPassDict[row.pass_type], row.step, row);
    for (const auto& [pass, steps] : SeasonPassDict) lastStepDict.Set(pass, HighestKey(steps));
}

}  // namespace bf
