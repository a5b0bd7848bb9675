#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/text/Fonts.h"

namespace bf {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// All that decides where a text's glyphs go.
struct TextFormat {
    float size = 40;    // the em, in the units of the box
    float minSize = 0;  // above 0, the text shrinks as far as this to fit its box
    bool wrap = true;
    bool ellipsis = false;  // a line too wide even at minSize ends in "…" at the box's edge, where it would run past it
    bool rich = true;       // reads <b>, <i>, <u>, <color=red>, <color=#rrggbb[aa]>, <size=120%>, <link=id> and <br>
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    float lineSpacing = 1;
    std::optional<FontRegion> region = {};

    bool operator==(const TextFormat&) const = default;
};

/// How a laid-out text is painted. Lengths are fractions of the font size, so they shrink with it.
struct TextLook {
    static constexpr float kOutline = 0.11f;  // the game's usual outline
    static constexpr float kShadow = 0.065f;  // and its usual drop

    Color color{1, 1, 1, 1};  // its alpha fades outline and shadow too
    float outline = 0;
    float shadow = 0;  // how far a copy in the outline's colour drops below the text
    Color outlineColor{0.169f, 0.114f, 0.227f, 1};
    float grey = 0;
    int visibleCharacters = -1;  // in UTF-16 units, markup not counted; negative shows all
};

/// A UTF-8 text broken into lines and placed in a box. Making one needs no graphics context; keep it until the text,
/// format or box changes. Markup that it does not know is shown as written.
class TextLayout {
public:
    /// A side of a box that never limits the text.
    static constexpr float kUnbounded = 1e6f;

    TextLayout() = default;
    TextLayout(std::string_view text, const TextFormat& format, const Rect& box);

    /// The size that the text takes at its full font size, wrapped at `width` if the format wraps.
    static Vec2 Measure(std::string_view text, const TextFormat& format, float width = kUnbounded);
    /// The text without its markup.
    static std::string PlainText(std::string_view text);

    /// The rectangle that the lines take, in the space of the box.
    const Rect& Bounds() const { return bounds; }
    /// After shrinking.
    float FontSize() const { return fontSize; }
    int LineCount() const { return lineCount; }
    /// In UTF-16 units, markup not counted.
    int CharacterCount() const { return characterCount; }
    /// True when the text does not fit its box, even shrunk, or was cut to an ellipsis.
    bool Overflows() const { return overflows; }
    /// The id of the link under a point in the space of the box.
    std::optional<std::string> LinkAt(Vec2 point) const;
    /// The middle of a caret standing after the last character.
    Vec2 EndCaret() const { return endCaret; }
    /// The middle of a caret standing before a character, counted in UTF-16 units; `EndCaret` past the last one.
    Vec2 CaretBefore(int character) const;
    /// Where, in UTF-16 units, a caret would stand nearest to a point in the space of the box: the line first, then
    /// the gap between two characters.
    int CaretNearest(Vec2 point) const;

    /// A glyph as it is drawn: `index` 0 is its face's sign for a missing character.
    struct DrawnGlyph {
        int face = 0;
        unsigned index = 0;
        Vec2 origin;        // on the baseline, in the space of the box
        int character = 0;  // the first that it shows, in UTF-16 units
    };
    /// Every glyph that is drawn, blanks left out: each line's from left to right, then the next line's.
    std::vector<DrawnGlyph> Glyphs() const;

    void Draw(Painter& painter, const Affine& transform, const TextLook& look = {}) const;

private:
    friend class Typesetter;

    struct PlacedGlyph {
        int face = 0;
        unsigned index = 0;
        Vec2 origin;  // on the baseline
        float advance = 0;
        float size = 0;
        std::optional<Color> color;
        bool blank = false, bold = false, italic = false, underlined = false;
        int link = -1;
        int character = 0;
        int characters = 1;        // in UTF-16 units
        bool rightToLeft = false;  // drawn so, where its letter begins at its right
        bool follows = false;      // another glyph of the letter before it, such as a mark on it
    };

    enum class Layer { Shadow, Outline, Fill };
    void DrawLayer(Painter& painter, const Affine& transform, const TextLook& look, Layer layer) const;

    std::vector<PlacedGlyph> glyphs;
    std::vector<std::string> links;
    Rect bounds;
    Vec2 endCaret;
    float fontSize = 0;
    int lineCount = 0;
    int characterCount = 0;
    bool overflows = false;
};

}  // namespace bf
