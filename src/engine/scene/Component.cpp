/*
 * Passes a component's requests on to its node or to Lifecycle, and keeps the list of its routines
 * so that they can be stopped together.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Node.h"

namespace bf {
namespace {

// The coroutine's frame holds `body` until the routine ends; a lambda's coroutine reaches its
// captures through that object.
Routine Keep(std::function<Routine()> body) { co_await body(); }

}  // namespace

void Component::SetActive(bool active) { node->SetActive(active); }
bool Component::IsActiveSelf() const { return node->IsActiveSelf(); }
bool Component::IsActiveInHierarchy() const { return node->IsActiveInHierarchy(); }

void Component::SetEnabled(bool value) {
    enabled = value;
    Lifecycle::Reconcile(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveInHierarchy()) return {};
    std::erase_if(routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    // Listed before its first step, which may already deactivate the node.
    const RoutineHandle handle = routines.emplace_back(this, std::move(routine));
    // The handle is a copy, since the first step may start or stop routines and so change the
    // list.
    handle.Begin();
    return handle;
}

RoutineHandle Component::StartRoutine(std::function<Routine()> body) { return StartRoutine(Keep(std::move(body))); }

void Component::StopAllRoutines() {
    // The list is emptied first, so a change made to it during a stop does not disturb this loop.
    for (auto& handle : std::exchange(routines, {})) handle.Stop();
}

void Component::DestroyComponent() { Lifecycle::Doom(*this); }

std::string Component::Describe() const { return (node ? node->Path() + " " : "") + "(" + ClassName(*this) + ")"; }

}  // namespace bf
