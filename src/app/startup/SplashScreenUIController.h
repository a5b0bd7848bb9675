#pragma once

#include "engine/scene/Component.h"

namespace bf {

class Button;
class Label;

/// The title screen behind the start-up chain, with the version line and the way to support.
class SplashScreenUIController : public Component {
public:
    Ref<Label> versionText;
    Ref<Button> pollenSupportButton;

protected:
    void OnCreate() override;
    void OnStart() override;
};

void BuildSplashScreen(Node& parent);

}  // namespace bf
