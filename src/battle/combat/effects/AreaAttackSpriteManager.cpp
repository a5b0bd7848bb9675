/*
 * Flashes the area of an attack as a coloured circle or box that fades out. While the game's
 * display switch is on, Show takes a sprite from the pool for its shape, colours it, gives it the
 * way back to that pool and starts the fade; the calling method then places it. The end of the
 * fade releases the sprite.
 */
#include "battle/combat/effects/AreaAttackSpriteManager.h"

#include "battle/combat/effects/Effect.h"
#include "battle/flow/GameManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace bf {
namespace {

constexpr Color kEnemyArea{1, 0, 0, 1};
constexpr Color kPlayerArea{0, 0, 0, 1};
constexpr float kOpacity = 0.5f;
constexpr float kFadeSeconds = 1;

scene::Template<AttackAreaSprite> AreaTemplate(const char* shape) {
    return [shape](Node& parent) -> Ref<AttackAreaSprite> {
        Node& node = parent.AddChild("AttackArea");
        auto& area = node.Add<AttackAreaSprite>();
        area.spriteRenderer = node.Add<SpriteRenderer>();
        area.spriteRenderer->sprite = shape;
        area.spriteRenderer->sortingOrder = kBurstFxOrder;
        return area;
    };
}

}  // namespace

void AttackAreaSprite::SetArea(Vec2 position, float angle, Vec2 boxSize) {
    GetNode().SetPosition(position);
    GetNode().SetRotation(angle);
    // A radius of 1.5 arrives here as a box of {3, 3}.
    GetNode().SetScale(boxSize);
}

void AttackAreaSprite::SetColor(Color color) { spriteRenderer->color = color; }

void AttackAreaSprite::Draw() {
    // Replaces the alpha of 1 that SetColor brings, so the colour must be set before Draw.
    spriteRenderer->color.a = kOpacity;
    tween::Value(this, kOpacity, 0, kFadeSeconds, [this](float alpha) {
        spriteRenderer->color.a = alpha;
    }).OnComplete([this] { Release(); });
}

void AttackAreaSprite::Release() {
    // Stops a fade that is still running, which would otherwise go on changing a sprite already
    // back in its pool.
    tween::Kill(this);
    if (OnRelease) OnRelease();
}

void AreaAttackSpriteManager::OnAttach() {
    circleSpritePool = {AreaTemplate("shapes/circle"), GetNode()};
    squareSpritePool = {AreaTemplate("shapes/square"), GetNode()};
}

void AreaAttackSpriteManager::DrawAttackArea_Circle(bool isEnemy, Vec2 position, float radius) {
    if (const auto area = Show(circleSpritePool, isEnemy)) area->SetArea(position, radius);
}

void AreaAttackSpriteManager::DrawAttackArea_Square(bool isEnemy, Vec2 position, float rotation, Vec2 boxSize) {
    if (const auto area = Show(squareSpritePool, isEnemy)) area->SetArea(position, rotation, boxSize);
}

Ref<AttackAreaSprite> AreaAttackSpriteManager::Show(QuenPool<AttackAreaSprite>& pool, bool isEnemy) {
    const auto game = GameManager::Instance();
    if (!game || !game->DisplayAreaAttack) return {};
    const auto area = pool.Get();
    area->SetColor(isEnemy ? kEnemyArea : kPlayerArea);
    // Set anew for each showing. It refers to the manager's own pool, which must outlive the fade.
    area->SetOnRelease([&pool, area] { pool.Release(area); });
    area->Draw();
    return area;
}

}  // namespace bf
