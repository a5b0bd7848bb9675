#pragma once

#include "core/Singleton.h"

namespace bf {

/// The publisher's logo, which covers the screen while the game starts.
class PollenCI_UIController : public WithInstance<PollenCI_UIController> {
public:
    static PollenCI_UIController& Build(Node& parent);

    void SetOnUI() { SetActive(true); }
    void CloseUI() { SetActive(false); }
};

}  // namespace bf
