#include "app/screens/Screens.h"

namespace bf {

void BuildGachaScreens([[maybe_unused]] Node& canvas) {}

}  // namespace bf
