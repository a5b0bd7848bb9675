#pragma once

#include "engine/scene/Node.h"
#include "support/event/Event.h"

class b2Body;

namespace bf {

/// An outline about its centre, before the node's scale.
struct Shape {
    enum class Kind { Circle, Box, Capsule };

    static Shape Circle(float radius) { return {Kind::Circle, {2 * radius, 2 * radius}}; }
    static Shape Box(Vec2 size) { return {Kind::Box, size}; }
    /// Rounded at the two ends of its longer side.
    static Shape Capsule(Vec2 size) { return {Kind::Capsule, size}; }

    bool operator==(const Shape&) const = default;

    Kind kind = Kind::Circle;
    Vec2 size;
};

/// Gives its node an outline that queries find, by the node's layer, for as long as it is active and enabled.
/// Move the node freely: the outline follows at each physics step, and at once when it has just been enabled.
///
/// A solid collider that is not kinematic is a body: where it overlaps other solid ones, their nodes are pushed apart,
/// the lighter one further. A trigger pushes nothing and reports what enters and leaves it, on both sides.
class Collider : public Component {
public:
    explicit Collider(Shape shape = Shape::Circle(0.5f), Vec2 offset = {});
    ~Collider() override;

    Shape shape;
    Vec2 offset;
    bool isTrigger = false;
    /// Solid but immovable, as a wall is.
    bool isKinematic = true;
    float mass = 1;
    /// Two solid colliders push each other when each one's `pushes` has a bit of the other's `group`.
    uint16_t group = 1;
    uint16_t pushes = 0xffff;
    /// The layers that a trigger notices.
    uint32_t triggerLayers = ~0u;

    /// Raised in a physics step, with the other collider. Enabling either one again raises enter again.
    Event<Collider&> OnTriggerEnter;
    /// Also raised, on the one that remains, when the other is disabled.
    Event<Collider&> OnTriggerExit;

    Vec2 WorldCenter() const { return GetNode().ToWorld(offset); }
    Rect WorldBounds() const { return GetNode().WorldTransform().Bounds(Rect::Around(offset, shape.size)); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    /// Everything that the body was made from, to tell when it must be made again.
    struct Build {
        Shape shape;
        bool solid = false;
        bool dynamic = false;
        uint16_t group = 0;
        uint16_t pushes = 0;
        bool operator==(const Build&) const = default;
    };

    /// One stay of another collider inside this trigger.
    struct Visit {
        Ref<Collider> other;
        uint64_t enabling = 0;
        bool operator==(const Visit&) const = default;
    };

    uint64_t serial;
    uint64_t enabling = 0;
    b2Body* body = nullptr;
    Build built;
    std::vector<Visit> visits;
};

}  // namespace bf
