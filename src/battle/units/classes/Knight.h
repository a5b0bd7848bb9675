#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A sturdy swordsman, whose special choices only raise stats. His slash is part of his figure, and so shares its skin.
class Knight : public SpecialUnit {};

}  // namespace bf
