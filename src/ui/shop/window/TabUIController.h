#pragma once

#include "engine/scene/Node.h"

namespace bf {

/// One tab of a screen with several. Showing or hiding it ends a hand-pointer guide.
class TabUIController : public Component {
public:
    virtual void SetOnUI();
    virtual void CloseUI();
};

}  // namespace bf
