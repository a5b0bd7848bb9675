/*
 * Mirrors each enabled collider as a Box2D body, to push solid ones apart, answer overlap and line
 * queries and notice what enters or leaves triggers. The nodes lead: a step copies their places to
 * the bodies, lets Box2D part them, adds the pushes back to the nodes and raises the trigger
 * events last. Between steps, queries see the bodies as the last step left them, except that newly
 * enabled colliders are placed first. One shared PhysicsWorld holds all of this state, and the
 * free functions only forward to it.
 */
#include "engine/physics/Physics.h"

#include <box2d/box2d.h>

#include "engine/time/Time.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

// Bodies have no velocity: the position solver alone parts them.
constexpr int kVelocityIterations = 0;
constexpr int kPositionIterations = 3;
// Box2D cannot make a polygon much thinner than this.
constexpr float kThinnest = 0.02f;

b2Vec2 ToBox(Vec2 v) { return {v.x, v.y}; }
Vec2 FromBox(b2Vec2 v) { return {v.x, v.y}; }

/// A `Shape` in Box2D's terms.
class Outline {
public:
    explicit Outline(const Shape& shape) {
        const Vec2 half = Vec2{std::max(shape.size.x, kThinnest), std::max(shape.size.y, kThinnest)} / 2;
        const float radius = std::min(half.x, half.y);
        if (shape.kind == Shape::Kind::Circle) {
            // A circle scaled unevenly stays a circle of the longer half: 2 by 1 gives a radius of
            // 1.
            circle.m_radius = std::max(half.x, half.y);
            chosen = &circle;
        } else if (shape.kind == Shape::Kind::Box || radius < kThinnest * 2) {
            // A capsule with a radius under 0.04 becomes a box too, as its rounded ends would need
            // corners very close together.
            polygon.SetAsBox(half.x, half.y);
        } else {
            // Two corners fall in each quadrant, and copysign picks the centre of the rounded end
            // on that side. For a 2 by 1 capsule the radius is 0.5 and the first corner is about
            // (0.5, 0) + 0.541 * (0.924, 0.383) = (1, 0.207), so the flat end lies at x = 1.
            b2Vec2 corners[8];
            for (int i = 0; i < 8; ++i) {
                const Vec2 out = Vec2::FromAngle(22.5f + 45.f * static_cast<float>(i));
                const Vec2 end{std::copysign(half.x - radius, out.x), std::copysign(half.y - radius, out.y)};
                corners[i] = ToBox(end + out * (radius * kOctagonReach));
            }
            polygon.Set(corners, 8);
        }
    }
    // `chosen` points into this object, so a copy would point into the one it was copied from.
    Outline(const Outline&) = delete;

    const b2Shape& Get() const { return *chosen; }

private:
    // Puts the octagon's sides, not its corners, on the circle.
    static constexpr float kOctagonReach = 1.0824f;

    b2CircleShape circle;
    b2PolygonShape polygon;
    const b2Shape* chosen = &polygon;
};

// Relies on MakeBody, which stores the collider's address in the fixture it creates.
Collider& ColliderOf(b2Fixture& fixture) { return *reinterpret_cast<Collider*>(fixture.GetUserData().pointer); }

bool IsOn(const Collider& collider, uint32_t layers) { return layers & physics::LayerMask(collider.GetNode().layer); }

}  // namespace

/// Keeps one Box2D body for each enabled collider.
class PhysicsWorld {
public:
    // The instance is not destroyed at exit, so a collider that dies late can still reach it.
    static PhysicsWorld& Instance() {
        static auto& instance = *new PhysicsWorld;
        return instance;
    }

    uint64_t NextSerial() { return ++serials; }

    // The body waits for the next step or query, so the node can still be moved after enabling.
    // The fresh number makes a trigger take this for a new stay, even if the collider was off only
    // between two steps.
    void Enable(Collider& collider) {
        collider.enabling = NextSerial();
        enabled.push_back(&collider);
        unplaced.emplace_back(collider);
    }

    // Does nothing when the collider is not listed, so a second call is harmless. If it was a
    // trigger, its visits become leaves that the next step reports to the colliders that were
    // inside.
    void Disable(Collider& collider) {
        if (!RemoveFirst(enabled, &collider)) return;
        RemoveBody(collider);
        for (const auto& visit : std::exchange(collider.visits, {}))
            abandoned.push_back({collider, visit.other, false});
    }

    void Step() {
        unplaced.clear();
        for (Collider* collider : enabled) Place(*collider);
        // With no collider left, nothing of one battle's tree and contact order is carried into the next.
        if (enabled.empty() && std::exchange(used, false)) world = NewWorld();
        world->Step(Time::kPhysicsStep, kVelocityIterations, kPositionIterations);
        for (Collider* collider : enabled) {
            if (collider->built.dynamic) FollowBody(*collider);
        }
        // Comes last because handlers may move, enable or disable colliders, which would disturb
        // the loops above.
        RaiseTriggers();
    }

    physics::Colliders Overlap(const b2Shape& shape, const b2Transform& at, uint32_t layers) {
        PlaceNewcomers();
        struct Query : b2QueryCallback {
            bool ReportFixture(b2Fixture* fixture) override {
                // The tree compares only enlarged bounding boxes, so a candidate may not really
                // touch. Touches settles that on the true shapes.
                if (IsOn(ColliderOf(*fixture), layers) && Touches(*fixture)) found.push_back(&ColliderOf(*fixture));
                return true;
            }
            bool Touches(const b2Fixture& fixture) const {
                const b2Shape& other = *fixture.GetShape();
                const b2Transform& otherAt = fixture.GetBody()->GetTransform();
                if (shape->GetType() == b2Shape::e_circle && other.GetType() == b2Shape::e_circle) {
                    // Circles that just meet count as touching: radii of 0.5 and 0.5 at a distance
                    // of 1. The body positions serve as centres because Outline leaves the circle
                    // at its body's origin.
                    return b2Distance(at.p, otherAt.p) <= shape->m_radius + other.m_radius;
                }
                return b2TestOverlap(shape, 0, &other, 0, at, otherAt);
            }
            const b2Shape* shape;
            b2Transform at;
            uint32_t layers;
            std::vector<Collider*> found;
        } query;
        query.shape = &shape;
        query.at = at;
        query.layers = layers;
        b2AABB bounds;
        shape.ComputeAABB(&bounds, at, 0);
        world->QueryAABB(&query, bounds);
        // Gives results in order of creation, whatever order the tree reports them in.
        std::ranges::sort(query.found, {}, &Collider::serial);
        return {query.found.begin(), query.found.end()};
    }

    std::vector<physics::Hit> Linecast(Vec2 from, Vec2 to, uint32_t layers) {
        std::vector<physics::Hit> hits;
        const float length = Distance(from, to);
        // A box as long as the line gathers the candidates; Outline raises its zero height to
        // 0.02. Some of them may miss the line itself, so each is tested again below.
        for (const auto& collider : physics::OverlapBox((from + to) / 2, {length, 0}, (to - from).Angle(), layers)) {
            const b2Fixture& fixture = *collider->body->GetFixtureList();
            b2RayCastOutput output{{}, 0};
            if (fixture.TestPoint(ToBox(from)) || fixture.RayCast(&output, {ToBox(from), ToBox(to), 1}, 0)) {
                hits.push_back({collider, Lerp(from, to, output.fraction), length * output.fraction});
            }
        }
        // Stable, so hits at equal distances keep the order of creation that Overlap gave them.
        std::ranges::stable_sort(hits, {}, &physics::Hit::distance);
        return hits;
    }

private:
    // An enter or a leave still to be raised. It holds Refs because either collider may be
    // destroyed before its turn comes.
    struct Crossing {
        Ref<Collider> trigger;
        Ref<Collider> other;
        bool entered;
    };

    static std::unique_ptr<b2World> NewWorld() {
        auto made = std::make_unique<b2World>(b2Vec2(0, 0));
        // Bodies without velocity would count as at rest, and Box2D leaves sleeping bodies out of
        // its solving.
        made->SetAllowSleeping(false);
        made->SetContinuousPhysics(false);
        made->SetWarmStarting(false);
        return made;
    }

    void PlaceNewcomers() {
        for (const auto& collider : unplaced) {
            // An entry stays in the list when its collider is disabled or destroyed, so both are
            // checked here.
            if (collider && collider->IsActiveAndEnabled()) Place(*collider);
        }
        unplaced.clear();
    }

    void Place(Collider& collider) {
        const Affine transform = collider.GetNode().WorldTransform();
        const b2Vec2 center = ToBox(transform * collider.offset);
        // A circle looks the same at any angle, so turning its node does not touch the body.
        const float angle = collider.shape.kind == Shape::Kind::Circle ? 0 : Radians(transform.xAxis);
        const Collider::Build wanted{{collider.shape.kind, ScaledSize(collider.shape, transform)},
                                     !collider.isTrigger,
                                     !collider.isTrigger && !collider.isKinematic,
                                     collider.group,
                                     collider.pushes};
        // The body is made again only when its outline, kind or filter changes. A move is just a
        // new transform, and a body already in place is left alone.
        if (!collider.body || wanted != collider.built) {
            MakeBody(collider, wanted, center, angle);
        } else if (collider.body->GetPosition() != center || collider.body->GetAngle() != angle) {
            collider.body->SetTransform(center, angle);
        }
        // Mass is not part of the build, so a change of it is written to the existing body.
        if (wanted.dynamic && collider.body->GetMass() != collider.mass) {
            const b2MassData mass{collider.mass, {0, 0}, 0};
            collider.body->SetMassData(&mass);
        }
    }

    /// The angle of a direction. Most point along the x axis, whose angle is their zero (of its sign, as the arc
    /// tangent gives it) without the arc tangent's work.
    static float Radians(Vec2 direction) {
        return direction.y == 0 && direction.x > 0 ? direction.y : direction.Angle() * kDegToRad;
    }

    /// Rounded to a thousandth, so that turning a node does not count as resizing it.
    static Vec2 ScaledSize(const Shape& shape, const Affine& transform) {
        const Vec2 size = shape.size * Vec2{transform.xAxis.Length(), transform.yAxis.Length()};
        return Vec2{std::round(size.x * 1000), std::round(size.y * 1000)} / 1000;
    }

    void MakeBody(Collider& collider, const Collider::Build& build, b2Vec2 center, float angle) {
        RemoveBody(collider);
        b2BodyDef body;
        body.type = build.dynamic ? b2_dynamicBody : b2_staticBody;
        body.position = center;
        body.angle = angle;
        body.fixedRotation = true;
        const Outline outline(build.shape);
        b2FixtureDef fixture;
        fixture.shape = &outline.Get();
        fixture.filter.categoryBits = build.group;
        // Box2D lets two fixtures collide only if each one's mask has a bit of the other's
        // category. A zero mask therefore keeps a trigger out of all pushing, while queries, which
        // ignore the filter, still find it.
        fixture.filter.maskBits = build.solid ? build.pushes : 0;
        fixture.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        collider.body = world->CreateBody(&body);
        // Box2D copies the shape here, so the local outline may go out of scope.
        collider.body->CreateFixture(&fixture);
        collider.built = build;
        used = true;
    }

    void RemoveBody(Collider& collider) {
        if (collider.body) world->DestroyBody(std::exchange(collider.body, nullptr));
    }

    static void FollowBody(Collider& collider) {
        if (!collider.body->GetContactList()) return;
        // The push is added to the node's position, which keeps the offset. With the node at (3,
        // 0) and offset (0, 1), a body that ends at (3.2, 1) moves the node to (3.2, 0).
        const Vec2 push = FromBox(collider.body->GetPosition()) - collider.WorldCenter();
        if (push != Vec2{}) collider.GetNode().SetPosition(collider.GetNode().Position() + push);
    }

    // Compares who is inside now with who was inside at the last step, leaving out colliders on
    // the trigger's own node. A collider enabled again in between has another number, so it yields
    // a leave and then an enter.
    void FindCrossings(Collider& trigger, std::vector<Crossing>& crossings) {
        std::vector<Collider::Visit> visits;
        const b2Shape& shape = *trigger.body->GetFixtureList()->GetShape();
        for (const auto& other : Overlap(shape, trigger.body->GetTransform(), trigger.triggerLayers)) {
            if (&other->GetNode() != &trigger.GetNode()) visits.push_back({other, other->enabling});
        }
        for (const auto& visit : trigger.visits) {
            if (!Contains(visits, visit)) crossings.push_back({trigger, visit.other, false});
        }
        for (const auto& visit : visits) {
            if (!Contains(trigger.visits, visit)) crossings.push_back({trigger, visit.other, true});
        }
        trigger.visits = std::move(visits);
    }

    void RaiseTriggers() {
        // All crossings are gathered before any is raised. What a handler disables goes into the
        // emptied `abandoned` and waits for the next step.
        auto crossings = std::exchange(abandoned, {});
        for (Collider* collider : enabled) {
            if (collider->isTrigger) FindCrossings(*collider, crossings);
        }
        for (const auto& [trigger, other, entered] : crossings) {
            if (!trigger || !other) continue;
            Raise(*trigger, *other, entered);
            // A trigger that notices the first one reports the crossing itself.
            if (!other->isTrigger || !IsOn(*trigger, other->triggerLayers)) Raise(*other, *trigger, entered);
        }
    }

    static void Raise(Collider& on, Collider& other, bool entered) {
        // An earlier handler may have disabled either side. An enter then goes unsaid, but a leave
        // is still told to the one that remains.
        if (!on.IsActiveAndEnabled() || (entered && !other.IsActiveAndEnabled())) return;
        (entered ? on.OnTriggerEnter : on.OnTriggerExit)(other);
    }

    std::unique_ptr<b2World> world = NewWorld();
    // Raw pointers hold here because a collider takes itself out when it is disabled or destroyed.
    std::vector<Collider*> enabled;
    std::vector<Ref<Collider>> unplaced;
    std::vector<Crossing> abandoned;
    uint64_t serials = 0;
    // Set once the world has held a body. Step replaces such a world when no collider is enabled,
    // and by then Disable has removed the bodies, so no collider points into the old one.
    bool used = false;
};

Collider::Collider(Shape shape, Vec2 offset)
    : shape(shape), offset(offset), serial(PhysicsWorld::Instance().NextSerial()) {}

Collider::~Collider() {
    if (IsActiveAndEnabled()) PhysicsWorld::Instance().Disable(*this);
}

void Collider::OnEnable() { PhysicsWorld::Instance().Enable(*this); }
void Collider::OnDisable() { PhysicsWorld::Instance().Disable(*this); }

namespace physics {

Colliders OverlapCircle(Vec2 center, float radius, uint32_t layers) {
    // The temporary Outline lives until the whole call ends, so the reference from Get stays valid
    // throughout Overlap.
    return PhysicsWorld::Instance().Overlap(Outline(Shape::Circle(radius)).Get(), {ToBox(center), b2Rot(0)}, layers);
}

Colliders OverlapBox(Vec2 center, Vec2 size, float degrees, uint32_t layers) {
    const b2Transform at(ToBox(center), b2Rot(degrees * kDegToRad));
    return PhysicsWorld::Instance().Overlap(Outline(Shape::Box(size)).Get(), at, layers);
}

std::vector<Hit> Linecast(Vec2 from, Vec2 to, uint32_t layers) {
    return PhysicsWorld::Instance().Linecast(from, to, layers);
}

void Step() { PhysicsWorld::Instance().Step(); }

}  // namespace physics
}  // namespace bf
