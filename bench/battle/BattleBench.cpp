/*
 * Times a staged fight frame by frame, both undrawn and drawn, and the laying out of a field with
 * obstacles. Both frame benchmarks let StageFight set up the crowds for the unit count in the
 * benchmark's argument, then advance the driver one frame per iteration. After its loop, the
 * undrawn one rebuilds the fighting units as plain Box2D circles, to show how much of a frame the
 * physics alone would take.
 */
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>

#include "battle/StagedFight.h"
#include "battle/units/field/PathFindingManager.h"
#include "battle/units/roster/UnitManager.h"
#include "drive/Driver.h"
#include "drive/Skirmish.h"
#include "engine/app/Window.h"
#include "engine/physics/Collider.h"
#include "engine/render/Painter.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

/// The seconds that Box2D alone takes for a step of the bodies on the field, as they press towards the front.
double BareStepSeconds() {
    // Steps count from -20 to 199 and the clock restarts at 0, so the first 20 go untimed and the
    // total is divided by the 200 that count.
    constexpr int kWarmUp = 20, kSteps = 200;
    b2World world({0, 0});
    // The solver skips sleeping bodies, which would make the step look cheaper than it is for a
    // moving crowd.
    world.SetAllowSleeping(false);
    b2BodyDef still;
    for (const float side : {-1.f, 1.f}) {
        b2PolygonShape wall;
        // The box is 1 in half-height and its centre lies 1 beyond the lane's edge, so its inner
        // face is flush with that edge. With a half-height of 2 around 0, the upper wall spans 2
        // to 4.
        wall.SetAsBox(20, 1, {0, field::kLaneCenter.y + side * (field::kLaneHalfHeight + 1)}, 0);
        world.CreateBody(&still)->CreateFixture(&wall, 0);
    }
    std::vector<std::pair<b2Body*, b2Vec2>> bodies;
    for (const bool isEnemy : {false, true}) {
        for (const auto& unit : UnitManager::Instance()->Side(isEnemy)) {
            b2BodyDef body;
            body.type = b2_dynamicBody;
            body.fixedRotation = true;
            body.position = {unit->CenterAnchor().x, unit->CenterAnchor().y};
            b2CircleShape circle;
            circle.m_radius = unit->bodyRadius;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = unit->originMass;
            fixture.filter.categoryBits = unit->circleColl->group;
            fixture.filter.maskBits = unit->circleColl->pushes;
            bodies.emplace_back(world.CreateBody(&body), b2Vec2((isEnemy ? -1 : 1) * unit->stat->MoveSpeed, 0));
            bodies.back().first->CreateFixture(&fixture);
        }
    }
    auto start = std::chrono::steady_clock::now();
    for (int step = -kWarmUp; step < kSteps; ++step) {
        if (step == 0) start = std::chrono::steady_clock::now();
        // Contacts change the velocities in each step, so they are set anew to keep both sides
        // pushing.
        for (const auto& [body, velocity] : bodies) body->SetLinearVelocity(velocity);
        world.Step(Time::kPhysicsStep, 8, 3);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kSteps;
}

/// One frame of the whole game, undrawn.
void SimulateBattleFrame(benchmark::State& state) {
    Driver driver;
    StageFight(driver, static_cast<int>(state.range(0)));
    for (auto _ : state) driver.Frames(1);
    state.counters["field_digest"] = FieldDigest();
    state.counters["bare_box2d_step_ms"] = BareStepSeconds() * 1000;
}
// The iteration count is fixed because the digest depends on how many frames were played; a count
// chosen by speed would make it differ between machines.
BENCHMARK(SimulateBattleFrame)->Arg(50)->Arg(200)->Arg(400)->Iterations(1200)->Unit(benchmark::kMillisecond);

/// One frame of the whole game, simulated and drawn at 540 x 1170.
void DrawBattleFrame(benchmark::State& state) {
    const DriverOptions options;
    Window window(options.width, options.height);
    Driver driver(options);
    StageFight(driver, static_cast<int>(state.range(0)));
    int mostDrawCalls = 0;
    const auto playFrame = [&] {
        const int before = window.GetPainter().DrawCalls();
        driver.Frames(1);
        window.Draw();
        // Blocks until the commands are carried out, so that the frame's time includes the
        // rasterising.
        glFinish();
        mostDrawCalls = std::max(mostDrawCalls, window.GetPainter().DrawCalls() - before);
    };
    // The first frame compiles the shaders and fills the atlas.
    playFrame();
    for (auto _ : state) playFrame();
    state.counters["draw_calls"] = mostDrawCalls;
    // One frame per iteration over the elapsed time: 300 iterations in 3 seconds give 100.
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(DrawBattleFrame)
    ->Arg(50)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

/// Laying out a field with two large rocks, which is nearly all the building of its path cache.
void BuildPathCache(benchmark::State& state) {
    constexpr int kSlalom = 107;
    Driver driver;
    skirmish::Start(driver);
    for (auto _ : state) PathFindingManager::Instance()->PathSetting(kSlalom, 0);
}
BENCHMARK(BuildPathCache)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bf
