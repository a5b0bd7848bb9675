/*
 * Splits UTF-8 text into styled letters, link targets and the plain text without its tags. The
 * constructor walks the text once and hands what stands between angle brackets to OpenTags, which
 * keeps the open tags and the style they add up to. Each letter copies that style as it is added.
 * A tag that is refused changes nothing and stays in the text as letters.
 */
#include "engine/text/Markup.h"

#include <algorithm>
#include <charconv>

#include "engine/text/LineBreaks.h"

namespace bf {
namespace {

/// The palette's versions, which read well inside a dark outline.
constexpr std::pair<std::string_view, uint32_t> kColorNames[] = {
    {"red", 0xff5252},    {"green", 0x62d85b}, {"blue", 0x4ea8ff},  {"yellow", 0xffd23f}, {"orange", 0xff9a3d},
    {"purple", 0xb877ff}, {"white", 0xffffff}, {"black", 0x000000}, {"grey", 0xaab6cc}};

// Takes a palette name in lower case, or # with six or eight hex digits, the last two of eight
// being the opacity: #ff000080 gives red at 128/255.
std::optional<Color> ParseColor(std::string_view value) {
    for (const auto& [name, rgb] : kColorNames) {
        if (name == value) return Color::Hex(rgb);
    }
    if (!value.starts_with('#') || (value.size() != 7 && value.size() != 9)) return std::nullopt;
    uint32_t digits = 0;
    // Parsing must reach the end, or a value with a stray character such as #12345g would pass.
    if (std::from_chars(value.begin() + 1, value.end(), digits, 16).ptr != value.end()) return std::nullopt;
    return value.size() == 7 ? Color::Hex(digits) : Color::Hex(digits >> 8, (digits & 255) / 255.f);
}

// At font size 20, both "30" and "150%" give 1.5. A value without a leading positive number gives
// nothing.
std::optional<float> ParseScale(std::string_view value, float fontSize) {
    constexpr float kMaxScale = 10;
    int number = 0;
    std::from_chars(value.begin(), value.end(), number);
    if (number <= 0) return std::nullopt;
    return std::min(kMaxScale, number / (value.ends_with('%') ? 100 : fontSize));
}

/// The tags that are open at a point of the text.
class OpenTags {
public:
    OpenTags(std::vector<std::string>& links, float fontSize) : links(links), fontSize(fontSize) {}

    const Letter& Style() const { return style; }

    /// Takes what stands between the angle brackets. False when that is no tag.
    bool Read(std::string_view tag) {
        const bool known = tag.starts_with('/') ? Close(tag.substr(1)) : Open(tag);
        // Rebuilt from the outermost tag inwards, so that closing an inner color brings back the
        // outer one.
        style = {};
        for (const Tag& each : open) Apply(each, style);
        return known;
    }

private:
    struct Tag {
        std::string_view name, value;
        int link = -1;
    };

    bool Apply(const Tag& tag, Letter& letter) const {
        if (tag.name == "b") return letter.bold = true;
        if (tag.name == "i") return letter.italic = true;
        if (tag.name == "u") return letter.underlined = true;
        if (tag.name == "color") return (letter.color = ParseColor(tag.value)).has_value();
        if (tag.name == "link") {
            letter.link = tag.link;
            return true;
        }
        // Any other name ends here without a scale and so counts as no tag.
        const auto scale = tag.name == "size" ? ParseScale(tag.value, fontSize) : std::nullopt;
        letter.scale = scale.value_or(1);
        return scale.has_value();
    }

    bool Open(std::string_view text) {
        const size_t equals = text.find('=');
        // The link's index is the place its target takes in links below, once the tag is accepted.
        Tag tag{text.substr(0, equals), equals == text.npos ? "" : text.substr(equals + 1),
                static_cast<int>(links.size())};
        if (tag.value.size() >= 2 && tag.value.starts_with('"')) tag.value = tag.value.substr(1, tag.value.size() - 2);
        // Tried on a spare letter first, so that a refused tag leaves neither a link nor an open
        // entry.
        if (Letter trial; !Apply(tag, trial)) return false;
        if (tag.name == "link") links.emplace_back(tag.value);
        open.push_back(tag);
        return true;
    }

    bool Close(std::string_view name) {
        // Searched from the innermost, and tags need not nest: in <b><i></b> the italic stays
        // open.
        const auto found = std::find_if(open.rbegin(), open.rend(), [&](const Tag& tag) { return tag.name == name; });
        if (found == open.rend()) return false;
        // A reverse iterator's base is one element further on, hence the step before erasing.
        open.erase(std::next(found).base());
        return true;
    }

    std::vector<std::string>& links;
    float fontSize;
    std::vector<Tag> open;
    Letter style;
};

}  // namespace

Markup::Markup(std::string_view text, bool rich, float fontSize) {
    OpenTags tags(links, fontSize);
    const auto add = [&](char32_t code, std::string_view bytes) {
        letters.push_back(tags.Style());
        letters.back().code = code;
        plain += bytes;
    };
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        const std::optional<char32_t> letter = line_breaks::NextLetter(text, at);
        if (!letter) break;
        const char32_t code = *letter;
        const size_t close = rich && code == '<' ? text.find('>', at) : text.npos;
        const std::string_view tag = close == text.npos ? "" : text.substr(at, close - at);
        if (tag == "br") add('\n', "\n");
        if (tag == "br" || (!tag.empty() && tags.Read(tag))) {
            at = close + 1;
        } else {
            // Only the bracket itself is added for a refused tag; the loop then reads on right
            // after it.
            add(code, text.substr(start, at - start));
        }
    }
}

}  // namespace bf
