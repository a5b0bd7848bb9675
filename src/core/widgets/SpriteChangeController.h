#pragma once

#include "engine/ui/Image.h"

namespace bf {

/// Shows one of a list of sprites in the image on its node.
class SpriteChangeController : public Component {
public:
    explicit SpriteChangeController(std::vector<Sprite> sprites) : _sprite(std::move(sprites)) {}

    /// An index outside the list shows the first sprite.
    void SetSprite(int index, bool isSetNativeSize = false) {
        _spriteIndex = index;
        GetImage()->sprite = _sprite.at(static_cast<size_t>(index) < _sprite.size() ? index : 0);
        if (isSetNativeSize) GetImage()->SetNativeSize();
    }
    int SpriteIndex() const { return _spriteIndex; }
    Ref<Image> GetImage() const { return GetNode().Get<Image>(); }

private:
    std::vector<Sprite> _sprite;
    int _spriteIndex = 0;
};

}  // namespace bf
