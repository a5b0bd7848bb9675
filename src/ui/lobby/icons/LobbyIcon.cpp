/*
 * Assembles the lobby's square button from one `IconButton` and returns a box whose members lead
 * to its parts, so that a builder can add a component, show the lock or fill the timer.
 */
#include "ui/lobby/icons/LobbyIcon.h"

#include "ui/kit/Kit.h"

namespace bf::kit {

LobbyIconBox LobbyIcon(Box parent, std::string name, Sprite icon, const std::string& captionKey, Hue hue) {
    const Widget face = parent.IconButton(std::move(name), icon, hue, kLobbyIconSize);
    LobbyIconBox box{Box(face)};
    // Sits 10 above the centre, as the caption crosses the bottom edge.
    box.icon = face.icon.Size(108, 108).Over(kCenter, {0, 10});
    box.lock = face.Cover("kit/lock");
    box.caption = face.Caption(captionKey).FontSize(34);
    // Wider than the icon, for a countdown of three-figure hours.
    box.timer = face.Group("timer").Size(170, 44).Over(kTop, {0, -8}).On("kit/pill").Hidden();
    box.timer.Value({}, {.size = kLeastTextSize, .outlined = false}).Fill({10, 0});
    box.dot = face.RedDot();
    return box;
}

}  // namespace bf::kit
