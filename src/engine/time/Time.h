#pragma once

#include <cstdint>

namespace bf {

/// The frame clock. Game time follows the time scale and stands still in a pause; real time does neither.
class Time {
public:
    static constexpr float kPhysicsStep = 0.02f;

    /// Game seconds since the last frame; inside a physics step, the length of the step.
    static float Delta() { return inPhysicsStep ? kPhysicsStep : delta; }
    static float RealDelta() { return realDelta; }
    /// Real seconds since the last frame held back over a stall as game time is, before the time scale and any pause:
    /// as much of the frame as the player saw, which a frame after the game was away holds only a moment of.
    static float UnscaledDelta() { return unscaledDelta; }
    static double Elapsed() { return elapsed; }
    static double RealElapsed() { return realElapsed; }
    /// Game seconds before the time scale and any pause: real time held back over slow frames as game time is.
    static double UnscaledElapsed() { return unscaledElapsed; }
    static int64_t Frame() { return frame; }
    /// The part of `RealElapsed` that only the device's wall clock told, which the player can set: a phone's sleep in
    /// the browser, whose steady timer stands still then. A clock that the player must not move leaves it out.
    static double WallClockLead() { return wallClockLead; }

    static float Scale() { return scale; }
    /// Takes effect with the next frame.
    static void SetScale(float value) { scale = value; }
    /// Stops game time whatever the scale, for as long as something outside the game covers the screen.
    static void SetSuspended(bool value) { suspended = value; }

    // For the frame loop.
    static void BeginFrame(float realSeconds);
    /// So many of the next frame's real seconds are the wall clock's lead over the steady timer.
    static void CountWallClockLead(double seconds) { leadOwed += seconds; }
    /// True for as long as this frame owes another physics step.
    static bool NextPhysicsStep();
    static void Reset();

private:
    static inline float scale = 1;
    static inline float delta = 0;
    static inline float realDelta = 0;
    static inline float unscaledDelta = 0;
    static inline double elapsed = 0;
    static inline double realElapsed = 0;
    static inline double unscaledElapsed = 0;
    static inline double physicsOwed = 0;
    static inline double wallClockLead = 0;
    static inline double leadOwed = 0;
    static inline int64_t frame = 0;
    static inline bool suspended = false;
    static inline bool inPhysicsStep = false;
};

}  // namespace bf
