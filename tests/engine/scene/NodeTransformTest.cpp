#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/Frames.h"
#include "engine/scene/WorldPlacement.h"

namespace bf {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// What a node's place in the world means: each layer's own transform applied in turn, from the node up.
Vec2 PositionLayerByLayer(const Node& node) {
    Vec2 position = node.LocalPosition();
    for (const Node* above = node.Parent(); above; above = above->Parent())
        position = above->LocalTransform() * position;
    return position;
}

Affine WorldLayerByLayer(const Node& node) {
    return node.Parent() ? WorldLayerByLayer(*node.Parent()) * node.LocalTransform() : node.LocalTransform();
}

/// As the walk that gathers a frame's drawing hands it down from the root.
Affine WorldHandedDown(const Node& node) {
    std::vector<const Node*> line;
    for (const Node* above = &node; above; above = above->Parent()) line.push_back(above);
    WorldPlacement placement = WorldPlacement::OfRoot(*line.back());
    for (auto below = line.rbegin() + 1; below != line.rend(); ++below) placement = placement.Below(**below);
    return placement.transform;
}

/// To the bit, the sign of a zero too; any NaN matches any other.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) || (a != a && b != b); }

struct Layer {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    float rotationY = 0;
};

struct Case {
    const char* what;
    std::vector<Layer> layers;
    Vec2 local;
};

// The battle's results rest on these to the bit: the simulation reads units' places through their layers every frame.
// The drawing's transforms, handed down the tree, are the same numbers.
TEST(NodeTransform, PositionAndWorldTransformAreTheLayersAppliedInTurn) {
    const Layer still;
    const Case cases[] = {
        {"a negative zero under layers at the origin", {still, still}, {-0.f, -0.f}},
        {"a point under layers at the origin", {still, still}, {1e-30f, -2.5f}},
        {"an infinite point", {still}, {kInfinity, 1}},
        {"a layer the least step from the origin", {{.position = {1e-45f, 0}}, still}, {-0.f, 3}},
        {"a moved layer under one at the origin", {still, {.position = {0.5f, -1}}}, {2, -0.f}},
        {"a flipped layer", {{.scale = {-1, 1}}}, {0, 1.25f}},
        {"a turned layer", {still, {.rotation = 90}}, {1, 0}},
        {"a layer turned about its upright axis", {{.rotationY = 180}}, {-0.f, 2}},
    };
    for (const auto& [what, layers, local] : cases) {
        SCOPED_TRACE(what);
        Node* parent = &scene::Root();
        for (const Layer& layer : layers) {
            parent = &parent->AddChild();
            parent->SetLocalPosition(layer.position);
            parent->SetRotation(layer.rotation);
            parent->SetScale(layer.scale);
            parent->SetRotationY(layer.rotationY);
        }
        Node& node = parent->AddChild();
        node.SetLocalPosition(local);
        node.SetScale({2, 0.5f});

        const Vec2 position = node.Position(), expected = PositionLayerByLayer(node);
        EXPECT_TRUE(Same(position.x, expected.x) && Same(position.y, expected.y))
            << position.x << ", " << position.y << " for " << expected.x << ", " << expected.y;
        const Affine byHand = WorldLayerByLayer(node);
        for (const Affine& world : {node.WorldTransform(), WorldHandedDown(node)}) {
            for (const auto& [got, wanted] :
                 {std::pair{world.xAxis, byHand.xAxis}, {world.yAxis, byHand.yAxis}, {world.origin, byHand.origin}}) {
                EXPECT_TRUE(Same(got.x, wanted.x) && Same(got.y, wanted.y))
                    << got.x << ", " << got.y << " for " << wanted.x << ", " << wanted.y;
            }
        }
        scene::Root().DestroyChildren();
        RunFrames();
    }
}

}  // namespace
}  // namespace bf
