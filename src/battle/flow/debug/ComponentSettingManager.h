#pragma once

#include "engine/scene/Component.h"

namespace bf {

/// Makes a press on any button or scroll view of the scene end a running hand-pointer guide. It acts once, on what the
/// scene was built with.
class ComponentSettingManager : public Component {
    void OnCreate() override;
};

}  // namespace bf
