#pragma once

#include "core/Singleton.h"

namespace bf {

/// Shows for a moment the area that an attack has just tested, while the developers' display switch is on.
class AreaAttackSpriteManager : public MySingleton<AreaAttackSpriteManager> {
public:
    void DrawAttackArea_Circle(bool isEnemy, Vec2 position, float radius);
    /// `rotation` is in degrees.
    void DrawAttackArea_Square(bool isEnemy, Vec2 position, float rotation, Vec2 boxSize);
};

}  // namespace bf
