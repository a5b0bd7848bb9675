/*
 * Turns the configured weights of a drop group into shares, and finds the group and the name keys
 * that the odds popups show.
 */
#include "ui/gacha/odds/DropOdds.h"
#include <fmt/format.h>
#include <algorithm>
#include "ui/progression/widgets/Progression.h"

namespace bf {

std::vector<DropOdds> OddsOfGroup(int group) {
    // The sum comes first, because a share needs the whole: weights 1 and 3 give 0.25 and 0.75. If
    // the sum is 0, the rates are 0 too.
    float total = 0;
    for (const auto& drop : NewDropConfig::DropsOf(group)) total += static_cast<float>(drop.weight);

    std::vector<DropOdds> odds;
    for (const auto& drop : NewDropConfig::DropsOf(group))
        odds.push_back({drop, total > 0 ? static_cast<float>(drop.weight) / total : 0});
    std::ranges::sort(odds, {}, [](const DropOdds& entry) { return entry.drop.idx; });
    return odds;
}

// Further groups of the drop type, if there are any, are ignored.
int WheelGroupOf(Enums::DropType roulette) { return NewDropConfig::DropTypeDict.at(roulette).drop_group.at(0); }

std::string ItemTitleKey(const ItemCount& item) {
    const bool isCard = item.Kind() == Enums::ItemIndex::Card;
    return progression::NewestKey(isCard ? "item_detail_text_title_card"
                                         : fmt::format("item_detail_text_title_{}", item.idx));
}

}  // namespace bf
