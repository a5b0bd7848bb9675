/*
 * Makes a loot sprite hop to the left, turn once and fade. Build creates the sprite, and DropCoin
 * can be called on it again and again, since it first resets all that a hop changes.
 */
#include "battle/combat/effects/DefenceCoinDrop.h"

#include "battle/combat/effects/OrderInLayerController.h"
#include "engine/time/Random.h"
#include "engine/tween/Tween.h"

namespace bf {
namespace {

constexpr float kHopSeconds = 1;
constexpr float kScale = 0.8f;
constexpr float kOpacity = 0.9f;

}  // namespace

DefenceCoinDrop& DefenceCoinDrop::Build(Node& parent, Sprite sprite) {
    Node& node = parent.AddChild("CoinDrop");
    auto& self = node.Add<DefenceCoinDrop>();
    self.coinImage = node.Add<SpriteRenderer>();
    self.coinImage->sprite = sprite;
    node.Add<OrderInLayerController>(Enums::LayerType::Gauge, -1);
    return self;
}

void DefenceCoinDrop::DropCoin(Vec2 startPos) {
    Node& node = GetNode();
    tween::Kill(node);
    node.SetPosition(startPos);
    node.SetRotation(0);
    node.SetScale(kScale);
    coinImage->color = {1, 1, 1, kOpacity};

    const Vec2 hop{Random::Cosmetic().Range(-1.f, -0.7f), Random::Cosmetic().Range(0.5f, 0.7f)};
    tween::Rotate(node, 360, kHopSeconds);
    tween::MoveX(node, startPos.x + hop.x, kHopSeconds);
    // Half the time goes up and half back down, so the landing meets the end of the drift: from y
    // 1 with a hop of 0.6, it peaks at 1.6 after 0.5 s and is back at 1 after 1 s.
    tween::MoveY(node, startPos.y + hop.y, kHopSeconds / 2).SetEase(Ease::OutQuart).SetLoops(2, LoopType::Yoyo);
    tween::Value(node, kOpacity, 0, kHopSeconds, [this](float alpha) {
        coinImage->color.a = alpha;
    }).SetEase(Ease::InExpo);
}

}  // namespace bf
