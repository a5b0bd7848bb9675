/*
 * Draws the landing circle as two pictures on one node, of which SetAreaColor shows exactly one,
 * and lends that circle out of a pool. SetArea sizes the node, so both pictures scale together.
 */
#include "battle/combat/skills/SkillAreaSpriteManager.h"

#include "battle/combat/effects/Effect.h"
#include "battle/units/field/GameBoard.h"
#include "engine/render/SpriteRenderer.h"

namespace bf {
namespace {

/// The scale at which the circle's pictures are one world unit across.
constexpr float kUnitDiameterScale = 0.425f;
// From the centre of the field
constexpr Vec2 kMouseMinOffset{-3.5f, -2.15f};
// With the lift of 1 that SkillDrag adds to the finger, skills land between 1.15 below the field's
// centre and 1.13 above it.
constexpr Vec2 kMouseMaxOffset{3.5f, 0.13f};

Node& AddLook(Node& parent, const char* sprite) {
    Node& node = parent.AddChild(sprite);
    node.SetActive(false);
    auto& renderer = node.Add<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = kBurstFxOrder;
    return node;
}

}  // namespace

SkillAreaSprite& SkillAreaSprite::Build(Node& parent) {
    Node& node = parent.AddChild("Circle");
    auto& self = node.Add<SkillAreaSprite>();
    self.greenAreaObject = AddLook(node, "effects/area_green");
    self.redAreaObject = AddLook(node, "effects/area_red");
    return self;
}

// A radius of 2 is a diameter of 4 and gives a scale of 1.7.
void SkillAreaSprite::SetArea(float radius) { GetNode().SetScale(2 * radius * kUnitDiameterScale); }

void SkillAreaSprite::SetAreaColor(bool isEnabled) {
    greenAreaObject->SetActive(isEnabled);
    redAreaObject->SetActive(!isEnabled);
}

Rect SkillAreaSpriteManager::AllowedArea() {
    const Vec2 center = GameBoard::Instance()->FieldCenter();
    return {center + kMouseMinOffset, center + kMouseMaxOffset};
}

Ref<SkillAreaSprite> SkillAreaSpriteManager::GetSkillAreaSprite_Circle(float radius) {
    // Goes first, since there is room for one circle in `shown`: overwriting it would keep the old
    // one from going back to the pool.
    ReleaseAreaSprite();
    shown = circleSpritePool.Get();
    shown->SetArea(radius);
    return shown;
}

}  // namespace bf
