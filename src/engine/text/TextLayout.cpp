#include "engine/text/TextLayout.h"

#include "engine/render/Atlas.h"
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
        for (const Letter& letter : markup.letters) {
            const char32_t shown = IsSpace(letter.code) && letter.code != 0x3000 ? ' ' : letter.code;
            glyphs.push_back(IsInvisible(shown) ? font_faces::Glyph{} : font_faces::Find(shown, region));
            glyphs.back().advance *= letter.scale;
        }
        if (format.ellipsis) ellipsis = font_faces::Find(kEllipsis, region);
        FindBreaks();
    }

    void BreakLines(float fontSize, float width) {
        size = fontSize;
        lines.clear();
        splitAWord = false;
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

    char32_t Code(size_t i) const { return markup.letters[i].code; }
    bool IsBlank(size_t i) const { return IsSpace(Code(i)) || IsInvisible(Code(i)); }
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
            // Unicode's usual rules let "ー" or "ッ" open a line, which Japanese does not.
            if (IsJapaneseNonStarter(codes[i + 1]) && breaks[i] == line_breaks::After::MayBreak)
                breaks[i] = line_breaks::After::NoBreak;
        }
    }

    size_t LineEnd(size_t begin, float limit) {
        size_t lastBreak = begin;
        float width = 0;
        for (size_t i = begin; i < glyphs.size(); ++i) {
            width += glyphs[i].advance;
            if (width > limit && i > begin && !IsBlank(i)) {
                splitAWord |= lastBreak == begin;
                return lastBreak == begin ? i : lastBreak;
            }
            if (breaks[i] == line_breaks::After::MustBreak) return i + 1;
            if (breaks[i] == line_breaks::After::MayBreak) lastBreak = i + 1;
        }
        return glyphs.size();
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

    /// The gap above the first line and below the last may reach outside the box.
    bool Fits(Vec2 box) const {
        const Vec2 extent = Extent();
        const float inkHeight = extent.y - (kLineHeight * format.lineSpacing - 1) * size;
        return lines.empty() ||
               (!splitAWord && extent.x <= box.x + kFitTolerance && inkHeight <= box.y + kFitTolerance);
    }

    void PlaceLine(const Line& line, Vec2 leftMiddle, TextLayout& layout) const {
        Vec2 pen = leftMiddle - Vec2{0, kBaselineBelowMiddle * line.scale * size};
        for (size_t i = line.begin; i < line.end; ++i) {
            const Letter& letter = markup.letters[i];
            const float advance = glyphs[i].advance * size;
            layout.glyphs.push_back({glyphs[i].face, glyphs[i].index, pen, advance, size * letter.scale, letter.color,
                                     IsBlank(i), letter.bold, letter.italic, letter.underlined, letter.link,
                                     layout.characterCount});
            layout.characterCount += letter.code > 0xffff ? 2 : 1;
            pen.x += advance;
        }
        if (line.endsInEllipsis) {
            const Letter& letter = LetterBefore(line);
            const float advance = ellipsis.advance * letter.scale * size;
            // Right after the last letter kept, so that no blank stands between the last word and the ellipsis.
            pen.x = leftMiddle.x + line.width * size - advance;
            layout.glyphs.push_back({ellipsis.face, ellipsis.index, pen, advance, size * letter.scale, letter.color,
                                     false, letter.bold, letter.italic, letter.underlined, -1, layout.characterCount});
            pen.x += advance;
        }
        layout.endCaret = {pen.x, leftMiddle.y};
    }

    const TextFormat& format;
    Markup markup;
    std::vector<font_faces::Glyph> glyphs;
    std::vector<line_breaks::After> breaks;  // what may happen after each letter
    std::vector<Line> lines;
    font_faces::Glyph ellipsis;
    float size = 0;
    bool splitAWord = false;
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
    for (const PlacedGlyph& glyph : glyphs) {
        if (glyph.character >= character) return glyph.origin + Vec2{0, kBaselineBelowMiddle * glyph.size};
    }
    return endCaret;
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
        const Vec2 before = glyph.origin + Vec2{0, kBaselineBelowMiddle * glyph.size};
        // After a line's last letter the caret stands before the next line's first, which is drawn elsewhere.
        const int next = i + 1 < glyphs.size() ? glyphs[i + 1].character : characterCount;
        const std::pair<Vec2, int> carets[] = {{before, glyph.character}, {before + Vec2{glyph.advance, 0}, next}};
        for (const auto& [caret, character] : carets) {
            if (const auto ranked = rank(caret); ranked < best) best = ranked, nearest = character;
        }
    }
    return nearest;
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
