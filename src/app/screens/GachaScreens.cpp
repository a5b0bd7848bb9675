#include "app/screens/Screens.h"
#include "ui/gacha/odds/GachaInfoUIController.h"
#include "ui/gacha/result/GachaResultUIController.h"
#include "ui/gacha/summon/DrawInfoUIController.h"
#include "ui/gacha/summon/SummonResultUIController.h"

namespace bf {

void BuildGachaScreens(Node& canvas) {
    GachaResultUIController::Build(canvas);
    GachaInfoUIController::Build(canvas);
    SummonResultUIController::Build(canvas);
    DrawInfoUIController::Build(canvas);
}

}  // namespace bf
