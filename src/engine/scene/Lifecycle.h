#pragma once

#include "engine/scene/Node.h"

namespace bf {

/// Calls the components' hooks, in the right order and each under its own guard. Private to the scene layer.
class Lifecycle {
public:
    static std::unique_ptr<Node> NewRoot(std::string name);
    static void Build(const Action& build, bool apart);
    static void Admit(Component& component);

    /// Brings the hooks in line with the active and enabled flags, after one of them changed.
    static void Reconcile(Node& node);
    static void Reconcile(Component& component);

    static void RunStarts();
    static void RunPhysicsHooks() { RunPhase(Component::kPhysics, &Component::OnPhysicsStep); }
    static void RunFrameHooks() { RunPhase(Component::kFrame, &Component::OnFrame); }
    static void RunLateHooks() { RunPhase(Component::kLate, &Component::OnLateFrame); }
    static void TellFocus(Node& root, bool focused);

    static void Doom(Object& object);
    static void DestroyDoomed();
    /// Runs the last hooks of a whole subtree, which the caller then frees.
    static void Retire(Node& node);

    static void Call(Component& component, void (Component::*hook)());

private:
    static void Create(Component& component);
    static void CreateBuilt(const std::vector<Ref<Component>>& built);
    static void Spread(Node& node, std::vector<Component*>& affected);
    static void Retire(Component& component);
    static void RunPhase(Component::Phase phase, void (Component::*hook)());
};

}  // namespace bf
