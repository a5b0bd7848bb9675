/*
 * Simulates emitters of small pictures and draws them through a view component on the same node,
 * one kind for the world and one for the UI. Start only sets flags; the next frame ages and moves
 * the live particles, drops the ended ones and then emits new ones. Particles are held in art
 * units relative to the node, so they move with it unless the trail setting undoes that. Draw
 * works out size, colour and attraction from each particle's age and stores nothing.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

namespace bf {
namespace {

constexpr int kMaxParticles = 1000;
constexpr float kPrewarmStep = 0.05f;  // seconds

float Roll(Spread spread) { return Random::Cosmetic().Range(spread.min, spread.max); }

template <class T>
T PickOr(const std::vector<T>& choices, T fallback) {
    return choices.empty() ? fallback : Random::Cosmetic().Pick(choices);
}

template <class T>
T Sample(const std::vector<T>& keys, float progress, T fallback) {
    // An empty list must leave first, as size() - 1 would wrap round. With three keys and a
    // progress of 0.75, `at` is 1.5, halfway between the second key and the third.
    if (keys.empty()) return fallback;
    const float at = Clamp01(progress) * (keys.size() - 1);
    const auto key = static_cast<size_t>(at);
    return Lerp(keys[key], keys[std::min(key + 1, keys.size() - 1)], at - key);
}

class WorldParticles : public Renderer {
public:
    Ref<ParticleSystem> system;

    void Draw(Painter& painter, const Affine& world) override {
        if (system) system->Draw(painter, world, Color::White());
    }
};

class UiParticles : public Graphic {
public:
    Ref<ParticleSystem> system;

    void Draw(Painter& painter, const Affine& transform, const Paint& paint) override {
        if (system) system->Draw(painter, transform, paint.color);
    }
};

}  // namespace

ParticleSystem& ParticleSystem::AddToUI(Node& node, ParticleSettings settings) {
    auto& system = node.Add<ParticleSystem>();
    system.settings = std::move(settings);
    node.Add<UiParticles>().system = system;
    return system;
}

ParticleSystem& ParticleSystem::AddToWorld(Node& node, ParticleSettings settings, int sortingOrder) {
    auto& system = node.Add<ParticleSystem>();
    system.settings = std::move(settings);
    system.artUnit = 1 / kArtUnitsPerWorldUnit;
    auto& view = node.Add<WorldParticles>();
    view.system = system;
    view.sortingOrder = sortingOrder;
    return system;
}

std::vector<Ref<ParticleSystem>> ParticleSystem::Family() const {
    return GetNode().GetAllInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play() {
    for (const auto system : Family()) system->Start();
}

void ParticleSystem::Stop() {
    for (const auto system : Family()) system->emitting = false;
}

void ParticleSystem::Clear() {
    for (const auto system : Family()) system->particles.clear();
}

// Leaves IsPlaying false, so the next OnFrame returns before it can raise OnFinished.
void ParticleSystem::StopAndClear() {
    Stop();
    Clear();
}

void ParticleSystem::SetRealTime(bool value) {
    for (const auto system : Family()) system->realTime = value;
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Start();
}

void ParticleSystem::OnDisable() {
    emitting = false;
    particles.clear();
}

// The first particles wait for the next frame, because callers place and dress an emitter after showing it.
void ParticleSystem::Start() {
    emitting = burstDue = true;
    runTime = owed = 0;
}

Affine ParticleSystem::ArtToWorld() const {
    return GetNode().WorldTransform() * Affine::From({}, 0, {artUnit, artUnit});
}

void ParticleSystem::OnFrame() {
    if (!IsPlaying()) return;
    // Goes before Step, so that particles born in this frame are not shifted by a move made before
    // their birth.
    if (settings.trail) LeaveParticlesBehind();
    // The first emission after Start clears burstDue, so this runs once for each Start. Stepping
    // through the longest life, about 40 steps for 2 seconds, fills the loop with particles of
    // mixed ages.
    if (burstDue && settings.loop && settings.prewarm) {
        for (float time = 0; time < settings.life.max; time += kPrewarmStep) Step(kPrewarmStep);
    }
    Step(realTime ? Time::RealDelta() : Time::Delta());
    if (!IsPlaying()) OnFinished();
}

void ParticleSystem::LeaveParticlesBehind() {
    const Affine toWorld = ArtToWorld();
    // Only the node's shift is undone, measured in art units; when the node turns or changes
    // scale, its particles still follow.
    const Vec2 moved = toWorld.Inverse().Direction(toWorld.origin - lastPosition);
    for (Particle& particle : particles) particle.position -= moved;
    lastPosition = toWorld.origin;
}

void ParticleSystem::Step(float seconds) {
    // The exponential makes fading independent of the frame length: two steps of 0.05 s damp as
    // much as one of 0.1 s.
    const float damping = std::exp(-settings.drag * seconds);
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + settings.gravity * seconds) * damping;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    const size_t ended =
        std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });
    if (emitting) RunEmission(seconds);
    // Raised once the list is settled, so a handler may clear or restart the emitter. The
    // attractor is tested again each time, because a handler may also remove it.
    for (size_t i = 0; attractor && i < ended; ++i) OnArrived();
}

void ParticleSystem::RunEmission(float seconds) {
    if (std::exchange(burstDue, false)) Emit(settings.burst);
    // Only the part of the step inside the run counts: at rate 10, with 0.05 s of the run left, a
    // step of 0.1 s adds 0.5. The whole part is sent and the fraction carries over.
    owed += settings.rate * std::min(seconds, settings.duration - runTime);
    Emit(static_cast<int>(owed));
    owed -= std::floor(owed);
    runTime += seconds;
    // With no rate there is only the burst, so emission ends in its first step, whatever the
    // duration.
    if (!settings.loop && (settings.rate == 0 || runTime >= settings.duration)) emitting = false;
    if (settings.loop && runTime >= settings.duration) {
        runTime = 0;
        Emit(settings.burst);
    }
}

void ParticleSystem::Emit(int count) {
    for (; count > 0 && Count() < kMaxParticles; --count) {
        const Vec2 heading = Vec2::FromAngle(Roll(settings.direction));
        const Vec2 place{Roll({-0.5f, 0.5f}), Roll({-0.5f, 0.5f})};
        // Life is kept above zero because Draw divides by it.
        particles.push_back({.sprite = PickOr(settings.sprites, {}),
                             .color = PickOr(settings.colors, Color::White()),
                             .position = place * settings.area + heading * Roll(settings.radius),
                             .velocity = heading * Roll(settings.speed),
                             .life = std::max(1e-3f, Roll(settings.life)),
                             .size = Roll(settings.size),
                             .rotation = Roll(settings.rotation),
                             .spin = Roll(settings.spin)});
    }
}

void ParticleSystem::Draw(Painter& painter, const Affine& transform, Color tint) const {
    const Affine artToView = transform * Affine::From({}, 0, {artUnit, artUnit});
    const Vec2 goal = attractor ? ArtToWorld().Inverse() * attractor->Position() : Vec2{};
    for (const Particle& particle : particles) {
        const float progress = particle.age / particle.life;
        // Squaring the pull makes the flight start gently: with attractAfter 0.4 and progress 0.7
        // the pull is 0.5, a quarter of the way to the goal. At progress 1 the particle is on it.
        const float pull = attractor ? InverseLerp(settings.attractAfter, 1, progress) : 0;
        const float rotation = particle.rotation + (settings.faceMotion ? particle.velocity.Angle() : 0);
        const Rect shape = particle.sprite ? particle.sprite.Bounds() : Rect::Around({}, {1, 1});
        // Fits the longer side to the size: an 80 by 40 sprite at size 40 is scaled by 0.5.
        const float scale =
            particle.size * Sample(settings.sizeOverLife, progress, 1.f) / std::max(shape.Width(), shape.Height());
        Color color = tint * particle.color * Sample(settings.colorOverLife, progress, Color::White());
        color.a *= Sample(settings.alphaOverLife, progress, 1.f);
        const Affine placed = Affine::From(Lerp(particle.position, goal, pull * pull), rotation, {scale, scale});
        painter.DrawStretched(particle.sprite, shape, artToView * placed,
                              {.color = color, .additive = settings.additive});
    }
}

}  // namespace bf
