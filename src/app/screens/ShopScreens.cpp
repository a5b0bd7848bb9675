#include "app/screens/Screens.h"

namespace bf {

void BuildShopScreens([[maybe_unused]] Node& canvas) {}

}  // namespace bf
