/*
 * Puts together two effects from particle systems, each under a hidden root node that the caller
 * places and activates. The burst layers rays and a glow with a single fountain and a lasting
 * twinkle, while the puff is one short spray.
 */
#include "ui/gacha/result/ChestEffects.h"

#include "engine/particles/ParticleSystem.h"

namespace bf::kit {

Box ChestBurst(Box parent, Color color) {
    Box burst = parent.Group("Fx_Burst").Size(10, 10).At(kCenter).Hidden();
    burst.Rays(1150, kWhite.WithAlpha(0.6f));
    burst.Glow(820, color);
    // Thrown once, within 55 degrees either side of straight up, and pulled back by gravity. At
    // the top speed of 1400 a star going straight up peaks after 1400 / 2000 = 0.7 s, within even
    // the shortest life.
    ParticleSystem::AddToUI(burst.Group(), {.sprites = {"kit/star", "kit/sparkle", "kit/sparkle"},
                                            .burst = 34,
                                            .life = {0.8f, 1.3f},
                                            .direction = {35, 145},
                                            .speed = {700, 1400},
                                            .gravity = {0, -2000},
                                            .size = {36, 78},
                                            .sizeOverLife = {0.6f, 1, 1, 0},
                                            .spin = {-240, 240}});
    // Loops for as long as the burst is shown: 7 a second living 0.9 s make about 6 at a time.
    // Each grows from nothing and shrinks back, so none pops in or out.
    ParticleSystem::AddToUI(burst.Group(), {.sprites = {"kit/sparkle"},
                                            .rate = 7,
                                            .loop = true,
                                            .life = 0.9f,
                                            .radius = {220, 400},
                                            .size = {36, 76},
                                            .sizeOverLife = {0, 1, 0}});
    return burst.Overhang();
}

Box SparklePuff(Box parent, Color color) {
    Box puff = parent.Group("Fx_Puff").Hidden();
    // Drag only shortens the flight, so a sparkle stays within 50 + 420 × 0.45 = 239 of the
    // centre.
    ParticleSystem::AddToUI(puff, {.sprites = {"kit/sparkle"},
                                   .burst = 9,
                                   .duration = 0.1f,
                                   .life = 0.45f,
                                   .radius = 50,
                                   .speed = {260, 420},
                                   .drag = 4,
                                   .size = {40, 70},
                                   .sizeOverLife = {1, 1, 0},
                                   .colors = {color}});
    return puff;
}

}  // namespace bf::kit
