/*
 * Holds the current scene's tree, the kept tree and at most one pending load, and drives them
 * through a frame in a fixed order. Load only stores its request; RunFrame takes it up after the
 * hooks, routines and destruction of that frame, and LoadNow then swaps the tree and builds into
 * the new root. Shutdown empties both trees before it stops tweens and resets time.
 */
#include "engine/scene/Scene.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Lifecycle.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace bf::scene {
namespace {

struct Request {
    std::string name;
    std::function<void(Node&)> build;
};

struct State {
    std::unique_ptr<Node> root = Lifecycle::NewRoot("Scene");
    std::unique_ptr<Node> kept = Lifecycle::NewRoot("Kept");
    std::string name;
    std::optional<Request> request;
    Event<> onUnloaded;
};

// Never freed: `Shutdown` ends a game in good order, which the destruction of statics would not.
State& TheScene() {
    static auto& state = *new State;
    return state;
}

void Replace(std::unique_ptr<Node>& root) {
    // The last hooks run while the tree is still whole and in place. The new root is then put in
    // before the old one is freed, so code run by that freeing finds a valid root.
    Lifecycle::Retire(*root);
    std::exchange(root, Lifecycle::NewRoot(root->name)).reset();
    Lifecycle::DestroyDoomed();
}

void Unload() {
    auto& state = TheScene();
    Replace(state.root);
    // Without a loaded scene there is nothing to announce. Otherwise handlers see the new, empty
    // root but still the old name, and what they doom is destroyed below.
    if (state.name.empty()) return;
    state.onUnloaded();
    state.name.clear();
    Lifecycle::DestroyDoomed();
}

void RunPhysicsStep() {
    Lifecycle::RunPhysicsHooks();
    physics::Step();
    routines::Resume(routines::Moment::PhysicsStep);
}

}  // namespace

Node& Root() { return *TheScene().root; }
Node& Kept() { return *TheScene().kept; }
const std::string& Name() { return TheScene().name; }
Event<>& OnUnloaded() { return TheScene().onUnloaded; }

void Keep(Node& node) {
    if (!node.IsWithin(Kept())) node.SetParent(Kept(), true);
}

void Load(std::string name, std::function<void(Node&)> build) {
    // A second request in the same frame replaces the first.
    TheScene().request = {std::move(name), std::move(build)};
}

void LoadNow(std::string name, const std::function<void(Node&)>& build) {
    Unload();
    TheScene().name = std::move(name);
    Owner(Root()).Run([&] { Build([&] { build(Root()); }); });
}

void Build(const Action& build) { Lifecycle::Build(build, false); }
void BuildApart(const Action& build) { Lifecycle::Build(build, true); }

void RunFrame(float realSeconds) {
    Time::BeginFrame(realSeconds);
    Lifecycle::RunStarts();
    while (Time::NextPhysicsStep()) RunPhysicsStep();
    Lifecycle::RunFrameHooks();
    routines::Resume(routines::Moment::Frame);
    tween::Advance();
    Lifecycle::RunLateHooks();
    routines::Resume(routines::Moment::EndOfFrame);
    Lifecycle::DestroyDoomed();
    // The request is taken out before the build runs, so a Load called during the build is kept
    // for the end of the next frame.
    if (auto request = std::exchange(TheScene().request, {})) {
        LoadNow(std::move(request->name), request->build);
        Lifecycle::RunStarts();
    }
}

void SetFocus(bool focused) {
    Lifecycle::TellFocus(Kept(), focused);
    Lifecycle::TellFocus(Root(), focused);
}

void Shutdown() {
    Unload();
    Replace(TheScene().kept);
    // Dropped after both trees, so that a load asked for by their last hooks goes too.
    TheScene().request.reset();
    tween::KillAll();
    Time::Reset();
}

}  // namespace bf::scene
