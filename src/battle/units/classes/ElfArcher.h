#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A bowman whose special choices only raise stats.
class ElfArcher : public SpecialUnit {};

}  // namespace bf
