#pragma once

#include "engine/scene/Node.h"
#include "support/event/Event.h"

/// The two trees of the running game, the current scene and what is kept across scenes, and the frame that drives them.
namespace bf::scene {

Node& Root();
/// The root of everything that outlives a scene.
Node& Kept();
/// Moves the node below `Kept`.
void Keep(Node& node);
/// Empty until a scene is loaded.
const std::string& Name();

/// At the end of the frame, destroys the current scene, raises `OnUnloaded` and builds the next one.
void Load(std::string name, std::function<void(Node& root)> build);
/// The same at once: only between frames.
void LoadNow(std::string name, const std::function<void(Node& root)>& build);
/// During this event `Name` still gives the scene that has gone.
Event<>& OnUnloaded();

/// Runs code that adds nodes and components and fills their references. Only when the outermost build has ended is all
/// that it built active created, children before parents, even if an earlier hook hides it. What it built hidden is
/// created when first shown.
void Build(const Action& build);
/// A build that ends on its own, even inside another: for an object that is made on demand and used at once.
void BuildApart(const Action& build);

/// A function that builds one object below a parent and returns its component.
template <class T>
using Template = std::function<Ref<T>(Node& parent)>;

/// Calls a template inside a build.
template <class Function, class... Args>
auto Instantiate(Node& parent, Function&& build, Args&&... args) {
    using Result = decltype(build(parent, args...));
    if constexpr (std::is_reference_v<Result>) {
        Ref<std::remove_reference_t<Result>> built;
        Build([&] { built = build(parent, args...); });
        return built;
    } else {
        std::optional<Result> built;
        Build([&] { built.emplace(build(parent, args...)); });
        return *built;
    }
}

/// The first such component in the scene, or else among the kept objects.
template <class T>
Ref<T> Find(bool includeHidden = false) {
    auto found = Root().GetInChildren<T>(includeHidden);
    return found ? found : Kept().GetInChildren<T>(includeHidden);
}

/// One frame: starts, physics steps, frame hooks, routines, tweens, late hooks, end-of-frame routines, destruction, and
/// a requested scene load.
void RunFrame(float realSeconds);

/// Tells every running component.
void SetFocus(bool focused);

/// Destroys both trees and resets time, so that a game can be started afresh. Only between frames.
void Shutdown();

}  // namespace bf::scene
