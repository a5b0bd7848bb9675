#pragma once

// What the source file of a screen controller needs.

#include "core/localization/LocalizedTMP.h"
#include "core/panel/PanelController.h"
#include "core/sound/SfxController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"

namespace bf {

/// Makes a tap on the button click audibly and then run the handler: `OnTap(closeButton, this, &Shop::CloseUI)`.
template <class Target, class Handler>
void OnTap(const Ref<Button>& button, const Target& target, Handler handler) {
    button->OnClick.Add(target, &SfxController::PlayButtonSound);
    button->OnClick.Add(target, std::move(handler));
}

}  // namespace bf
