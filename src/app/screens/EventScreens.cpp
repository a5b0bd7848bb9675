/*
 * Adds nothing to the canvas; BuildGameScene calls it all the same.
 */
#include "app/screens/Screens.h"

namespace bf {

void BuildEventScreens([[maybe_unused]] Node& canvas) {}

}  // namespace bf
