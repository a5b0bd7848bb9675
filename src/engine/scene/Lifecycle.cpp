/*
 * Decides when the components' hooks run. Admit takes in a new component, and Reconcile compares
 * whether it should run with whether it does and calls the hooks for the difference. Build holds
 * creation back until a whole tree stands. RunPhase first starts what is newly enabled and then
 * steps the listed components, while Doom only queues an object for DestroyDoomed to take down.
 * Hooks may call back into this code, so flags are set before the hook they belong to.
 */
#include "engine/scene/Lifecycle.h"

#include <bit>
#include <unordered_set>

#include "support/content/ContentFile.h"

namespace bf {
namespace {

using ComponentRefs = std::vector<Ref<Component>>;

// `openBuild` is the list that Admit fills, null outside a build. `unstarted` holds components
// that were enabled but have not had OnStart.
struct State {
    ComponentRefs* openBuild = nullptr;
    ComponentRefs unstarted;
    std::array<ComponentRefs, 3> phases;
    std::vector<Ref<Object>> doomed;
};

State& TheState() {
    // Never destroyed, so it stays valid while other statics are torn down at exit.
    static auto& state = *new State;
    return state;
}

// The phases are single bits, so 1, 2 and 4 give the lists 0, 1 and 2.
ComponentRefs& ListOf(unsigned phase) { return TheState().phases[std::countr_zero(phase)]; }

void CollectChildrenFirst(const Node& node, const std::unordered_set<const Node*>& wanted,
                          std::vector<const Node*>& out) {
    for (const auto& child : node.ChildNodes()) {
        if (wanted.contains(child.get())) CollectChildrenFirst(*child, wanted, out);
    }
    out.push_back(&node);
}

/// The nodes of these components and all their ancestors, children before parents.
std::vector<const Node*> ChildrenFirst(const ComponentRefs& components) {
    std::unordered_set<const Node*> wanted;
    std::vector<const Node*> roots, ordered;
    for (const auto& component : components) {
        // The climb stops at a node already in the set, whose ancestors are in it too. Each root
        // is therefore listed once.
        for (const Node* node = &component->GetNode(); node && wanted.insert(node).second; node = node->Parent()) {
            if (!node->Parent()) roots.push_back(node);
        }
    }
    for (const Node* root : roots) CollectChildrenFirst(*root, wanted, ordered);
    return ordered;
}

}  // namespace

std::unique_ptr<Node> Lifecycle::NewRoot(std::string name) { return std::unique_ptr<Node>(new Node(std::move(name))); }

void Lifecycle::Call(Component& component, void (Component::*hook)()) {
    try {
        (component.*hook)();
    } catch (...) {
        Owner(component).ReportCurrentException();
    }
}

// A build inside another joins it, unless it is to stand apart, and its components are created
// when the outer one ends. After an ordinary exception, what was built is still created before the
// exception goes on.
void Lifecycle::Build(const Action& build, bool apart) {
    auto& open = TheState().openBuild;
    if (open && !apart) return build();

    ComponentRefs built;
    ComponentRefs* const outer = std::exchange(open, &built);
    std::exception_ptr failure;
    try {
        build();
    } catch (const DamagedContent&) {
        // The game ends with it, and what was half built would only add the errors that follow from it.
        open = outer;
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // No build is open while the hooks run, so a component that they add is created at once if its
    // node is active.
    open = nullptr;
    CreateBuilt(built);
    open = outer;
    if (failure) std::rethrow_exception(failure);
}

void Lifecycle::CreateBuilt(const ComponentRefs& built) {
    // Marks are cleared on the whole list before the first hook, so that a hook can reconcile
    // components further on. Those on hidden nodes are left until they are shown.
    std::unordered_set<const Component*> builtActive;
    for (const auto& component : built) {
        component->awaitingBuild = false;
        if (component->IsActiveInHierarchy()) builtActive.insert(component.Get());
    }
    std::vector<Component*> ordered;
    for (const Node* node : ChildrenFirst(built)) {
        for (const auto& component : node->components) {
            if (builtActive.contains(component.get())) ordered.push_back(component.get());
        }
    }
    for (Component* component : ordered) {
        // Called directly because Reconcile would not create a component whose node an earlier
        // hook has just hidden.
        Create(*component);
        Reconcile(*component);
    }
}

void Lifecycle::Admit(Component& component) {
    if (auto* build = TheState().openBuild) {
        component.awaitingBuild = true;
        build->emplace_back(component);
    }
    // OnAttach runs even during a build; the Reconcile after it then creates nothing.
    Call(component, &Component::OnAttach);
    Reconcile(component);
}

void Lifecycle::Create(Component& component) {
    if (!std::exchange(component.created, true)) Call(component, &Component::OnCreate);
}

void Lifecycle::Spread(Node& node, std::vector<Component*>& affected) {
    const bool active = node.activeSelf && (!node.parent || node.parent->activeInHierarchy);
    // A node whose state stays the same ends the descent: a child hidden by itself stays hidden
    // when its parent is shown. No hook runs here, so the first one finds the flags of the whole
    // tree settled.
    if (std::exchange(node.activeInHierarchy, active) == active) return;
    for (const auto& child : node.children) Spread(*child, affected);
    for (const auto& component : node.components) affected.push_back(component.get());
}

void Lifecycle::Reconcile(Node& node) {
    // Nothing is freed before the end of the frame, so plain pointers outlast the hooks.
    std::vector<Component*> affected;
    Spread(node, affected);
    if (!node.activeInHierarchy) {
        for (Component* component : affected) component->StopAllRoutines();
    }
    for (Component* component : affected) Reconcile(*component);
}

void Lifecycle::Reconcile(Component& component) {
    // Enabled or disabled, started or stopped.
    ++component.node->revision;
    if (component.awaitingBuild) return;
    if (component.IsActiveInHierarchy() && !component.dying) Create(component);

    // Worked out after Create, since OnCreate may have disabled the component or hidden its node.
    const bool shouldRun =
        component.created && component.enabled && component.IsActiveInHierarchy() && !component.dying;
    if (std::exchange(component.running, shouldRun) == shouldRun) return;
    if (component.AsRenderer()) {
        component.node->CountRunningRenderers(shouldRun ? 1 : -1);
        component.node->ListDrawing();
    }
    if (!shouldRun) return Call(component, &Component::OnDisable);

    // A component switched off and on before its start is listed twice; RunStarts skips the second
    // entry by the `started` flag.
    if (!component.started) TheState().unstarted.emplace_back(component);
    for (auto phase : {Component::kPhysics, Component::kFrame, Component::kLate}) {
        // With 7 wanted and 2 already listed, only 1 and 4 are added, so a component is not
        // stepped twice in one pass.
        if (component.wantedPhases & ~component.listedPhases & phase) ListOf(phase).emplace_back(component);
    }
    component.listedPhases |= component.wantedPhases;
    Call(component, &Component::OnEnable);
}

void Lifecycle::RunStarts() {
    auto& unstarted = TheState().unstarted;
    // Goes by index and reads the size anew, since OnStart may enable further components; they
    // start in this same pass.
    for (size_t i = 0; i < unstarted.size(); ++i) {
        Component* component = unstarted[i].Get();
        if (component && component->running && !std::exchange(component->started, true)) {
            Call(*component, &Component::OnStart);
        }
    }
    unstarted.clear();
}

void Lifecycle::RunPhase(Component::Phase phase, void (Component::*hook)()) {
    RunStarts();
    auto& list = ListOf(phase);
    // The count is fixed beforehand, so a component listed during the pass waits for the next one.
    for (size_t i = 0, count = list.size(); i < count; ++i) {
        Component* component = list[i].Get();
        if (component && component->running && component->started) Call(*component, hook);
    }
    std::erase_if(list, [&](const Ref<Component>& ref) {
        Component* component = ref.Get();
        // A component that does not override OnFrame goes from 7 to 5 at its first frame, and 5 &
        // 2 is 0, so it leaves the list. Clearing the listed bit lets Reconcile list a disabled
        // one again.
        if (component && component->running && (component->wantedPhases & phase)) return false;
        if (component) component->listedPhases &= ~phase;
        return true;
    });
}

void Lifecycle::TellFocus(Node& root, bool focused) {
    for (const auto& component : root.GetAllInChildren<Component>()) {
        if (component->running) Owner(component).Run([&] { component->OnFocus(focused); });
    }
}

void Lifecycle::Doom(Object& object) { TheState().doomed.emplace_back(object); }

void Lifecycle::Retire(Component& component) {
    // Set first, so that Reconcile switches the component off and does not create it. One doomed
    // twice is retired once.
    if (std::exchange(component.dying, true)) return;
    Reconcile(component);
    if (component.created) Call(component, &Component::OnDestroy);
    component.StopAllRoutines();
}

void Lifecycle::Retire(Node& node) {
    // A last hook may still add components.
    for (bool found = true; std::exchange(found, false);) {
        for (const auto& component : node.GetAllInChildren<Component>(true)) {
            // Noted before Retire sets the flag. The loop ends after a pass that met only dying
            // components.
            found |= !component->dying;
            Retire(*component);
        }
    }
}

void Lifecycle::DestroyDoomed() {
    auto& doomed = TheState().doomed;
    // Objects doomed by the hooks below join the end of the list and go in this same run.
    for (size_t i = 0; i < doomed.size(); ++i) {
        if (auto node = doomed[i].As<Node>()) {
            Retire(*node);
            node->Detach();
        } else if (auto component = doomed[i].As<Component>()) {
            Retire(*component);
            // Taken before the erase, after which the component may be gone.
            Node& node = *component->node;
            std::erase_if(node.components, [gone = component.Get()](auto& own) { return own.get() == gone; });
            node.ListDrawing();
        }
    }
    doomed.clear();
}

}  // namespace bf
