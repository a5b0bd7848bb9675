/*
 * Answers whether characters can be drawn by looking up their glyphs, where index 0 means missing.
 */
#include "engine/text/Fonts.h"

#include <algorithm>

#include "engine/text/FontFaces.h"
#include "engine/text/Markup.h"

namespace bf {

bool Fonts::HasGlyph(char32_t character) { return font_faces::Find(character, Region).index != 0; }

bool Fonts::Covers(std::string_view text) {
    // Not rich, so the characters of a tag must have glyphs too.
    return std::ranges::all_of(Markup(text, false).letters,
                               [](const Letter& letter) { return IsInvisible(letter.code) || HasGlyph(letter.code); });
}

int Fonts::Generation() { return font_faces::Generation(); }

}  // namespace bf
