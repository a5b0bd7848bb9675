#pragma once

#include <vector>
#include "core/panel/PanelController.h"
#include "engine/time/Routine.h"
#include "support/time/DateTime.h"

namespace bf {

/// The lobby's way to the unit roulette. It shows the featured unit, the time until the next one and, while the free
/// token waits, a dot.
class RouletteIcon : public Component {
public:
    static RouletteIcon& Build(Node& parent);

    void RefreshUI();

private:
    void OnCreate() override;
    void RefreshTimer(TimeSpan remaining);

    Ref<Button> button;
    Ref<Image> unitImage;
    Ref<Node> notiObject, rouletteTextObject, timerObject;
    Ref<LocalizedTMP> timerTMP;
};

/// Plays with a little wheel for as long as it shows, on real time: a spin of a few turns, a light that chases round
/// the bulbs and back, a blink of them all, and a rest.
class RouletteIconEffect : public Component {
public:
    /// The bulbs are listed clockwise.
    RouletteIconEffect(Ref<Node> rouletteWheel, std::vector<Ref<Image>> bulbEffects)
        : rouletteWheel(rouletteWheel), bulbEffects(std::move(bulbEffects)) {}

    /// Plays once, unless it is playing. The wheel stops this fraction of a turn further on.
    void PlayEffect(float stopAngleNormalized = 0);
    /// Leaves the wheel where it is and the bulbs off.
    void StopEffect();

private:
    void OnEnable() override;
    void OnDisable() override { StopEffect(); }

    Routine Loop();
    Routine Play(float stopAngleNormalized);
    Routine Chase(bool isClockwise);
    Routine Blink();
    Routine FadeBulbs(float alpha, float seconds);
    void SetBulbs(float alpha);

    Ref<Node> rouletteWheel;
    std::vector<Ref<Image>> bulbEffects;
    RoutineHandle routine;
    bool isPlaying = false;
};

}  // namespace bf
