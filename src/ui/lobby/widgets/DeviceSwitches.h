#pragma once

#include "engine/scene/Node.h"

namespace bf {

class Button;

/// The switches for music, sound effects and vibration, as the settings and the pause popup show them. They are kept on
/// the device, not in the player's record.
class DeviceSwitches : public Component {
public:
    /// A column of three rows.
    static DeviceSwitches& Build(Node& parent);

    void RefreshUI();

private:
    struct Switch {
        Ref<Button> button;
        Ref<Node> on, off;
    };

    void OnCreate() override;
    void OnEnable() override { RefreshUI(); }

    void Bind(const Switch& view, bool (*isMute)(), void (*setMute)(bool));

    Switch bgm, sfx, haptic;
};

}  // namespace bf
