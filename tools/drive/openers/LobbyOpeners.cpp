#include "drive/openers/Openers.h"

namespace bf {

Openers LobbyOpeners() { return {}; }

}  // namespace bf
