#include "app/screens/Screens.h"
#include "ui/gacha/odds/GachaInfoUIController.h"
#include "ui/gacha/result/GachaResultUIController.h"

namespace bf {

void BuildGachaScreens(Node& canvas) {
    GachaResultUIController::Build(canvas);
    GachaInfoUIController::Build(canvas);
}

}  // namespace bf
