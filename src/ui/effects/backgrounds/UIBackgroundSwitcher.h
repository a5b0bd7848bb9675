#pragma once

#include "engine/ui/Image.h"

namespace bf {

/// Gives an image the background of whichever menu is switched on. While none is, the image keeps what it has.
class UIBackgroundSwitcher : public Component {
public:
    struct MenuBackgroundPair {
        Ref<Node> menu;
        Sprite backgroundImage;
    };

    /// The first pair whose menu is on wins, whatever the state of that menu's parents.
    std::vector<MenuBackgroundPair> menuBackgroundPairs;
    Ref<Image> backgroundImage;

    void UpdateBackground();
    /// The empty sprite changes nothing.
    void SetBackgroundImage(Sprite sprite);

protected:
    void OnEnable() override { UpdateBackground(); }

private:
    void OnFrame() override { UpdateBackground(); }
};

}  // namespace bf
