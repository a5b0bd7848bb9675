#pragma once

#include <string>
#include <vector>
#include "config/rewards/NewDropConfig.h"

namespace bf {

/// A drop with its share of its group's weight, from 0 to 1.
struct DropOdds {
    NewDropConfig::Drops drop;
    float rate = 0;
};

/// Every drop of the group, in the order of their ids.
std::vector<DropOdds> OddsOfGroup(int group);
/// The group that a roulette shows.
int WheelGroupOf(Enums::DropType roulette);
/// The key of the name of an item's kind.
std::string ItemTitleKey(const ItemCount& item);

}  // namespace bf
