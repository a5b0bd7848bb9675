#include "app/screens/Screens.h"

namespace bf {

void BuildProgressionScreens([[maybe_unused]] Node& canvas) {}

}  // namespace bf
