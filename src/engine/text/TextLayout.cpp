#include "engine/text/TextLayout.h"

#include "engine/render/Atlas.h"
#include "engine/text/Bidi.h"
#include "engine/text/FontFaces.h"
#include "engine/text/LineBreaks.h"
#include "engine/text/Markup.h"

namespace bf {
namespace {

// In ems.
constexpr float kLineHeight = 1.2f;
constexpr float kBaselineBelowMiddle = 0.35f;  // centres capitals and digits in their line
constexpr float kBoldSpread = 0.018f;
constexpr float kItalicSlant = 0.2f;
constexpr float kUnderlineTop = -0.1f, kUnderlineBottom = -0.17f;

constexpr float kFitTolerance = 0.5f;  // box units
constexpr float kShrinkStep = 0.96f;
constexpr char32_t kEllipsis = U'…';

bool IsSpace(char32_t code) { return code == ' ' || code == 0xa0 || code == 0x202f || code == 0x3000; }
bool IsHangul(char32_t code) { return code >= 0xac00 && code <= 0xd7a3; }
bool IsDigit(char32_t code) { return code >= '0' && code <= '9'; }
bool IsLatinLetter(char32_t code) { return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'); }
bool IsCurrencySign(char32_t code) {
    constexpr std::u32string_view kSigns = U"$¢£¤¥֏؋৲৳௹฿៛﷼﹩＄￠￡￥￦";
    return (code >= 0x20a0 && code <= 0x20cf) || kSigns.find(code) != std::u32string_view::npos;
}
/// Where a word too wide for its line parts sooner than between two of its letters: after a space that writing holds
/// to what follows (a price's "Rp\u00a01.099.000"), and between a currency's sign and its amount ("US$|12,345.99").
/// Such a space between two digits groups the digits of one number ("1\u202f699\u202f000,00\u00a0IDR"), which stays
/// whole.
bool MayPartWhereTooWide(char32_t before, char32_t code, char32_t next) {
    if (code == 0xa0 || code == 0x202f) return !IsDigit(before) || !IsDigit(next);
    return (IsCurrencySign(code) && IsDigit(next)) || (IsDigit(code) && IsCurrencySign(next));
}
/// After the mark that groups the digits of one number ("200\u202f|000\u202f|000,00", "400.|000.|000,00"): where a
/// number parts only when even at its least size it is too wide for its line.
bool GroupsDigits(char32_t before, char32_t code, char32_t next) {
    constexpr std::u32string_view kGroupMarks = U"\u00a0\u202f.,'";
    return IsDigit(before) && IsDigit(next) && kGroupMarks.find(code) != std::u32string_view::npos;
}
bool IsKoreanWordPart(char32_t code) { return IsHangul(code) || (code > ' ' && code < 0x7f); }
/// The small kana, the prolonged sound mark and their half-width forms, which never start a line in Japanese.
bool IsJapaneseNonStarter(char32_t code) {
    constexpr std::u32string_view kSmallKana = U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶー";
    return kSmallKana.find(code) != std::u32string_view::npos || (code >= 0x31f0 && code <= 0x31ff) ||
           (code >= 0xff67 && code <= 0xff70);
}

/// Glyphs are drawn at a few sizes only, so that a text that grows and shrinks does not flood the atlas.
int RasterSize(float pixelsPerEm) {
    constexpr int kSizes[] = {12, 17, 24, 32, 44, 60, 84, 120, 170};
    const auto fitting = std::ranges::find_if(kSizes, [&](int size) { return size >= pixelsPerEm * 1.1f; });
    return fitting == std::end(kSizes) ? *std::rbegin(kSizes) : *fitting;
}

AtlasRegion GlyphRegion(Atlas& atlas, int face, unsigned index, int pixelSize, float spreadInEms) {
    const auto quarterPixels = static_cast<uint16_t>(spreadInEms * pixelSize * 4 + 0.5f);
    const uint64_t key =
        Atlas::kCustomKey | uint64_t(face) << 56 | uint64_t(pixelSize) << 48 | uint64_t{quarterPixels} << 32 | index;
    if (const AtlasRegion* known = atlas.Find(key)) return *known;
    const auto image = font_faces::Render(face, index, pixelSize, quarterPixels / 4.f);
    return atlas.Add(key, image.bitmap, image.place);
}

}  // namespace

/// Breaks one text into lines, at as many font sizes as it takes to fit, and places its glyphs.
class Typesetter {
public:
    Typesetter(std::string_view text, const TextFormat& format)
        : format(format), markup(text, format.rich, format.size) {
        const FontRegion region = format.region.value_or(Fonts::Region);
        std::vector<char32_t> codes;
        for (const Letter& letter : markup.letters) codes.push_back(letter.code);
        directions = bidi::Resolve(codes);
        unitsBefore.push_back(0);
        for (size_t i = 0; i < codes.size(); ++i) {
            char32_t shown = IsSpace(codes[i]) && codes[i] != 0x3000 ? ' ' : codes[i];
            if (!directions.Empty() && directions.RightToLeft(i)) shown = bidi::Mirrored(shown);
            glyphs.push_back(IsInvisible(shown) ? font_faces::Glyph{} : font_faces::Find(shown, region));
            glyphs.back().advance *= markup.letters[i].scale;
            unitsBefore.push_back(unitsBefore.back() + (codes[i] > 0xffff ? 2 : 1));
        }
        ComposeMarks(codes, region);
        Shape(codes);
        if (format.ellipsis) ellipsis = font_faces::Find(kEllipsis, region);
        FindBreaks();
    }

    void BreakLines(float fontSize, float width) {
        size = fontSize;
        lines.clear();
        splitAWord = partedANumber = false;
        const float limit = format.wrap ? (width + kFitTolerance) / size : TextLayout::kUnbounded;
        for (size_t begin = 0; begin < glyphs.size(); begin = lines.back().end) AddLine(begin, LineEnd(begin, limit));
    }

    void ShrinkToFit(Vec2 box) {
        BreakLines(format.size, box.x);
        while (format.minSize > 0 && size > format.minSize && !Fits(box)) {
            BreakLines(std::max(format.minSize, size * kShrinkStep), box.x);
        }
        if (format.ellipsis && !format.wrap) CutToWidth(box.x);
    }

    Vec2 Extent() const {
        Vec2 extent;
        for (const Line& line : lines) extent = {std::max(extent.x, line.width), extent.y + HeightOf(line)};
        return extent * size;
    }

    void Place(const Rect& box, TextLayout& layout) const {
        const Vec2 extent = Extent();
        const Vec2 bias{0.5f * static_cast<int>(format.align), 1 - 0.5f * static_cast<int>(format.verticalAlign)};
        const Vec2 anchor = box.min + box.Size() * bias;
        layout.bounds = {anchor - extent * bias, anchor + extent * (Vec2{1, 1} - bias)};
        layout.endCaret = anchor + Vec2{0, (0.5f - bias.y) * kLineHeight * size};
        layout.links = markup.links;
        layout.fontSize = size;
        layout.lineCount = static_cast<int>(lines.size());
        layout.overflows = isCut || !Fits(box.Size());
        float top = layout.bounds.max.y;
        for (const Line& line : lines) {
            const float height = HeightOf(line) * size;
            PlaceLine(line, {anchor.x - line.width * size * bias.x, top - height / 2}, layout);
            top -= height;
        }
    }

private:
    struct Line {
        size_t begin = 0, end = 0;
        float width = 0;  // ems, without the spaces at its end
        float scale = 0;  // of its largest letter
        bool endsInEllipsis = false;
    };

    /// A glyph of a letter that a face's rules set, with where it stands from the letter's pen, in ems of the letter.
    struct Piece {
        unsigned index = 0;
        Vec2 offset;
    };

    char32_t Code(size_t i) const { return markup.letters[i].code; }
    bool IsShaped(size_t i) const {
        return !pieces.empty() && glyphs[i].face != 0 && font_faces::Shapes(glyphs[i].face);
    }

    /// Draws a letter and the marks typed after it apart as the one accented letter that a face without rules of
    /// shaping has, where it has one: that face sets a mark beside its letter, or has none and shows it missing. Each
    /// mark so taken in is a blank of no width.
    void ComposeMarks(const std::vector<char32_t>& codes, FontRegion region) {
        absorbed.assign(codes.size(), false);
        size_t letter = 0;
        char32_t written = 0;  // the letter with the marks taken in so far
        for (size_t i = 0; i < codes.size(); ++i) {
            if (!bidi::IsMark(codes[i]) || i == 0 || font_faces::Shapes(glyphs[letter].face)) {
                letter = i;
                written = codes[i];
                continue;
            }
            const char32_t composed = font_faces::Composed(written, codes[i]);
            if (composed == 0) continue;
            const font_faces::Glyph glyph = font_faces::Find(composed, region);
            if (glyph.index == 0 || font_faces::Shapes(glyph.face)) continue;
            glyphs[letter] = glyph;
            glyphs[letter].advance *= markup.letters[letter].scale;
            glyphs[i] = {};
            absorbed[i] = true;
            written = composed;
        }
    }

    /// Sets each run of letters of a face with rules of shaping by those rules: a letter's glyphs go to the first
    /// letter of the cluster they belong to, which takes its whole width, and the others of the cluster (the marks on
    /// it, the letters of a ligature) take none.
    void Shape(const std::vector<char32_t>& codes) {
        const auto shapedFace = [&](size_t i) {
            return glyphs[i].face != 0 && font_faces::Shapes(glyphs[i].face) ? glyphs[i].face : -1;
        };
        for (size_t begin = 0; begin < glyphs.size();) {
            const int face = shapedFace(begin);
            size_t end = begin + 1;
            while (end < glyphs.size() && face >= 0 && shapedFace(end) == face) ++end;
            if (face >= 0) {
                if (pieces.empty()) pieces.resize(glyphs.size());
                for (size_t i = begin; i < end; ++i) glyphs[i].advance = 0;
                float pen = 0;
                int cluster = -1;
                for (const auto& shaped : font_faces::Shape(face, std::span(codes).subspan(begin, end - begin))) {
                    const size_t letter = begin + shaped.cluster;
                    if (static_cast<int>(shaped.cluster) != cluster)
                        cluster = static_cast<int>(shaped.cluster), pen = 0;
                    pieces[letter].push_back({shaped.index, {pen + shaped.offset.x, shaped.offset.y}});
                    pen += shaped.advance;
                    glyphs[letter].advance += shaped.advance * markup.letters[letter].scale;
                }
            }
            begin = end;
        }
    }

    bool IsBlank(size_t i) const { return IsSpace(Code(i)) || IsInvisible(Code(i)) || absorbed[i]; }
    float HeightOf(const Line& line) const { return line.scale * kLineHeight * format.lineSpacing; }

    void FindBreaks() {
        std::vector<char32_t> codes;
        for (const Letter& letter : markup.letters) codes.push_back(letter.code);
        breaks.resize(codes.size());
        line_breaks::Find(codes, breaks);
        // Unicode allows a break after any Korean syllable, but readers expect whole words.
        for (size_t i = 0; i + 1 < codes.size(); ++i) {
            const bool korean = IsHangul(codes[i]) || IsHangul(codes[i + 1]);
            if (korean && IsKoreanWordPart(codes[i]) && IsKoreanWordPart(codes[i + 1]))
                breaks[i] = line_breaks::After::NoBreak;
            // A currency's letters stay with its sign ("US$", "$US"), as Unicode's later rules of line breaking hold.
            if ((IsLatinLetter(codes[i]) && IsCurrencySign(codes[i + 1])) ||
                (IsCurrencySign(codes[i]) && IsLatinLetter(codes[i + 1])))
                breaks[i] = line_breaks::After::NoBreak;
            // Unicode's usual rules let "ー" or "ッ" open a line, which Japanese does not.
            if (IsJapaneseNonStarter(codes[i + 1]) && breaks[i] == line_breaks::After::MayBreak)
                breaks[i] = line_breaks::After::NoBreak;
        }
    }

    size_t LineEnd(size_t begin, float limit) {
        size_t lastBreak = begin, lastParting = begin, lastGroup = begin;
        float width = 0;
        for (size_t i = begin; i < glyphs.size(); ++i) {
            width += glyphs[i].advance;
            if (width > limit && i > begin && !IsBlank(i)) {
                if (lastBreak > begin) return lastBreak;
                // A number that its line cannot hold whole parts after one of its groups, as far along as it can.
                if (lastGroup > lastParting && WordWidthFrom(lastParting) > limit) {
                    partedANumber = true;
                    return lastGroup;
                }
                if (lastParting > begin) return lastParting;
                splitAWord = true;
                return i;
            }
            if (breaks[i] == line_breaks::After::MustBreak) return i + 1;
            if (breaks[i] == line_breaks::After::MayBreak) lastBreak = i + 1;
            if (i + 1 < glyphs.size()) {
                const char32_t before = i > 0 ? Code(i - 1) : 0;
                if (MayPartWhereTooWide(before, Code(i), Code(i + 1))) lastParting = i + 1;
                if (GroupsDigits(before, Code(i), Code(i + 1))) lastGroup = i + 1;
            }
        }
        return glyphs.size();
    }

    /// Ems from this letter to the next place where a line may break, or to the end, the spaces that hold on included.
    float WordWidthFrom(size_t from) const {
        float width = 0;
        for (size_t i = from; i < glyphs.size(); ++i) {
            width += glyphs[i].advance;
            if (breaks[i] != line_breaks::After::NoBreak) break;
        }
        return width;
    }

    void AddLine(size_t begin, size_t end) {
        Line line{begin, end};
        float width = 0;
        for (size_t i = begin; i < end; ++i) {
            width += glyphs[i].advance;
            if (!IsBlank(i)) line.width = width;
            line.scale = std::max(line.scale, markup.letters[i].scale);
        }
        lines.push_back(line);
    }

    /// Ends each line that is wider than the box with the last letters that leave room for an ellipsis.
    void CutToWidth(float width) {
        const float limit = (width + kFitTolerance) / size;
        for (Line& line : lines) {
            if (line.width <= limit) continue;
            const float room = limit - ellipsis.advance * line.scale;
            float kept = 0, shown = 0;
            size_t end = line.begin;
            for (; end < line.end && kept + glyphs[end].advance <= room; ++end) {
                kept += glyphs[end].advance;
                if (!IsBlank(end)) shown = kept;
            }
            line.end = end;
            line.width = shown + ellipsis.advance * LetterBefore(line).scale;
            line.endsInEllipsis = isCut = true;
        }
    }

    /// The letter whose look the ellipsis takes: the last one kept, or the first one cut when none is.
    const Letter& LetterBefore(const Line& line) const {
        return markup.letters[line.end > line.begin ? line.end - 1 : line.begin];
    }

    /// The gap above the first line and below the last may reach outside the box. A number parted between its groups
    /// fits only at the least size, so that a text shrinks before it parts one.
    bool Fits(Vec2 box) const {
        const Vec2 extent = Extent();
        const float inkHeight = extent.y - (kLineHeight * format.lineSpacing - 1) * size;
        const bool atLeastSize = format.minSize <= 0 || size <= format.minSize;
        return lines.empty() || (!splitAWord && (!partedANumber || atLeastSize) && extent.x <= box.x + kFitTolerance &&
                                 inkHeight <= box.y + kFitTolerance);
    }

    /// A line cut short ends in its ellipsis, and a caret after its last letter stands, where its paragraph's
    /// direction ends: at its left when that is right to left, whatever the direction of the last run (the digits
    /// that end a Hebrew name, say).
    void PlaceLine(const Line& line, Vec2 leftMiddle, TextLayout& layout) const {
        const int firstCharacter = layout.characterCount;
        const bool rightToLeft = !directions.Empty() && directions.paragraphRightToLeft[line.begin];
        const Letter& ellipsisLook = LetterBefore(line);
        const float ellipsisAdvance = line.endsInEllipsis ? ellipsis.advance * ellipsisLook.scale * size : 0;
        const auto putEllipsis = [&](float x) {
            layout.glyphs.push_back({ellipsis.face,
                                     ellipsis.index,
                                     {x, leftMiddle.y - kBaselineBelowMiddle * line.scale * size},
                                     ellipsisAdvance,
                                     size * ellipsisLook.scale,
                                     ellipsisLook.color,
                                     false,
                                     ellipsisLook.bold,
                                     ellipsisLook.italic,
                                     ellipsisLook.underlined,
                                     -1,
                                     firstCharacter + unitsBefore[line.end] - unitsBefore[line.begin]});
        };
        if (line.endsInEllipsis && rightToLeft) putEllipsis(leftMiddle.x);
        const Vec2 lettersFrom = leftMiddle + Vec2{rightToLeft ? ellipsisAdvance : 0, 0};
        const size_t firstGlyph = layout.glyphs.size();
        Vec2 pen = lettersFrom - Vec2{0, kBaselineBelowMiddle * line.scale * size};
        const auto put = [&](size_t i) {
            const Letter& letter = markup.letters[i];
            const float advance = glyphs[i].advance * size;
            const int character = firstCharacter + unitsBefore[i] - unitsBefore[line.begin];
            const bool letterRightToLeft = !directions.Empty() && directions.RightToLeft(i);
            const auto place = [&](unsigned index, Vec2 origin, float width, bool blank, bool follows) {
                layout.glyphs.push_back({glyphs[i].face, index, origin, width, size * letter.scale, letter.color, blank,
                                         letter.bold, letter.italic, letter.underlined, letter.link, character,
                                         unitsBefore[i + 1] - unitsBefore[i], letterRightToLeft, follows});
            };
            if (!IsShaped(i)) {
                place(glyphs[i].index, pen, advance, IsBlank(i), false);
            } else if (pieces[i].empty()) {
                place(0, pen, 0, true, false);
            } else {
                for (size_t p = 0; p < pieces[i].size(); ++p) {
                    place(pieces[i][p].index, pen + pieces[i][p].offset * (size * letter.scale), p == 0 ? advance : 0,
                          false, p > 0);
                }
            }
            pen.x += advance;
        };
        if (directions.Empty()) {
            for (size_t i = line.begin; i < line.end; ++i) put(i);
        } else {
            PlaceInDirection(line, lettersFrom, pen, put);
        }
        layout.characterCount = firstCharacter + unitsBefore[line.end] - unitsBefore[line.begin];
        if (line.endsInEllipsis && !rightToLeft) {
            // Right after the last letter kept, so that no blank stands between the last word and the ellipsis.
            pen.x = leftMiddle.x + line.width * size;
            putEllipsis(pen.x - ellipsisAdvance);
        }
        if (!rightToLeft || line.endsInEllipsis) {
            layout.endCaret = {rightToLeft ? leftMiddle.x : pen.x, leftMiddle.y};
            return;
        }
        // Past the blanks that end it too, which stand at its left.
        float end = lettersFrom.x;
        for (size_t glyph = firstGlyph; glyph < layout.glyphs.size(); ++glyph)
            end = std::min(end, layout.glyphs[glyph].origin.x);
        layout.endCaret = {end, leftMiddle.y};
    }

    /// Places a line's letters in the order in which they are drawn. The blanks at its end stay out of its width: on
    /// the side where the paragraph's direction ends.
    template <class Put>
    void PlaceInDirection(const Line& line, Vec2 leftMiddle, Vec2& pen, const Put& put) const {
        size_t ink = line.end;
        while (ink > line.begin && IsBlank(ink - 1)) --ink;
        for (const size_t i : bidi::VisualOrder(directions, line.begin, ink)) put(i);
        if (!directions.paragraphRightToLeft[line.begin]) {
            for (size_t i = ink; i < line.end; ++i) put(i);
            return;
        }
        const Vec2 end = pen;
        pen.x = leftMiddle.x;
        for (size_t i = ink; i < line.end; ++i) {
            pen.x -= glyphs[i].advance * size;
            const Vec2 at = pen;
            put(i);
            pen = at;
        }
        pen = end;
    }

    const TextFormat& format;
    Markup markup;
    std::vector<font_faces::Glyph> glyphs;
    std::vector<std::vector<Piece>> pieces;  // of each letter, when a run was shaped
    std::vector<bool> absorbed;              // a mark drawn within the letter before it
    bidi::Levels directions;
    std::vector<int> unitsBefore;            // UTF-16 units before each letter, and after the last
    std::vector<line_breaks::After> breaks;  // what may happen after each letter
    std::vector<Line> lines;
    font_faces::Glyph ellipsis;
    float size = 0;
    bool splitAWord = false;
    bool partedANumber = false;
    bool isCut = false;
};

TextLayout::TextLayout(std::string_view text, const TextFormat& format, const Rect& box) {
    Typesetter typesetter(text, format);
    typesetter.ShrinkToFit(box.Size());
    typesetter.Place(box, *this);
}

Vec2 TextLayout::Measure(std::string_view text, const TextFormat& format, float width) {
    Typesetter typesetter(text, format);
    typesetter.BreakLines(format.size, width);
    return typesetter.Extent();
}

std::string TextLayout::PlainText(std::string_view text) { return Markup(text, true).plain; }

std::optional<std::string> TextLayout::LinkAt(Vec2 point) const {
    for (const PlacedGlyph& glyph : glyphs) {
        const Vec2 middle = glyph.origin + Vec2{glyph.advance / 2, kBaselineBelowMiddle * glyph.size};
        if (glyph.link >= 0 && Rect::Around(middle, {glyph.advance, kLineHeight * glyph.size}).Contains(point)) {
            return links[glyph.link];
        }
    }
    return std::nullopt;
}

Vec2 TextLayout::CaretBefore(int character) const {
    // The first letter from there on in logical order, on the side where it begins.
    const PlacedGlyph* before = nullptr;
    for (const PlacedGlyph& glyph : glyphs) {
        if (glyph.follows || glyph.character < character) continue;
        if (!before || glyph.character < before->character) before = &glyph;
        if (!glyph.rightToLeft && glyph.character == character) break;
    }
    if (!before) return endCaret;
    return before->origin + Vec2{before->rightToLeft ? before->advance : 0, kBaselineBelowMiddle * before->size};
}

int TextLayout::CaretNearest(Vec2 point) const {
    // Ranked by the distance to the line, then along it. The height is rounded so that one line's letters tie on it.
    const auto rank = [point](Vec2 caret) {
        return std::pair{std::round(std::abs(point.y - caret.y) * 16) / 16, std::abs(point.x - caret.x)};
    };
    int nearest = characterCount;
    auto best = rank(endCaret);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const PlacedGlyph& glyph = glyphs[i];
        if (glyph.follows) continue;
        const Vec2 before = glyph.origin + Vec2{0, kBaselineBelowMiddle * glyph.size};
        // After a line's last letter the caret stands before the next line's first, which is drawn elsewhere.
        size_t following = i + 1;
        while (following < glyphs.size() && glyphs[following].follows) ++following;
        const int next = glyph.rightToLeft           ? glyph.character + glyph.characters
                         : following < glyphs.size() ? glyphs[following].character
                                                     : characterCount;
        // A letter drawn right to left begins at its right.
        const int left = glyph.rightToLeft ? next : glyph.character, right = glyph.rightToLeft ? glyph.character : next;
        const std::pair<Vec2, int> carets[] = {{before, left}, {before + Vec2{glyph.advance, 0}, right}};
        for (const auto& [caret, character] : carets) {
            if (const auto ranked = rank(caret); ranked < best) best = ranked, nearest = character;
        }
    }
    return nearest;
}

std::vector<TextLayout::DrawnGlyph> TextLayout::Glyphs() const {
    std::vector<DrawnGlyph> drawn;
    for (const PlacedGlyph& glyph : glyphs) {
        if (!glyph.blank) drawn.push_back({glyph.face, glyph.index, glyph.origin, glyph.character});
    }
    return drawn;
}

void TextLayout::Draw(Painter& painter, const Affine& transform, const TextLook& look) const {
    const Rect reach = Rect::Around(bounds.Center(), bounds.Size() + Vec2{fontSize, fontSize});
    if (look.color.a <= 0 || !painter.IsVisible(reach, transform)) return;
    if (look.shadow != 0) DrawLayer(painter, transform, look, Layer::Shadow);
    if (look.outline > 0) DrawLayer(painter, transform, look, Layer::Outline);
    DrawLayer(painter, transform, look, Layer::Fill);
}

void TextLayout::DrawLayer(Painter& painter, const Affine& transform, const TextLook& look, Layer layer) const {
    const float pixelsPerUnit = painter.PixelsPerUnit(transform);
    const float spread = layer == Layer::Fill ? 0 : look.outline;
    const float drop = layer == Layer::Shadow ? look.shadow : 0;
    // The dark layers show through a fading fill, so they fade sooner.
    const Color dark = look.outlineColor.WithAlpha(look.outlineColor.a * look.color.a * look.color.a);
    Paint paint{.color = dark, .grey = look.grey};
    for (const PlacedGlyph& glyph : glyphs) {
        if (look.visibleCharacters >= 0 && glyph.character >= look.visibleCharacters) break;
        if (layer == Layer::Fill)
            paint.color = glyph.color ? glyph.color->WithAlpha(glyph.color->a * look.color.a) : look.color;
        const Vec2 up{glyph.italic ? kItalicSlant : 0, 1};
        const Affine ems =
            transform * Affine{{glyph.size, 0}, up * glyph.size, glyph.origin - Vec2{0, drop * glyph.size}};
        if (glyph.underlined) {
            const Rect line{{-spread, kUnderlineBottom - spread},
                            {glyph.advance / glyph.size + spread, kUnderlineTop + spread}};
            painter.DrawStretched({}, line, ems, paint);
        }
        if (glyph.blank) continue;
        const AtlasRegion region =
            GlyphRegion(painter.SharedAtlas(), glyph.face, glyph.index, RasterSize(glyph.size * pixelsPerUnit),
                        spread + glyph.bold * kBoldSpread);
        painter.DrawRegion(region, region.place, ems, paint);
    }
}

}  // namespace bf
