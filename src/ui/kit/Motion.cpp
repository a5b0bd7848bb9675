/*
 * Moves nodes each frame; fmod keeps angle and age bounded.
 */
#include "ui/kit/Motion.h"

#include "engine/time/Time.h"

namespace bf::kit {

void Spin::OnFrame() {
    GetNode().SetRotation(std::fmod(GetNode().Rotation() + degreesPerSecond * Time::RealDelta(), 360.f));
}

void Pulse::OnFrame() {
    age = std::fmod(age + Time::RealDelta(), period);
    // At half a period the cosine is -1, giving the full peak.
    GetNode().SetScale(Lerp(1.f, peak, (1 - std::cos(360 * kDegToRad * age / period)) / 2));
}

void Pulse::OnDisable() {
    age = 0;
    GetNode().SetScale(1);
}

}  // namespace bf::kit
