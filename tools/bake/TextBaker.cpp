/*
 * Merges the YAML text files of a folder into one file per language. ReadFeatureFile checks each
 * source's encoding, structure and placeholders while it appends to one common list, and
 * CheckKeysAreUnique then needs the whole list. Only after that does BakeTexts write, so a fault
 * in a source leaves the earlier output as it was.
 */
#include "TextBaker.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <array>
#include <map>

namespace bf::bake {
namespace {

// The position here is the index into Text::translations. English must stay first, since
// ReadTranslations compares each language with entry 0.
constexpr std::array kLanguages = {"en", "ko", "ja", "tw", "cn", "de", "fr"};
constexpr std::array kPlaceholders = {"*", "@", "#", "{0}", "{1}", "{2}", "<s>"};

struct Text {
    std::string key;
    fs::path file;
    int line = 0;
    std::array<std::string, kLanguages.size()> translations{};
};

// Lists what occurs in the order of kPlaceholders, once each, so a translation may move or repeat
// them: "{1} of {0}" and "{0}: {1}" both give "{0}{1}".
std::string PlaceholdersOf(const std::string& text) {
    std::string found;
    for (const char* placeholder : kPlaceholders) {
        if (text.find(placeholder) != std::string::npos) found += placeholder;
    }
    return found;
}

void ReadTranslations(const YAML::Node& node, Text& text) {
    const auto fail = [&](const std::string& message) {
        throw SourceError(text.file, text.line, fmt::format("'{}' {}", text.key, message));
    };
    if (!node.IsMap()) fail("must map each language to its text");
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        const YAML::Node translation = node[kLanguages[i]];
        if (!translation || !translation.IsScalar()) fail(fmt::format("has no '{}' text", kLanguages[i]));
        text.translations[i] = translation.Scalar();
        const std::string own = PlaceholdersOf(text.translations[i]), english = PlaceholdersOf(text.translations[0]);
        if (own != english)
            fail(fmt::format("has placeholders '{}' in en but '{}' in {}", english, own, kLanguages[i]));
    }
    // All languages were found above, so a larger size means some other key. In {en: Yes, sir} the
    // comma makes "sir" a key of its own.
    if (node.size() != kLanguages.size()) fail("has an entry that is no language (an unquoted comma?)");
}

/// The length of the well-formed UTF-8 sequence that begins at `at`, or 0: a stray byte, a cut sequence, an overlong
/// form, a surrogate or a code point past U+10FFFF.
size_t Utf8SequenceAt(std::string_view text, size_t at) {
    // Past the end this gives 0, which is no continuation byte, so a sequence cut off by the end
    // of the text is refused.
    const auto byte = [&](size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
    const unsigned lead = byte(0);
    if (lead < 0x80) return 1;
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    const unsigned second = byte(1);
    // The first byte alone does not settle these: E0 80 80 would be a long form of a shorter code,
    // and ED A0 80 is a surrogate.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F)) return 0;
    if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) return 0;
    return length;
}

/// A text saved in another encoding would reach the player with its accents and letters replaced.
void RequireUtf8(const fs::path& file, std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceAt(text, at);
        if (length == 0) {
            const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
            throw SourceError(
                file, line,
                fmt::format("byte {:#04x} is not UTF-8: save the file as UTF-8", static_cast<unsigned char>(text[at])));
        }
        at += length;
    }
}

void ReadFeatureFile(const fs::path& file, std::vector<Text>& texts) {
    const auto source = ReadFile(file);
    if (!source) throw SourceError(file, 1, "cannot be read");
    RequireUtf8(file, *source);
    // A SourceError thrown in here is no YAML::Exception, so it passes the catch with its own
    // line.
    try {
        const YAML::Node root = YAML::Load(*source);
        // An empty file loads as null and adds no texts.
        if (!root.IsMap() && !root.IsNull()) throw SourceError(file, 1, "the file must map keys to texts");
        for (const auto& pair : root) {
            // YAML marks count lines from 0.
            texts.push_back({pair.first.as<std::string>(), file, pair.first.Mark().line + 1});
            ReadTranslations(pair.second, texts.back());
        }
    } catch (const YAML::Exception& error) {
        throw SourceError(file, error.mark.line + 1, error.msg);
    }
}

void CheckKeysAreUnique(const std::vector<Text>& texts) {
    std::map<std::string, const Text*> seen;
    for (const Text& text : texts) {
        const auto [first, isNew] = seen.emplace(text.key, &text);
        if (isNew) continue;
        throw SourceError(text.file, text.line,
                          fmt::format("'{}' is already defined at {}:{}", text.key, first->second->file.string(),
                                      first->second->line));
    }
}

}  // namespace

void BakeTexts(const fs::path& sourceFolder, const fs::path& outputFolder) {
    std::vector<Text> texts;
    for (const fs::path& file : FindFiles(sourceFolder, ".yaml")) ReadFeatureFile(file, texts);
    CheckKeysAreUnique(texts);
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        YAML::Emitter document;
        // Quotes keep a text such as "no" or "12" from being read back as something other than a
        // string.
        document.SetStringFormat(YAML::DoubleQuoted);
        document << YAML::BeginMap;
        for (const Text& text : texts) document << YAML::Key << text.key << YAML::Value << text.translations[i];
        document << YAML::EndMap;
        WriteFile(outputFolder / fmt::format("{}.yaml", kLanguages[i]), fmt::format("{}\n", document.c_str()));
    }
}

}  // namespace bf::bake
