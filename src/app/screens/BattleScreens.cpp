#include "app/screens/Screens.h"

namespace bf {

void BuildBattleScreens([[maybe_unused]] Node& canvas) {}

}  // namespace bf
