#include "drive/openers/Openers.h"

namespace bf {

Openers ShopOpeners() { return {}; }

}  // namespace bf
