#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <span>

#include "engine/text/FontFaces.h"
#include "engine/text/Markup.h"
#include "platform/Files.h"
#include "support/content/ContentPath.h"

namespace bf {
namespace {

float WidthOf(std::string_view text) { return TextLayout::Measure(text, {}).x; }

/// The text, what its box is as wide as, and the longest of the two lines that result.
using TwoLines = std::array<const char*, 3>;

void ExpectInTwoLines(std::span<const TwoLines> cases) {
    for (const auto& [text, room, longest] : cases) {
        const TextLayout layout(text, {}, {{}, {WidthOf(room), 500}});
        EXPECT_EQ(layout.LineCount(), 2) << text;
        EXPECT_NEAR(layout.Bounds().Width(), WidthOf(longest), 0.1) << text;
        EXPECT_FALSE(layout.Overflows()) << text;
    }
}

TEST(TextLayoutTest, BreaksLinesWhereEachLanguageAllows) {
    const TwoLines cases[] = {{"Defend the fortress", "Defend the fort", "Defend the"},
                              {"우리 요새를 지켜라", "우리 요새를 지켜", "우리 요새를"},
                              {"守住你的堡垒", "守住你的", "守住你的"},
                              {"砦を守れ。", "砦を守れ", "砦を守"},
                              {"ウルフライダー", "ウルフライダ", "ウルフライ"},
                              {"記録はまだ。", "記録はまだ", "記録はま"},
                              {"報酬はVIPで2,500倍", "報酬はVIPで2,50", "報酬はVIPで"},
                              {"本周尚无记录。", "本周尚无记录", "本周尚无记"},
                              {"First\nSecond", "First Second Third", "Second"}};
    ExpectInTwoLines(cases);
}

TEST(TextLayoutTest, ShrinksRatherThanSplitAWordAndReportsWhatCannotFit) {
    const char* word = "Verteidigungsanlage";
    const Rect box{{}, {WidthOf(word) * 0.7f, 200}};
    const TextLayout shrunk(word, {.minSize = 20}, box);
    EXPECT_EQ(shrunk.LineCount(), 1);
    EXPECT_NEAR(shrunk.FontSize(), 27.5, 0.7);
    EXPECT_FALSE(shrunk.Overflows());
    EXPECT_TRUE(TextLayout(word, {.minSize = 35}, box).Overflows());
    EXPECT_TRUE(TextLayout(word, {.wrap = false}, box).Overflows());
    EXPECT_TRUE(TextLayout("a\nb\nc\nd\ne", {}, box).Overflows());
}

// A store writes a price with its currency held to its amount, by a space that does not break or by nothing between.
TEST(TextLayoutTest, PartsAPriceTooWideForItsLineBetweenItsCurrencyAndItsAmountRatherThanInsideItsNumber) {
    const TwoLines cases[] = {{"Rp\u00A01.099.000", "1.099.000", "1.099.000"},
                              {"12\u00A0345,00\u00A0z\u0142", "12 345,00", "12 345,00"},
                              {"US$12,345.99", "12,345.99", "12,345.99"},
                              {"\u20B91,23,456.00", "1,23,456.00", "1,23,456.00"},
                              {"1.099.000\u20AB", "1.099.000", "1.099.000"}};
    ExpectInTwoLines(cases);
    EXPECT_EQ(TextLayout("Rp\u00A01.099.000", {}, {{}, {WidthOf("Rp 1.099.000") + 1, 500}}).LineCount(), 1);
}

// French writes the groups of a number apart by a narrow space that does not break, Polish by a wider one: a price
// whose number is too wide for its line shrinks, and parts before its currency, rather than between its number's
// groups.
TEST(TextLayoutTest, ShrinksAPriceWhoseNumberIsTooWideForItsLineRatherThanPartItBetweenItsGroups) {
    const std::pair<const char*, const char*> cases[] = {{"1\u202F699\u202F000,00\u00A0IDR", "1 699 000,00"},
                                                         {"12\u00A0345\u00A0678,00\u00A0z\u0142", "12 345 678,00"}};
    for (const auto& [price, number] : cases) {
        const TextLayout layout(price, {.minSize = 20}, {{}, {WidthOf(number) * 0.8f, 500}});
        EXPECT_EQ(layout.LineCount(), 2) << price;
        EXPECT_LT(layout.FontSize(), 40 * 0.81f) << price;
        EXPECT_NEAR(layout.Bounds().Width(), WidthOf(number) * layout.FontSize() / 40, 0.5) << price;
        EXPECT_FALSE(layout.Overflows()) << price;
    }
}

// A number too wide for its line even at the least size parts after one of its groups, as far along as the line
// allows, where it split between two letters and ran out of its box.
TEST(TextLayoutTest, PartsANumberTooWideEvenAtTheLeastSizeAfterOneOfItsGroups) {
    const std::pair<const char*, const char*> cases[] = {{"200\u202F000\u202F000,00", "200 000 "},
                                                         {"400.000.000,00", "400.000."},
                                                         {"12\u00A0345\u00A0678,00", "12 345 "}};
    for (const auto& [number, firstLine] : cases) {
        const float width = WidthOf(std::string(firstLine) + "00") * 0.5f;
        const TextLayout layout(number, {.minSize = 20}, {{}, {width, 500}});
        EXPECT_EQ(layout.LineCount(), 2) << number;
        EXPECT_EQ(layout.FontSize(), 20) << number;
        EXPECT_LE(layout.Bounds().Width(), width + 0.5f) << number;
        EXPECT_FALSE(layout.Overflows()) << number;
    }
}

TEST(TextLayoutTest, EndsALineTooWideForItsBoxInAnEllipsisWithinItWhenAsked) {
    const char* title = "Compensation for the long maintenance";
    const Rect box{{}, {WidthOf("Compensation for the"), 60}};
    const TextLayout whole(title, {.wrap = false}, box);
    const TextLayout cut(title, {.wrap = false, .ellipsis = true}, box);
    EXPECT_GT(whole.Bounds().max.x, box.max.x);
    EXPECT_LE(cut.Bounds().max.x, box.max.x + 0.5f);
    EXPECT_GT(cut.Bounds().Width(), WidthOf("Compensation for"));
    EXPECT_TRUE(cut.Overflows()) << "what was cut off is reported";

    // Shrinking comes first; a text that fits is left as it is.
    const TextLayout shrunk(title, {.minSize = 20, .wrap = false, .ellipsis = true}, {{}, {WidthOf(title) * 0.7f, 60}});
    EXPECT_FALSE(shrunk.Overflows());
    EXPECT_NEAR(shrunk.Bounds().Width(), WidthOf(title) * shrunk.FontSize() / 40, 0.5);
    const TextLayout fits("Compensation", {.wrap = false, .ellipsis = true}, box);
    EXPECT_NEAR(fits.Bounds().Width(), WidthOf("Compensation"), 0.1);
    EXPECT_EQ(fits.CharacterCount(), 12);
}

TEST(TextLayoutTest, HidesKnownTagsAndShowsAllElse) {
    const std::pair<const char*, const char*> cases[] = {{"<b>a<color=red>b</b>c</color>", "abc"},
                                                         {"<size=150%>a</size><br><color=#ff000080>b", "a\nb"},
                                                         {"<s>5 < 6 > 4</b><color=#f>", "<s>5 < 6 > 4</b><color=#f>"},
                                                         {"<>a<", "<>a<"}};
    for (const auto& [text, plain] : cases) EXPECT_EQ(TextLayout::PlainText(text), plain);
    EXPECT_EQ(TextLayout("<b>a한😀</b>", {}, {}).CharacterCount(), 4);
    EXPECT_EQ(TextLayout("<b>", {.rich = false}, {}).CharacterCount(), 3);
}

TEST(TextLayoutTest, FindsTheLinkUnderAPoint) {
    const TextLayout layout("Read the <link=\"terms\">terms</link>", {.align = TextAlign::Left}, {{0, -50}, {900, 50}});
    EXPECT_EQ(layout.LinkAt({WidthOf("Read the te"), 0}), "terms");
    EXPECT_EQ(layout.LinkAt({WidthOf("Re"), 0}), std::nullopt);
    EXPECT_EQ(layout.LinkAt({WidthOf("Read the te"), 45}), std::nullopt);
}

TEST(FontsTest, CoverTheSevenLanguagesAndTheScriptsOfPlayersNames) {
    EXPECT_TRUE(Fonts::Covers("Größe, cœur «é»\n요새 とりで 關卡 关卡 ×…"));
    EXPECT_TRUE(Fonts::Covers("قلعة ١٢ สมศักดิ์ שָׁלוֹם"));
    EXPECT_TRUE(Fonts::Covers("Țiriac Ελένη Її Ңұр Ǿ"));
    EXPECT_TRUE(Fonts::Covers("देवेन्द्र ნინო Արամ ሰላም"));
    EXPECT_FALSE(Fonts::Covers("བཀྲ་ཤིས"));
}

/// Where each glyph that shows a character stands along the line.
std::map<int, float> PlaceOf(const TextLayout& layout) {
    std::map<int, float> x;
    for (const auto& glyph : layout.Glyphs()) {
        EXPECT_NE(glyph.index, 0u) << "character " << glyph.character << " is drawn as a box";
        x.try_emplace(glyph.character, glyph.origin.x);
    }
    return x;
}

// Other players' names, drawn at a board row's size: Hebrew and Arabic from right to left within a line, a run of
// digits in them from left to right, and a paragraph in the direction of its first letter that has one.
TEST(TextLayoutTest, DrawsEachRunOfANameInItsOwnDirection) {
    const struct {
        const char* name;
        std::vector<int> leftToRight;  // the characters, in UTF-16 units, in the order in which they stand
    } cases[] = {{"שלום", {3, 2, 1, 0}},
                 {"Ali علي", {0, 1, 2, 6, 5, 4}},
                 {"محمد 2024", {5, 6, 7, 8, 3, 2, 1, 0}},
                 {"Ali علي 12", {0, 1, 2, 8, 9, 6, 5, 4}},
                 {"דן 7 Tal", {5, 6, 7, 3, 1, 0}}};
    for (const auto& [name, leftToRight] : cases) {
        const std::map<int, float> x = PlaceOf(TextLayout(name, {.size = 30}, {{}, {400, 60}}));
        ASSERT_EQ(x.size(), leftToRight.size()) << name;
        for (size_t i = 0; i + 1 < leftToRight.size(); ++i) {
            EXPECT_LT(x.at(leftToRight[i]), x.at(leftToRight[i + 1])) << name << ": " << leftToRight[i];
        }
    }
}

// A name too long for its row is cut at its end, which for one written right to left is its left: the ellipsis stands
// there, beside the last letters kept, and the first letters keep the right. The caret after a typed name stands at
// its end in the same way, also when the name ends in digits, which run left to right within it.
TEST(TextLayoutTest, EndsARightToLeftLineAtItsLeft) {
    const struct {
        const char* name;
        bool endsAtLeft;
    } cases[] = {{"שלום עליכם חברים יקרים", true},
                 {"محمد بن عبد الله الكبير", true},
                 {"דני 2024 מהעיר הגדולה", true},
                 {"Ali علي and his friends", false}};
    for (const auto& [name, endsAtLeft] : cases) {
        const Rect box{{}, {WidthOf(name) * 0.6f, 60}};
        const TextLayout cut(name, {.wrap = false, .ellipsis = true, .align = TextAlign::Left}, box);
        ASSERT_TRUE(cut.Overflows()) << name;
        EXPECT_LE(cut.Bounds().max.x, box.max.x + 0.5f) << name;
        const auto glyphs = cut.Glyphs();
        const auto ellipsis = std::ranges::find(glyphs, cut.CharacterCount(), &TextLayout::DrawnGlyph::character);
        ASSERT_NE(ellipsis, glyphs.end()) << name;
        const auto [leftmost, rightmost] = std::ranges::minmax(glyphs, {}, [](const auto& g) { return g.origin.x; });
        EXPECT_EQ(ellipsis->character, (endsAtLeft ? leftmost : rightmost).character) << name;
        EXPECT_EQ((endsAtLeft ? rightmost : leftmost).character, 0) << name << ": its first letter";
    }

    const TextFormat field{.size = 30, .align = TextAlign::Left};
    for (const char* typed : {"שלום123", "محمد 2024", "דן 7"}) {
        const TextLayout name(typed, field, {{0, -30}, {400, 30}});
        EXPECT_NEAR(name.EndCaret().x, name.Bounds().min.x, 0.5f) << typed;
        EXPECT_EQ(name.CaretNearest({name.Bounds().min.x - 5, 0}), name.CharacterCount()) << typed;
    }
}

// Arabic letters take the form that joins them to their neighbours; Thai and Hebrew marks stand on their letters,
// stacked where there are two, and take no room of their own.
TEST(TextLayoutTest, JoinsArabicLettersAndSetsMarksOnTheirLetters) {
    const TextLayout joined("محمد", {.size = 30}, {{}, {400, 60}});
    const auto glyphs = joined.Glyphs();
    ASSERT_EQ(glyphs.size(), 4u);
    for (const auto& glyph : glyphs) {
        const char32_t letter = U"محمد"[glyph.character];
        EXPECT_NE(glyph.index, font_faces::Find(letter, FontRegion::Korean).index) << "letter " << glyph.character;
    }

    const struct {
        const char* marked;
        const char* bare;  // the same letters without their marks
    } cases[] = {{"สมศักดิ์", "สมศกด"}, {"שָׁלוֹם", "שלום"}, {"مُحَمَّد", "محمد"}};
    for (const auto& [marked, bare] : cases) {
        const TextLayout layout(marked, {.size = 30}, {{}, {400, 60}});
        EXPECT_NEAR(layout.Bounds().Width(), TextLayout::Measure(bare, {.size = 30}).x, 0.01f) << marked;
        const auto drawn = layout.Glyphs();
        EXPECT_GT(drawn.size(), TextLayout(bare, {.size = 30}, {{}, {400, 60}}).Glyphs().size()) << marked;
        for (const auto& glyph : drawn) EXPECT_NE(glyph.index, 0u) << marked;
    }

    // A Thai tone mark over a vowel mark moves or takes its small form, so that the two do not cover each other.
    for (const auto& [stacked, alone] : {std::pair{"นี้", "น้"}, {"ดิ์", "ด์"}, {"ปี่", "ป่"}}) {
        const auto onVowel = TextLayout(stacked, {.size = 30}, {}).Glyphs().back();
        const auto onLetter = TextLayout(alone, {.size = 30}, {}).Glyphs().back();
        EXPECT_NE(onVowel.index, 0u) << stacked;
        EXPECT_TRUE(onVowel.index != onLetter.index || onVowel.origin != onLetter.origin) << stacked;
    }
}

// An accent typed apart from its letter, as some keyboards and pasted names give it, is drawn on the letter, as the
// accented letter that the Latin face has.
TEST(TextLayoutTest, DrawsALetterAndTheAccentTypedApartAsTheAccentedLetter) {
    const std::pair<const char*, const char*> cases[] = {
        {"Zoe\u0308", "Zo\u00EB"}, {"Rene\u0301e", "Ren\u00E9e"}, {"A\u030Angstro\u0308m", "\u00C5ngstr\u00F6m"}};
    for (const auto& [apart, accented] : cases) {
        const TextLayout typed(apart, {.size = 30}, {{}, {400, 60}});
        const TextLayout whole(accented, {.size = 30}, {{}, {400, 60}});
        const auto drawn = typed.Glyphs(), expected = whole.Glyphs();
        ASSERT_EQ(drawn.size(), expected.size()) << apart;
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].index, expected[i].index) << apart << " glyph " << i;
            EXPECT_NEAR(drawn[i].origin.x, expected[i].origin.x, 0.01f) << apart << " glyph " << i;
        }
        EXPECT_NEAR(typed.Bounds().Width(), whole.Bounds().Width(), 0.01f) << apart;
    }
}

// The rename field's caret in a name typed from right to left: its end stands at the left, its start at the right.
TEST(TextLayoutTest, PutsTheCaretOfARightToLeftNameWhereItsLettersBeginAndEnd) {
    const TextLayout name("محمد", {.size = 30, .align = TextAlign::Left}, {{0, -30}, {400, 30}});
    EXPECT_NEAR(name.EndCaret().x, name.Bounds().min.x, 0.5f);
    EXPECT_NEAR(name.CaretBefore(0).x, name.Bounds().max.x, 0.5f);
    EXPECT_EQ(name.CaretNearest({name.Bounds().min.x - 5, 0}), 4);
    EXPECT_EQ(name.CaretNearest({name.Bounds().max.x + 5, 0}), 0);
    const TextLayout latin("Ali", {.size = 30, .align = TextAlign::Left}, {{0, -30}, {400, 30}});
    EXPECT_NEAR(latin.EndCaret().x, latin.Bounds().max.x, 0.5f);
}

/// The baked fonts hold only what the texts show; a typed name can hold more, which the whole font draws.
TEST(FontsTest, DrawEveryTextFromTheSubsetAndATypedNameBeyondItFromTheWholeFont) {
    const font_faces::Glyph subsetLatin = font_faces::Find('A', FontRegion::Japanese);
    const font_faces::Glyph subsetCjk = font_faces::Find(U'关', FontRegion::SimplifiedChinese);
    const int subsetTraditional = font_faces::Find(U'關', FontRegion::TraditionalChinese).face;
    for (const auto& entry : std::filesystem::directory_iterator(ContentPath("text"))) {
        const std::string text = *platform::ReadFileIfPresent(entry.path());
        for (const Letter& letter : Markup(text, false).letters) {
            if (IsInvisible(letter.code) || letter.code == '\t') continue;
            const font_faces::Glyph glyph = font_faces::Find(letter.code, FontRegion::TraditionalChinese);
            EXPECT_NE(glyph.index, 0u) << entry.path() << " U+" << std::hex << static_cast<uint32_t>(letter.code);
            EXPECT_TRUE(glyph.face == subsetLatin.face || glyph.face == subsetTraditional) << entry.path();
        }
    }
    for (const auto& [character, subset] : {std::pair{U'Ő', subsetLatin}, std::pair{U'龘', subsetCjk}}) {
        const font_faces::Glyph whole = font_faces::Find(character, FontRegion::SimplifiedChinese);
        EXPECT_NE(whole.index, 0u);
        EXPECT_NE(whole.face, subset.face);
        EXPECT_GT(font_faces::Render(whole.face, whole.index, 40, 0).bitmap.width, 10);
    }
}

}  // namespace
}  // namespace bf
