#pragma once

#include "engine/scene/Node.h"

/// Endless decorative movements, on real time. They cost nothing while hidden.
namespace bf::kit {

class Spin : public Component {
public:
    /// Anticlockwise.
    explicit Spin(float degreesPerSecond) : degreesPerSecond(degreesPerSecond) {}

private:
    void OnFrame() override;

    float degreesPerSecond;
};

/// Swells its node from scale 1 and back. Disabling it leaves the scale at 1.
class Pulse : public Component {
public:
    explicit Pulse(float peak = 1.05f, float period = 1) : peak(peak), period(period) {}

private:
    void OnFrame() override;
    void OnDisable() override;

    float peak;
    float period;
    float age = 0;
};

}  // namespace bf::kit
