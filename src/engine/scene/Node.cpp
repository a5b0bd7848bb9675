/*
 * Keeps the scene tree's links, the rectangles derived from them and the renderer lists and counts
 * in step. A change writes its field and raises the revision, then refreshes rectangles, tells
 * components or has Lifecycle reconcile the hooks where that is needed. Anchor points and sizes
 * flow from parent to child, while counts of running renderers flow up to the ancestors. World
 * positions and transforms are worked out on demand by climbing to the root, with shortcuts past
 * identity ancestors that must give the same bits as the full product.
 */
#include "engine/scene/Node.h"

#include <cmath>
#include <stdexcept>

#include "engine/scene/Lifecycle.h"
#include "engine/scene/WorldPlacement.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

// Plain comparison holds negative and positive zero equal, but an offset of negative zero would
// leave a negative zero as it is, where the identity makes it positive.
bool IsPlusZero(float value) { return value == 0 && !std::signbit(value); }

/// Whether the node's own transform is the identity, as that of the scene's root and of the layers of a field are.
inline bool StaysPut(const Node& node) {
    const Vec2 origin = node.LocalPosition();
    return node.Rotation() == 0 && node.RotationY() == 0 && node.Scale() == Vec2{1, 1} && IsPlusZero(origin.x) &&
           IsPlusZero(origin.y);
}

/// What the identity makes of a finite point: the same point, but a negative zero becomes a positive one.
Vec2 ThroughIdentity(Vec2 point) { return {point.x + 0.f, point.y + 0.f}; }

// The shortcut is for finite points only: in a full multiplication infinity times zero gives NaN,
// which adding zero would not.
bool IsFinite(Vec2 point) { return std::isfinite(point.x) && std::isfinite(point.y); }

}  // namespace

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}

// Popping one at a time fixes the order, which a vector's own destruction does not: children
// before components, and the last of each first.
Node::~Node() {
    Expire();
    while (!children.empty()) children.pop_back();
    while (!components.empty()) components.pop_back();
}

Node& Node::AddChild(std::string childName) {
    Node& child = *children.emplace_back(new Node(std::move(childName)));
    child.parent = this;
    child.layer = layer;
    child.activeInHierarchy = activeInHierarchy;
    // Needs the parent link set above. In a parent of size 100 by 50 with pivot (0, 0), the
    // default anchors put the child's anchor point at (50, 25).
    child.UpdateRect();
    ++revision;
    Notify(&Component::OnChildrenChanged);
    return child;
}

// Needs a parent. The pointer is moved out before the slot is erased, or the erasure would free
// this node. The ancestors lose the whole subtree's renderer count, but the node keeps its own, so
// that SetParent can add it to the new ancestors. The link is cleared before the old parent's
// hooks run.
std::unique_ptr<Node> Node::Detach() {
    const auto slot = parent->children.begin() + SiblingIndex();
    auto self = std::move(*slot);
    parent->children.erase(slot);
    parent->CountRunningRenderers(-runningRenderers);
    ++parent->revision;
    std::exchange(parent, nullptr)->Notify(&Component::OnChildrenChanged);
    return self;
}

void Node::SetParent(Node& newParent, bool keepWorldPosition) {
    // A root has no list to be taken from, and moving a node below itself or its own descendant
    // would cut a cycle off from the tree.
    if (!parent || newParent.IsWithin(*this))
        throw std::logic_error("cannot move " + Path() + " below " + newParent.Path());
    // Read before detaching, while the old ancestors still count.
    const Vec2 worldPosition = Position(), worldScale = WorldScale();
    newParent.children.push_back(Detach());
    parent = &newParent;
    ++newParent.revision;
    ++revision;
    newParent.CountRunningRenderers(runningRenderers);
    // The anchor point must belong to the new parent before SetPosition, which subtracts it to get
    // the anchored position.
    UpdateRect();
    if (keepWorldPosition) {
        SetPosition(worldPosition);
        const Vec2 outer = newParent.WorldScale();
        // A world scale of 2 below an outer scale of 4 becomes a local scale of 0.5. If either
        // outer axis is zero, the local scale stays as it was. The local rotation is kept in
        // either case, not the world one.
        if (outer.x != 0 && outer.y != 0) scale = {worldScale.x / outer.x, worldScale.y / outer.y};
    }
    newParent.Notify(&Component::OnChildrenChanged);
    Lifecycle::Reconcile(*this);
}

std::vector<Ref<Node>> Node::Children() const {
    std::vector<Ref<Node>> snapshot;
    snapshot.reserve(children.size());
    for (const auto& child : children) snapshot.emplace_back(child.get());
    return snapshot;
}

Ref<Node> Node::Find(std::string_view path) const {
    const Node* node = this;
    for (std::string_view step : Split(path, '/')) {
        // The first sibling of that name wins and the search never goes back: for "a/b" with two
        // nodes named a, of which only the second has a b, the result is empty.
        auto found = std::ranges::find_if(node->children, [&](const auto& child) { return child->name == step; });
        if (found == node->children.end()) return {};
        node = found->get();
    }
    return const_cast<Node*>(node);
}

bool Node::IsWithin(const Node& ancestor) const { return this == &ancestor || (parent && parent->IsWithin(ancestor)); }

int Node::SiblingIndex() const {
    if (!parent) return 0;
    const auto& siblings = parent->children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!parent) return;
    const auto from = parent->children.begin() + SiblingIndex();
    // The node is itself in the list, so there is at least one child and the clamp's range is
    // valid.
    const auto to = parent->children.begin() + std::clamp(index, 0, parent->ChildCount() - 1);
    if (from == to) return;
    if (from < to) {
        // Rotating keeps the order of the others: in A B C D, moving B to index 3 gives A C D B,
        // and moving D to index 1 gives A D B C.
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
    ++parent->revision;
    parent->Notify(&Component::OnChildrenChanged);
}

// The root's name is left out unless the node is the root itself.
std::string Node::Path() const { return parent && parent->parent ? parent->Path() + "/" + name : name; }

void Node::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    ++revision;
    // The parent's revision rises too, because a walk that kept its list of shown children must
    // look again.
    if (parent) ++parent->revision;
    if (parent) parent->Notify(&Component::OnChildrenChanged);
    Lifecycle::Reconcile(*this);
}

void Node::Destroy() {
    // A root is neither marked nor doomed, and a second call finds the mark set and does nothing.
    if (parent && !std::exchange(doomed, true)) Lifecycle::Doom(*this);
}

void Node::DestroyChildren() {
    for (const auto& child : children) child->Destroy();
}

void Node::Attach(std::unique_ptr<Component> component) {
    component->node = this;
    // The link and the group are set before Admit, which may run the component's hooks at once. A
    // later group does not replace the first.
    if (!group) group = component->AsSortingGroup();
    ++revision;
    Lifecycle::Admit(*components.emplace_back(std::move(component)));
}

// The starting node's own active flag is not asked; only children are skipped for being hidden.
void Node::VisitComponents(bool includeHidden, const std::function<void(Component&)>& visit) const {
    for (const auto& component : components) visit(*component);
    for (const auto& child : children) {
        if (includeHidden || child->activeSelf) child->VisitComponents(includeHidden, visit);
    }
}

void Node::Notify(void (Component::*hook)()) {
    // Walks by index and reads the size afresh, since a hook may add a component and so move the
    // list's storage. One added this way is told too.
    for (size_t i = 0; i < components.size(); ++i) Lifecycle::Call(*components[i], hook);
}

// The positions of the field are asked for many times a frame, through layers that stand at the origin: an identity
// is skipped, with the same result to the bit as multiplying by it.
Vec2 Node::Position() const {
    Vec2 position = LocalPosition();
    for (const Node* above = parent; above; above = above->parent) {
        position =
            StaysPut(*above) && IsFinite(position) ? ThroughIdentity(position) : above->LocalTransform() * position;
    }
    return position;
}

void Node::SetPosition(Vec2 position) { SetLocalPosition(parent ? parent->ToLocal(position) : position); }

Vec2 Node::WorldScale() const { return parent ? parent->WorldScale() * scale : scale; }

void Node::SetRotationY(float degrees) {
    // Flooring brings negative turns into range as well: -90 becomes 270, and 450 becomes 90.
    rotationY = degrees - 360 * std::floor(degrees / 360);
    ++revision;
}

Vec2 Node::Right() const {
    float degrees = 0;
    for (const Node* node = this; node; node = node->parent) degrees += node->rotation;
    return Vec2::FromAngle(degrees);
}

void Node::SetRight(Vec2 direction) {
    // A zero direction has no angle and changes nothing. To face 90 degrees below a parent that
    // faces 30, the local rotation becomes 60.
    if (direction != Vec2{}) SetRotation(direction.Angle() - (parent ? parent->Right().Angle() : 0));
}

// Rebuilds the raw pointers from the owning list, so none is left to a component that has gone. A
// group counts even while disabled, a renderer does not.
void Node::ListDrawing() {
    ++revision;
    ownRenderers.clear();
    group = nullptr;
    for (const auto& component : components) {
        Renderer* renderer = component->AsRenderer();
        if (renderer && component->IsActiveAndEnabled()) ownRenderers.push_back(renderer);
        if (!group) group = component->AsSortingGroup();
    }
}

void Node::CountRunningRenderers(int change) {
    for (Node* node = this; node; node = node->parent) node->runningRenderers += change;
}

Affine Node::LocalTransform() const {
    // A turn of 60 degrees halves the width, and 180 mirrors it.
    const float squeeze = rotationY == 0 ? 1 : std::cos(rotationY * kDegToRad);
    return Affine::From(LocalPosition(), rotation, {scale.x * squeeze, scale.y});
}

Affine Node::WorldTransform() const {
    if (!parent) return LocalTransform();
    // Needs no null test: the loop returns at a root that stays put and ends at the first ancestor
    // that does not.
    for (const Node* above = parent; StaysPut(*above); above = above->parent) {
        // Then the parent's world transform is the identity, exactly.
        if (!above->parent) return Affine{} * LocalTransform();
    }
    return parent->WorldTransform() * LocalTransform();
}

WorldPlacement WorldPlacement::OfRoot(const Node& root) { return {root.LocalTransform(), StaysPut(root)}; }

WorldPlacement WorldPlacement::Below(const Node& child) const {
    const Affine local = child.LocalTransform();
    // Multiplying by the identity, rather than copying, keeps the signs of zeros as
    // Node::WorldTransform gives them.
    return {atOrigin ? Affine{} * local : transform * local, atOrigin && StaysPut(child)};
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    ++revision;
    UpdateRect();
}

void Node::SetPivot(Vec2 value) {
    ++revision;
    // Children hang from the pivot even when the size stays: in a node 100 wide, moving the pivot
    // from 0.5 to 0 shifts a centred child's anchor point from 0 to 50.
    UpdateRect(std::exchange(pivot, value) != value);
}

void Node::SetSizeDelta(Vec2 value) {
    sizeDelta = value;
    ++revision;
    UpdateRect();
}

void Node::UpdateRect(bool pivotMoved) {
    if (parent) {
        // With a parent 200 wide and pivot 0.5, anchors both at 1 give 200 * (1 - 0.5) = 100.
        const Vec2 newAnchorPoint = parent->size * (anchorMin + (anchorMax - anchorMin) * pivot - parent->pivot);
        if (std::exchange(anchorPoint, newAnchorPoint) != newAnchorPoint) ++revision;
    }
    const Vec2 newSize = AnchorSpan() + sizeDelta;
    const bool resized = std::exchange(size, newSize) != newSize;
    if (resized) ++revision;
    // Children depend only on this node's size and pivot, so the update spreads no further when
    // neither changed.
    if (!resized && !pivotMoved) return;
    for (size_t i = 0; i < children.size(); ++i) children[i]->UpdateRect();
    if (resized) Notify(&Component::OnResized);
}

}  // namespace bf
