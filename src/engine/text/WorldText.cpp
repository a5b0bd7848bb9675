#include "engine/text/WorldText.h"

#include "engine/scene/Node.h"

namespace bf {

void WorldText::Draw(Painter& painter) {
    TextFormat wanted = format;
    wanted.wrap = false;
    wanted.minSize = 0;
    wanted.region = format.region.value_or(Fonts::Region);
    if (text != laidOutText || wanted != laidOutFormat || laidOutFonts != Fonts::Generation()) {
        layout = TextLayout(text, wanted, {});
        laidOutText = text;
        laidOutFormat = wanted;
        laidOutFonts = Fonts::Generation();
    }
    layout.Draw(painter, GetNode().WorldTransform() * Affine::From({}, 0, Vec2{1, 1} / kArtUnitsPerWorldUnit), look);
}

}  // namespace bf
