#pragma once

#include "engine/scene/Node.h"

namespace bf {

class Button;
class Image;

/// One kind of enemy in a stage's information; a tap shows what is special about it.
class ItemEnemyInfo : public Component {
public:
    static ItemEnemyInfo& Build(Node& parent);

    /// A champion or boss shows as the common enemy of its type; a type that has none shows an empty frame.
    void SetEnemy(int unitId);

protected:
    void OnCreate() override;

private:
    Ref<Image> enemyImage;
    Ref<Button> frameButton;

    int unitId = 0;
};

}  // namespace bf
