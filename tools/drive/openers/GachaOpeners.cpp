#include "drive/openers/Openers.h"

namespace bf {

Openers GachaOpeners() { return {}; }

}  // namespace bf
