#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "support/math/Geometry.h"

namespace bf {

/// An object of the scene tree. It owns its children and components, and has a transform and a rectangle.
///
/// The rectangle spans the two anchors (fractions of the parent's rectangle) plus the size delta, and the pivot (a
/// fraction of its own) is the node's origin. World objects leave all of that at its default, so that their anchored
/// and local positions are the same. y points up, and later siblings are drawn over earlier ones.
class Node final : public Object {
public:
    using ChildList = std::vector<std::unique_ptr<Node>>;
    using ComponentList = std::vector<std::unique_ptr<Component>>;

    ~Node() override;

    std::string name;
    std::string tag;
    /// 0 to 31: what cameras and physics queries select by.
    int layer = 0;
    /// Breaks ties between equal sorting orders in the world: the greater lies further back.
    float depth = 0;

    // The tree

    /// The child starts on this node's layer.
    Node& AddChild(std::string childName = {});
    /// Null for a root.
    Node* Parent() const { return parent; }
    /// Makes this the last child of `newParent`.
    void SetParent(Node& newParent, bool keepWorldPosition = false);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Node& Child(int index) const { return *children.at(index); }
    /// A snapshot, safe to walk while the tree changes.
    std::vector<Ref<Node>> Children() const;
    /// The live list, for walks that change nothing.
    const ChildList& ChildNodes() const { return children; }
    /// By names parted with "/", hidden nodes included; empty when missing.
    Ref<Node> Find(std::string_view path) const;
    /// True for the node itself too.
    bool IsWithin(const Node& ancestor) const;
    int SiblingIndex() const;
    /// Clamped to the siblings there are.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// The names from below the root down to this node.
    std::string Path() const;
    std::string Describe() const override { return Path(); }

    // Life

    void SetActive(bool active);
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// Takes effect at the end of the frame.
    void Destroy();
    void DestroyChildren();
    bool IsDoomed() const { return doomed; }

    // Components

    /// Inside `scene::Build` the component is created when the build ends; outside, at once if the node is active.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        T* component = new T(std::forward<Args>(args)...);
        Attach(std::unique_ptr<Component>(component));
        return *component;
    }

    template <class T>
    Ref<T> Get() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return {};
    }

    template <class T>
    T& GetOrAdd() {
        auto existing = Get<T>();
        return existing ? *existing : Add<T>();
    }

    /// This node first, then upwards.
    template <class T>
    Ref<T> GetInParents() const {
        for (const Node* node = this; node; node = node->parent) {
            if (auto match = node->Get<T>()) return match;
        }
        return {};
    }

    /// This node first, then depth-first.
    template <class T>
    Ref<T> GetInChildren(bool includeHidden = false) const {
        if (auto match = Get<T>()) return match;
        for (const auto& child : children) {
            if (!includeHidden && !child->activeSelf) continue;
            if (auto match = child->GetInChildren<T>(includeHidden)) return match;
        }
        return {};
    }

    template <class T>
    std::vector<Ref<T>> GetAllInChildren(bool includeHidden = false) const {
        std::vector<Ref<T>> matches;
        VisitComponents(includeHidden, [&](Component& component) {
            if (auto* match = dynamic_cast<T*>(&component)) matches.push_back(match);
        });
        return matches;
    }

    const ComponentList& Components() const { return components; }
    /// The renderers running on this node and below it: the walk that gathers a frame's drawing passes by a subtree
    /// that has none.
    int RunningRenderers() const { return runningRenderers; }
    /// The renderers running on this node itself, in the order of its components, kept as they start and stop: the
    /// walk takes them without asking each component what it is.
    std::span<Renderer* const> OwnRenderers() const { return ownRenderers; }
    /// The node's first sorting group, enabled or not; null while it has none.
    SortingGroup* Group() const { return group; }
    /// Counts the changes to the node's transform, rectangle and activity, to its components (added, gone, enabled or
    /// disabled) and to its list of children (added, gone, moved, shown or hidden): a walk that keeps what it found
    /// can tell that a node is as it was. Not the fields of its components.
    uint32_t Revision() const { return revision; }

    // The transform

    /// From the parent's pivot to this node's.
    Vec2 LocalPosition() const { return anchorPoint + anchoredPosition; }
    void SetLocalPosition(Vec2 position) {
        anchoredPosition = position - anchorPoint;
        ++revision;
    }
    /// In the world.
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    Vec2 Scale() const { return scale; }
    void SetScale(Vec2 value) {
        scale = value;
        ++revision;
    }
    void SetScale(float value) { SetScale({value, value}); }
    /// The product of the scales from the root down.
    Vec2 WorldScale() const;
    /// Degrees anticlockwise; not wrapped.
    float Rotation() const { return rotation; }
    void SetRotation(float degrees) {
        rotation = degrees;
        ++revision;
    }
    /// The turn of a card about its upright axis, 0 to 360 degrees, drawn as a squeeze.
    float RotationY() const { return rotationY; }
    void SetRotationY(float degrees);
    /// The world direction that the node's rotation gives its x axis, whatever its scale.
    Vec2 Right() const;
    void SetRight(Vec2 direction);
    Affine LocalTransform() const;
    Affine WorldTransform() const;
    Vec2 ToWorld(Vec2 local) const { return WorldTransform() * local; }
    Vec2 ToLocal(Vec2 world) const { return WorldTransform().Inverse() * world; }

    // The rectangle

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchor(Vec2 both) { SetAnchors(both, both); }
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);
    /// From the anchors to the pivot.
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 position) {
        anchoredPosition = position;
        ++revision;
    }
    /// The size beyond what the anchors span: the size itself while they coincide.
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value);
    Vec2 Size() const { return size; }
    /// Sets the size delta that gives this size.
    void SetSize(Vec2 value) { SetSizeDelta(value - AnchorSpan()); }
    void SetWidth(float width) { SetSizeDelta({width - AnchorSpan().x, sizeDelta.y}); }
    void SetHeight(float height) { SetSizeDelta({sizeDelta.x, height - AnchorSpan().y}); }
    /// About the pivot.
    Rect LocalRect() const { return {-size * pivot, size - size * pivot}; }
    Rect WorldRect() const { return WorldTransform().Bounds(LocalRect()); }

private:
    friend class Lifecycle;

    explicit Node(std::string nodeName);
    void Attach(std::unique_ptr<Component> component);
    void VisitComponents(bool includeHidden, const std::function<void(Component&)>& visit) const;
    std::unique_ptr<Node> Detach();
    Vec2 AnchorSpan() const { return parent ? parent->size * (anchorMax - anchorMin) : Vec2{}; }
    void UpdateRect(bool pivotMoved = false);
    void Notify(void (Component::*hook)());
    /// On this node and its ancestors.
    void CountRunningRenderers(int change);
    /// Lists again what the walk takes of the components: after one has started or stopped drawing, or gone.
    void ListDrawing();

    Node* parent = nullptr;
    ChildList children;
    ComponentList components;
    std::vector<Renderer*> ownRenderers;
    SortingGroup* group = nullptr;

    Vec2 anchoredPosition;
    Vec2 scale{1, 1};
    float rotation = 0;
    float rotationY = 0;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta;

    // Derived from the above and the parent's rectangle.
    Vec2 anchorPoint;
    Vec2 size;

    int runningRenderers = 0;
    uint32_t revision = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool doomed = false;
};

}  // namespace bf
