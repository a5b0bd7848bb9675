#include "app/screens/Screens.h"

namespace bf {

void BuildLobbyScreens([[maybe_unused]] Node& canvas) {}

}  // namespace bf
