/*
 * Gives each table a rule that turns an id into a skeleton name, so unit 3 becomes "unit_3".
 */
#include "core/assets/ItemSpineContainer.h"

#include "engine/skeleton/SkeletonData.h"

namespace bf {

ItemSpineContainer::ItemSpineContainer()
    : unitSpineDict([](int id) { return SkeletonData::Find("unit_" + std::to_string(id)); }),
      heroSpineDict([](int type) { return SkeletonData::Find("hero_" + std::to_string(type)); }) {}

}  // namespace bf
