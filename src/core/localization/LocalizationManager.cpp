/*
 * Holds the texts of one language in memory and answers look-ups by key. On attachment the stored
 * preference or the device decides the language; its row in `kLanguages` then supplies the
 * document, font, number marks and device language together. `ChangeLanguage` goes through the
 * same loading step before it notifies listeners and stores the choice. `TextBeforeStart` is
 * static and uses neither the instance nor its table.
 */
#include "core/localization/LocalizationManager.h"

#include <yaml-cpp/yaml.h>

#include "engine/text/Fonts.h"
#include "platform/device/Device.h"
#include "platform/device/Preferences.h"
#include "support/collections/Lists.h"
#include "support/content/ContentFile.h"
#include "support/content/ContentPath.h"
#include "support/text/NumberFormat.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

using LanguageType = LocalizationManager::LanguageType;
using platform::SystemLanguage;

// Everything that depends on the language sits in one row, so a new language needs a row here and
// a value in `LanguageType` at the same position.
struct Language {
    const char* document;
    SystemLanguage device;
    FontRegion font;
    /// The decimal mark and the mark between groups of three digits.
    const char* decimal;
    const char* group;
};

/// French groups its digits with a space that holds a number on one line.
constexpr char kNoBreakSpace[] = "\u00A0";

/// In the order of `LanguageType`.
constexpr Language kLanguages[] = {
    {"text/en.yaml", SystemLanguage::English, FontRegion::Korean, ".", ","},
    {"text/ko.yaml", SystemLanguage::Korean, FontRegion::Korean, ".", ","},
    {"text/ja.yaml", SystemLanguage::Japanese, FontRegion::Japanese, ".", ","},
    {"text/tw.yaml", SystemLanguage::ChineseTraditional, FontRegion::TraditionalChinese, ".", ","},
    {"text/cn.yaml", SystemLanguage::ChineseSimplified, FontRegion::SimplifiedChinese, ".", ","},
    {"text/de.yaml", SystemLanguage::German, FontRegion::Korean, ",", "."},
    {"text/fr.yaml", SystemLanguage::French, FontRegion::Korean, ",", kNoBreakSpace},
};

// Guards the numbers that come from a preference or a caller before they index the table.
// `LanguageType::Count`, 7, is refused, as the last row is 6.
bool IsLanguage(int index) { return index >= 0 && index < Count(kLanguages); }

/// The player's choice, when it names a language, else the device's language, else English.
LanguageType StartingLanguage(const int* chosen) {
    // Null stands for no stored choice; a number outside the table is treated the same way.
    if (chosen && IsLanguage(*chosen)) return LanguageType{*chosen};
    const auto* match =
        FindIf(kLanguages, [](const Language& row) { return row.device == platform::Device::Language(); });
    // The distance from the first row is the language's number: a German device matches row 5,
    // which is `LanguageType::German`.
    return match ? static_cast<LanguageType>(match - kLanguages) : LanguageType::English;
}

/// A language's table, which every screen reads its words from: one that is missing, empty or not a table of texts
/// would leave the game without a word to say, so it ends the game, naming the file.
std::unordered_map<std::string, std::string> ReadTexts(const char* file) {
    YAML::Node document;
    try {
        document = YAML::LoadFile(ContentPath(file));
    } catch (const YAML::BadFile&) {
        // `BadFile` derives from `YAML::Exception`, so its handler has to come first for a missing
        // file to be told apart from a malformed one.
        throw DamagedContent::Missing(file);
    } catch (const YAML::Exception& error) {
        throw DamagedContent(file, error.what());
    }
    // An empty file loads as a null node and already fails `IsMap`; the size check catches a map
    // without entries.
    if (!document.IsMap() || document.size() == 0) throw DamagedContent(file, "it holds no texts");
    std::unordered_map<std::string, std::string> texts;
    for (const auto& entry : document) {
        // An entry written with nothing after it is an empty text.
        if (!entry.second.IsScalar() && !entry.second.IsNull())
            throw DamagedContent(file, "its entry " + entry.first.Scalar() + " is not a text");
        // `emplace` does not overwrite, so the first of two entries with the same key counts.
        texts.emplace(entry.first.Scalar(), entry.second.IsNull() ? std::string() : entry.second.Scalar());
    }
    return texts;
}

}  // namespace

// Texts are loaded on attachment, so that whatever is built along with the manager can already use them.
void LocalizationManager::OnAttach() {
    // An unregistered manager loads nothing, which leaves the shared font and number marks alone;
    // `OnCreate` then destroys its node.
    if (!IsRegistered()) return;
    // The default of -1 names no row, so without a stored choice the device's language is used.
    // The result is not written back, and a later start can follow a changed device setting.
    const int chosen = platform::Preferences::GetInt(LanguageKey, -1);
    currentLanguage = StartingLanguage(&chosen);
    ParsingXmlLocalizationFile();
}

void LocalizationManager::OnCreate() {
    MySingletonDontDestroy::OnCreate();
    if (!IsRegistered()) GetNode().Destroy();
}

void LocalizationManager::ChangeLanguage(LanguageType lang) {
    // Checked before anything is assigned, so a refused value leaves the current language and its
    // texts in place.
    if (!IsLanguage(ToInt(lang))) throw std::out_of_range("there is no language " + std::to_string(ToInt(lang)));
    currentLanguage = lang;
    ParsingXmlLocalizationFile();
    // Listeners look their texts up during this call, so the new table has to be loaded by now.
    OnLanguageChanged();
    // Stored last: if the document cannot be read, the exception leaves the earlier preference
    // untouched.
    platform::Preferences::SetInt(LanguageKey, ToInt(lang));
}

void LocalizationManager::ChangeFontAndLocalText() { ParsingXmlLocalizationFile(); }

void LocalizationManager::ParsingXmlLocalizationFile() {
    // `ReadTexts` returns a whole table or throws, so the old texts are never replaced by half of
    // the new ones.
    localXmlDic = ReadTexts(kLanguages[ToInt(currentLanguage)].document);
    LoadLocalFont(currentLanguage);
}

void LocalizationManager::LoadLocalFont(LanguageType lang) {
    const Language& row = kLanguages[ToInt(lang)];
    Fonts::Region = row.font;
    UseNumberMarks({row.decimal, row.group});
    platform::Device::UseLanguage(row.device);
}

std::optional<LocalizationManager::EarlyText> LocalizationManager::TextBeforeStart(
    const std::filesystem::path& dataFolder, const std::string& key) {
    const platform::PreferenceFile kept(dataFolder / platform::PreferenceFile::kName);
    // `get_if` gives null for a null pointer and for a value that is not an int, and both lead on
    // to the device's language.
    const Language& language = kLanguages[ToInt(StartingLanguage(std::get_if<int>(kept.Find(LanguageKey))))];
    try {
        const YAML::Node text = YAML::LoadFile(ContentPath(language.document))[key];
        // An entry with nothing after its key is null, not scalar, and gives no text here,
        // although `ReadTexts` accepts it as an empty one.
        if (!text.IsScalar()) return std::nullopt;
        return EarlyText{text.Scalar(), language.font};
    } catch (const YAML::Exception&) {
        return std::nullopt;
    }
}

// A missing key and an empty text look alike to the caller; `ContainsKey` tells them apart.
std::string LocalizationManager::GetText(const std::string& key) const {
    const auto found = localXmlDic.find(key);
    return found == localXmlDic.end() ? std::string() : found->second;
}

std::string LocalizationManager::GetText(const std::string& key, const OneText& oldText,
                                         const std::string& replacedText) const {
    return ReplaceAll(GetText(key), oldText, replacedText);
}

std::string LocalizationManager::GetText(const std::string& key, const Texts& replaceStr,
                                         const Texts& replaceNewStr) const {
    return Replace(GetText(key), replaceStr, replaceNewStr);
}

std::string LocalizationManager::GetTextKey(const std::string& key, const OneText& replaceStr,
                                            const std::string& replaceNewKey) const {
    // If the second key is missing, its text is empty and the placeholder simply disappears.
    return GetText(key, replaceStr, GetText(replaceNewKey));
}

std::string LocalizationManager::GetTextKey(const std::string& key, const Texts& replaceStr,
                                            const Texts& replaceNewKey) const {
    Texts replacements;
    for (const auto& newKey : replaceNewKey) replacements.push_back(GetText(newKey));
    return GetText(key, replaceStr, replacements);
}

Texts LocalizationManager::Placeholders(size_t count) {
    Texts placeholders{"*", "@", "#"};
    // A count of 2 gives "*" and "@"; a count above 3 still gives only the three.
    placeholders.resize(std::min(count, placeholders.size()));
    return placeholders;
}

std::string LocalizationManager::Replace(std::string text, const Texts& replaceStr, const Texts& replaceNewStr) {
    // Each pass also sees what earlier passes put in: "*-@" with "@1" and "2" becomes "@1-@" and
    // then "21-2". Too few replacements make `at` throw, while surplus ones are ignored.
    for (size_t i = 0; i < replaceStr.size(); ++i)
        text = ReplaceAll(std::move(text), replaceStr[i], replaceNewStr.at(i));
    return text;
}

}  // namespace bf
