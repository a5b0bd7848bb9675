/*
 * Lays the text out on first use and keeps that layout, in art units, until something it depends
 * on changes; bounds and drawing share it and scale it to world units.
 */
#include "engine/text/WorldText.h"

namespace bf {

Rect WorldText::Bounds() {
    const Rect& art = LaidOut().Bounds();
    return {art.min / kArtUnitsPerWorldUnit, art.max / kArtUnitsPerWorldUnit};
}

void WorldText::Draw(Painter& painter, const Affine& world) {
    LaidOut().Draw(painter, world * Affine::From({}, 0, Vec2{1, 1} / kArtUnitsPerWorldUnit), look);
}

const TextLayout& WorldText::LaidOut() {
    TextFormat wanted = format;
    wanted.wrap = false;
    wanted.minSize = 0;
    // Filled in before the comparison, so that a changed default region also brings a new layout.
    wanted.region = format.region.value_or(Fonts::Region);
    if (text != laidOutText || wanted != laidOutFormat || laidOutFonts != Fonts::Generation()) {
        layout = TextLayout(text, wanted, {});
        laidOutText = text;
        laidOutFormat = wanted;
        laidOutFonts = Fonts::Generation();
    }
    return layout;
}

}  // namespace bf
