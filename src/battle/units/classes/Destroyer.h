#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// An engineer whose beam pierces a whole line. His special choices only raise stats.
class Destroyer : public SpecialUnit {};

}  // namespace bf
