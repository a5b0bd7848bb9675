#pragma once

#include <optional>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "support/event/Event.h"
#include "support/math/Color.h"

namespace bf {

class Painter;

/// Each particle draws its own value between the two.
struct Spread {
    Spread(float both = 0) : min(both), max(both) {}
    Spread(float min, float max) : min(min), max(max) {}

    float min, max;
};

/// What an emitter sends out. Lengths are art units, in the world as in the UI; angles are degrees anticlockwise from
/// the right. Each `...OverLife` list is spread evenly over a particle's life and multiplies its own value.
struct ParticleSettings {
    std::vector<Sprite> sprites;  // each particle takes one at random
    int burst = 0;                // sent out at the start of each run
    float rate = 0;               // sent out per second of the run
    float duration = 1;           // of one run, in seconds
    bool loop = false;
    bool prewarm = false;  // a loop starts as if it had been running
    Spread life = 1;       // seconds
    Vec2 area;             // particles start anywhere in a rectangle of this size,
    Spread radius = 0;     // and this far along their direction
    Spread direction = {0, 360};
    Spread speed = 0;
    Vec2 gravity;
    float drag = 0;    // how fast speed fades, per second
    Spread size = 40;  // the sprite's longer side
    std::vector<float> sizeOverLife;
    Spread rotation = 0;
    Spread spin = 0;  // degrees per second
    bool faceMotion = false;
    std::vector<Color> colors;  // each particle takes one at random
    std::vector<Color> colorOverLife;
    std::vector<float> alphaOverLife;
    bool additive = false;
    bool trail = false;         // particles stay behind when the node moves
    float attractAfter = 0.4f;  // the part of its life after which a particle flies to the attractor
};

/// An emitter of small pictures, for the world or the UI. Showing its node restarts it; hiding it clears it. The
/// controls also reach the emitters on the nodes below.
class ParticleSystem : public Component {
public:
    static ParticleSystem& AddToWorld(Node& node, ParticleSettings settings, int sortingOrder = 0);
    static ParticleSystem& AddToUI(Node& node, ParticleSettings settings);

    ParticleSettings settings;
    bool playOnEnable = true;
    /// When set, every particle ends its life on this node.
    Ref<Node> attractor;

    /// A particle has reached the attractor.
    Event<> OnArrived;
    /// Emission has ended and the last particle is gone. Not raised by clearing.
    Event<> OnFinished;

    /// Starts a new run; particles that are still alive go on.
    void Play();
    /// Ends the emission and lets the particles finish.
    void Stop();
    void Clear();
    void StopAndClear();
    void SetRealTime(bool value);

    /// True while it emits or has particles.
    bool IsPlaying() const { return emitting || !particles.empty(); }
    int Count() const { return static_cast<int>(particles.size()); }
    float Duration() const { return settings.duration; }

    /// `transform` takes the node's space to the painter's view.
    void Draw(Painter& painter, const Affine& transform, Color tint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Sprite sprite;
        Color color;
        Vec2 position, velocity;
        float age = 0, life = 1, size = 0, rotation = 0, spin = 0;
    };

    void OnFrame() override;
    void Start();
    void Step(float seconds);
    void Emit(int count);
    void RunEmission(float seconds);
    void LeaveParticlesBehind();
    Affine ArtToWorld() const;
    std::vector<Ref<ParticleSystem>> Family() const;

    std::vector<Particle> particles;
    float artUnit = 1;  // in the node's units
    float runTime = 0;
    float owed = 0;  // the fraction of a particle that the rate has not yet sent out
    Vec2 lastPosition;
    bool emitting = false;
    bool burstDue = false;
    bool realTime = false;
};

}  // namespace bf
