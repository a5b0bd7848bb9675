#include "drive/openers/Openers.h"

namespace bf {

Openers EventOpeners() { return {}; }

}  // namespace bf
