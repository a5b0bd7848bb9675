#pragma once

#include "core/QuenPool.h"
#include "core/Singleton.h"
#include "support/math/Color.h"

namespace bf {

class SpriteRenderer;

/// One area on display: a shape one world unit across, scaled to the area, that fades and then releases itself.
class AttackAreaSprite : public Component {
public:
    void SetArea(Vec2 position, float radius) { SetArea(position, 0, {2 * radius, 2 * radius}); }
    void SetArea(Vec2 position, float angle, Vec2 boxSize);
    void SetColor(Color color);
    void SetOnRelease(Action onRelease) { OnRelease = std::move(onRelease); }
    void Draw();
    void Release();

    Ref<SpriteRenderer> spriteRenderer;
    Action OnRelease;
};

/// Shows for a moment the area that an attack has just tested, while the developers' display switch is on.
class AreaAttackSpriteManager : public MySingleton<AreaAttackSpriteManager> {
public:
    void DrawAttackArea_Circle(bool isEnemy, Vec2 position, float radius);
    /// `rotation` is in degrees.
    void DrawAttackArea_Square(bool isEnemy, Vec2 position, float rotation, Vec2 boxSize);

protected:
    void OnAttach() override;

private:
    /// Empty while the display is off.
    Ref<AttackAreaSprite> Show(QuenPool<AttackAreaSprite>& pool, bool isEnemy);

    QuenPool<AttackAreaSprite> circleSpritePool;
    QuenPool<AttackAreaSprite> squareSpritePool;
};

}  // namespace bf
