#pragma once

#include "core/Singleton.h"
#include "core/assets/AssetTable.h"

namespace bf {

struct SkeletonData;
using IntSpineDictionary = AssetTable<const SkeletonData*>;

/// Hands out the skeletons of units, by unit id, and of heroes, by hero type (content/rigs/README.md). An id without a
/// figure gives null, which a skeleton view shows as nothing.
class ItemSpineContainer : public MySingleton<ItemSpineContainer> {
public:
    ItemSpineContainer();

    IntSpineDictionary unitSpineDict;
    IntSpineDictionary heroSpineDict;

    const SkeletonData* GetUnitSpine(int unitId) const { return unitSpineDict[unitId]; }
    const SkeletonData* GetHeroSpine(AssetKey heroType) const { return heroSpineDict[heroType]; }
};

}  // namespace bf
