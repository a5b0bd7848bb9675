#pragma once

#include <span>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/text/Fonts.h"
#include "support/math/Geometry.h"

/// The FreeType side of the text: which face has a character, how wide it is and what it looks like.
namespace bf::font_faces {

struct Glyph {
    int face = 0;
    unsigned index = 0;  // 0 is the face's sign for a missing character
    float advance = 0;   // in ems
};

struct GlyphImage {
    Bitmap bitmap{1, 1};  // white
    Rect place;           // around the glyph's origin, in ems
};

/// The first face that has the character: the subsets cut to the game's texts, then the whole fonts. While a face that
/// is to be looked in is on its way, the character is missing (index 0) until a face has come.
Glyph Find(char32_t character, FontRegion region);

/// A glyph of a run that a face's rules of shaping set: which letter of the run it stands for, how far it moves the pen
/// and where it stands from the pen, in ems.
struct ShapedGlyph {
    unsigned index = 0;
    unsigned cluster = 0;
    float advance = 0;
    Vec2 offset;
};

/// The one character that a letter and a mark on it are written as (e and U+0301 as é), or 0 where there is none.
char32_t Composed(char32_t letter, char32_t mark);

/// Whether a face's letters are set by its rules of shaping, where they join, and their marks stand on them.
bool Shapes(int face);

/// The glyphs of letters that `Find` gave the face, in the order in which they are drawn from left to right; nothing
/// while the face's file is on its way.
std::vector<ShapedGlyph> Shape(int face, std::span<const char32_t> codes);

/// Grows when a font file that was on its way has come: a text laid out before may lack characters that can be drawn
/// now.
int Generation();

/// Draws a glyph `pixelSize` to the em, thickened all round by `spread` pixels.
GlyphImage Render(int face, unsigned index, int pixelSize, float spread);

}  // namespace bf::font_faces
