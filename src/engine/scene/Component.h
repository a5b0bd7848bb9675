#pragma once

#include <vector>

#include "engine/time/Routine.h"
#include "support/object/Owner.h"

namespace bf {

class Node;
class Renderer;
class SortingGroup;

/// A piece of behaviour or appearance, owned by a node. Add one with `Node::Add` and override the hooks it needs:
/// create (once, when first shown), enable, start (once, before its first frame), the steps, disable, destroy.
/// An exception in a hook is logged and ends only that call.
class Component : public Object {
public:
    /// Not yet available in the constructor: use `OnAttach`.
    Node& GetNode() const { return *node; }

    /// Shows or hides the whole node.
    void SetActive(bool active);
    bool IsActiveSelf() const;
    bool IsActiveInHierarchy() const;

    /// Switches this component alone. Its routines go on.
    void SetEnabled(bool value);
    bool IsEnabled() const { return enabled; }
    /// True from `OnEnable` to `OnDisable`.
    bool IsActiveAndEnabled() const { return running; }
    bool IsCreated() const { return created; }

    /// Runs the routine at once up to its first wait. It ends with this component, or when the node is deactivated;
    /// on an inactive node it does not start at all.
    RoutineHandle StartRoutine(Routine routine);
    /// The same for a coroutine lambda, whose captures are kept for as long as it runs.
    RoutineHandle StartRoutine(std::function<Routine()> body);
    void StopAllRoutines();

    /// Removes this component alone, at the end of the frame. `GetNode().Destroy()` removes the object.
    void DestroyComponent();

    std::string Describe() const override;

    /// This component as what cameras draw, or as a group that sorts what is drawn below it, or null: the walk that
    /// gathers a frame's drawing asks every component of the world.
    virtual Renderer* AsRenderer() { return nullptr; }
    virtual SortingGroup* AsSortingGroup() { return nullptr; }

protected:
    /// Runs inside `Node::Add`, also on a hidden node and before a template has filled any reference.
    virtual void OnAttach() {}
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only for a component that was created. Everything destroyed along with it can still be reached.
    virtual void OnDestroy() {}
    /// The application lost or regained the foreground.
    virtual void OnFocus(bool /*focused*/) {}
    /// The node's rectangle changed size. Also called while hidden, and before creation.
    virtual void OnResized() {}
    /// A child was added, removed, moved, shown or hidden. Also called while hidden, and before creation.
    virtual void OnChildrenChanged() {}

private:
    friend class Node;
    friend class Lifecycle;

    enum Phase : uint8_t { kPhysics = 1, kFrame = 2, kLate = 4 };

    // A step that is not overridden unsubscribes itself, which is why an override cannot call these.
    virtual void OnPhysicsStep() { wantedPhases &= ~kPhysics; }
    virtual void OnFrame() { wantedPhases &= ~kFrame; }
    virtual void OnLateFrame() { wantedPhases &= ~kLate; }

    Node* node = nullptr;
    std::vector<RoutineHandle> routines;
    bool enabled = true;
    bool awaitingBuild = false;
    bool created = false;
    bool started = false;
    bool running = false;
    bool dying = false;
    uint8_t wantedPhases = kPhysics | kFrame | kLate;
    uint8_t listedPhases = 0;
};

}  // namespace bf
