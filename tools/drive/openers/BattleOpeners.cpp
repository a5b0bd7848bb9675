#include "drive/openers/Openers.h"

namespace bf {

Openers BattleOpeners() { return {}; }

}  // namespace bf
