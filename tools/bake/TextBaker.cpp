#include "TextBaker.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <array>
#include <map>

namespace bf::bake {
namespace {

constexpr std::array kLanguages = {"en", "ko", "ja", "tw", "cn", "de", "fr"};
constexpr std::array kPlaceholders = {"*", "@", "#", "{0}", "{1}", "{2}", "<s>"};

struct Text {
    std::string key;
    fs::path file;
    int line = 0;
    std::array<std::string, kLanguages.size()> translations{};
};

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
    if (node.size() != kLanguages.size()) fail("has an entry that is no language (an unquoted comma?)");
}

void ReadFeatureFile(const fs::path& file, std::vector<Text>& texts) {
    try {
        const YAML::Node root = YAML::LoadFile(file);
        if (!root.IsMap() && !root.IsNull()) throw SourceError(file, 1, "the file must map keys to texts");
        for (const auto& pair : root) {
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
        document.SetStringFormat(YAML::DoubleQuoted);
        document << YAML::BeginMap;
        for (const Text& text : texts) document << YAML::Key << text.key << YAML::Value << text.translations[i];
        document << YAML::EndMap;
        WriteFile(outputFolder / fmt::format("{}.yaml", kLanguages[i]), fmt::format("{}\n", document.c_str()));
    }
}

}  // namespace bf::bake
