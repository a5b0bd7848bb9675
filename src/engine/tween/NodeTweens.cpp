/*
 * Builds the tweens that drive a node's position, scale, size and rotation, handing each over to
 * `To` or `Custom`, which do the timing. The node is passed as owner and is also captured by the
 * functions that read and write it. Start values are read when a tween begins, not when it is
 * made, so a delayed tween sets out from wherever the node is by then.
 */
#include "engine/time/Random.h"
#include "engine/tween/Tween.h"

namespace bf::tween {
namespace {

struct Property {
    Vec2 (Node::*get)() const;
    void (Node::*set)(Vec2);
};

constexpr Property kWorld{&Node::Position, &Node::SetPosition};
constexpr Property kLocal{&Node::LocalPosition, &Node::SetLocalPosition};
constexpr Property kAnchored{&Node::AnchoredPosition, &Node::SetAnchoredPosition};
constexpr Property kScale{&Node::Scale, &Node::SetScale};
constexpr Property kSizeDelta{&Node::SizeDelta, &Node::SetSizeDelta};

Tween Both(Ref<Node> node, Property property, Vec2 end, float seconds) {
    return To(
        node, [=] { return (*node.*property.get)(); }, [=](Vec2 value) { (*node.*property.set)(value); }, end, seconds);
}

// Reads both axes afresh for each write and changes only its own, so an X and a Y tween can run on
// one node together.
Tween OneAxis(Ref<Node> node, Property property, float Vec2::*axis, float end, float seconds) {
    auto set = [=](float value) {
        Vec2 both = (*node.*property.get)();
        both.*axis = value;
        (*node.*property.set)(both);
    };
    return To(
        node, [=] { return (*node.*property.get)().*axis; }, set, end, seconds);
}

/// The offsets that a shake passes through, from rest to rest.
std::vector<Vec2> Swings(float seconds, const Shake& shake) {
    auto& random = Random::Cosmetic();
    // At least 2, so that one offset lies between the two rests. Vibrato 10 over 0.5 seconds gives
    // 5 stretches and 6 offsets, of which the first and last stay at rest.
    const int count = std::max(2, static_cast<int>(static_cast<float>(shake.vibrato) * seconds));
    std::vector<Vec2> swings(count + 1);
    float angle = random.Range(0.f, 360.f);
    for (int i = 1; i < count; ++i) {
        // With a count of 5 the swings keep 1, 0.8, 0.6 and 0.4 of the strength.
        const float fade = shake.fadeOut ? 1 - static_cast<float>(i - 1) / static_cast<float>(count) : 1;
        swings[i] = Vec2::FromAngle(angle) * (shake.strength * fade);
        angle += 180 + random.Range(-shake.randomness, shake.randomness);
    }
    return swings;
}

Tween Shaken(Ref<Node> node, Property property, float seconds, Shake shake) {
    auto begin = [=]() -> std::function<void(float)> {
        // Rest and swings are fixed as the shake starts and each write is rest plus offset, so
        // nothing adds up and the property ends back at rest. Loops repeat the same swings.
        return [=, rest = (*node.*property.get)(), swings = Swings(seconds, shake)](float t) {
            const float along = Clamp01(t) * static_cast<float>(swings.size() - 1);
            // At the end `along` is the last index; the cap keeps `from + 1` in the list and the
            // blend lands on the last offset.
            const size_t from = std::min(static_cast<size_t>(along), swings.size() - 2);
            (*node.*property.set)(rest + Lerp(swings[from], swings[from + 1], along - static_cast<float>(from)));
        };
    };
    // The default out-quad would crowd the swings into the beginning.
    return Custom(node, seconds, begin).SetEase(Ease::Linear);
}

}  // namespace

Tween Value(Owner owner, float from, float to, float seconds, std::function<void(float)> set) {
    return To(
        owner, [from] { return from; }, std::move(set), to, seconds);
}

Tween Move(Ref<Node> node, Vec2 world, float seconds) { return Both(node, kWorld, world, seconds); }
Tween MoveX(Ref<Node> node, float x, float seconds) { return OneAxis(node, kWorld, &Vec2::x, x, seconds); }
Tween MoveY(Ref<Node> node, float y, float seconds) { return OneAxis(node, kWorld, &Vec2::y, y, seconds); }
Tween LocalMove(Ref<Node> node, Vec2 local, float seconds) { return Both(node, kLocal, local, seconds); }
Tween LocalMoveX(Ref<Node> node, float x, float seconds) { return OneAxis(node, kLocal, &Vec2::x, x, seconds); }
Tween LocalMoveY(Ref<Node> node, float y, float seconds) { return OneAxis(node, kLocal, &Vec2::y, y, seconds); }
Tween AnchorMove(Ref<Node> node, Vec2 anchored, float seconds) { return Both(node, kAnchored, anchored, seconds); }
Tween AnchorMoveX(Ref<Node> node, float x, float seconds) { return OneAxis(node, kAnchored, &Vec2::x, x, seconds); }
Tween AnchorMoveY(Ref<Node> node, float y, float seconds) { return OneAxis(node, kAnchored, &Vec2::y, y, seconds); }
Tween Scale(Ref<Node> node, Vec2 scale, float seconds) { return Both(node, kScale, scale, seconds); }
Tween Scale(Ref<Node> node, float scale, float seconds) { return Both(node, kScale, {scale, scale}, seconds); }
Tween ScaleX(Ref<Node> node, float x, float seconds) { return OneAxis(node, kScale, &Vec2::x, x, seconds); }
Tween ScaleY(Ref<Node> node, float y, float seconds) { return OneAxis(node, kScale, &Vec2::y, y, seconds); }
Tween SizeDelta(Ref<Node> node, Vec2 size, float seconds) { return Both(node, kSizeDelta, size, seconds); }
Tween ShakeAnchor(Ref<Node> node, float seconds, Shake shake) { return Shaken(node, kAnchored, seconds, shake); }
Tween ShakeScale(Ref<Node> node, float seconds, Shake shake) { return Shaken(node, kScale, seconds, shake); }

// Blends plain degrees: from 350 to 10 it turns back through 340.
Tween Rotate(Ref<Node> node, float degrees, float seconds) {
    return To(
        node, [=] { return node->Rotation(); }, [=](float value) { node->SetRotation(value); }, degrees, seconds);
}

Tween RotateY(Ref<Node> node, float degrees, float seconds) {
    return To(
        node, [=] { return node->RotationY(); }, [=](float value) { node->SetRotationY(value); }, degrees, seconds);
}

}  // namespace bf::tween
