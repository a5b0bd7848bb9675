#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "engine/text/Fonts.h"
#include "support/record/Enum.h"

namespace bf {

using Texts = std::vector<std::string>;

/// One placeholder. A `std::string` would also accept `{"*", "@"}`, as a range of characters, where a list is meant.
struct OneText : std::string {
    OneText(const char* text) : std::string(text) {}
    OneText(std::string text) : std::string(std::move(text)) {}
};

inline std::string ToText(std::string text) { return text; }
std::string ToText(std::integral auto number) { return std::to_string(number); }
/// A value that a function writes, such as a number in the marks of the language shown.
template <std::invocable Write>
std::string ToText(const Write& write) {
    return write();
}

/// Owns the language that is shown and that language's texts, by key. Until the player chooses a language it follows
/// the device's. A key that the language lacks gives the empty text.
class LocalizationManager : public MySingletonDontDestroy<LocalizationManager> {
public:
    BF_NESTED_ENUM(LanguageType, English = 0, Korean = 1, Japanese = 2, Chinese_Traditional = 3, Chinese_Simplified = 4,
                   German = 5, French = 6, Count = 7);

    /// The preference that holds the player's choice.
    static constexpr char LanguageKey[] = "LocalizationIndex";

    Event<> OnLanguageChanged;

    LanguageType CurrentLanguage() const { return currentLanguage; }
    /// Switches every text on screen and stores the choice.
    void ChangeLanguage(LanguageType lang);
    /// Reads the current language's texts and font again.
    void ChangeFontAndLocalText();

    bool ContainsKey(const std::string& key) const { return localXmlDic.contains(key); }
    std::string GetText(const std::string& key) const;
    std::string GetText(const std::string& key, const OneText& oldText, const std::string& replacedText) const;
    /// Each replacement works on the result of the one before: `GetText(key, {"*", "@"}, {chapter, stage})`.
    std::string GetText(const std::string& key, const Texts& replaceStr, const Texts& replaceNewStr) const;
    /// As `GetText`, but what is put in is the text of another key.
    std::string GetTextKey(const std::string& key, const OneText& replaceStr, const std::string& replaceNewKey) const;
    std::string GetTextKey(const std::string& key, const Texts& replaceStr, const Texts& replaceNewKey) const;

    /// Fills the placeholders "*", "@" and "#", in that order, with numbers or texts: `Format("text_level", 3)`.
    template <class... Values>
    std::string Format(const std::string& key, const Values&... values) const {
        return GetText(key, Placeholders(sizeof...(values)), Texts{ToText(values)...});
    }

    /// A text for what must be said before the game starts, in the language that it would start in, and the forms of
    /// the Chinese characters for that language.
    struct EarlyText {
        std::string text;
        FontRegion font = FontRegion::Korean;
    };
    /// Reads only the preferences in the data folder and the language's texts: the player's choice, else the
    /// device's language, else English. Nothing when the key has no text there, or the texts cannot be read.
    static std::optional<EarlyText> TextBeforeStart(const std::filesystem::path& dataFolder, const std::string& key);

    /// The first so many of "*", "@" and "#".
    static Texts Placeholders(size_t count);
    static std::string Replace(std::string text, const Texts& replaceStr, const Texts& replaceNewStr);

protected:
    void OnAttach() override;
    void OnCreate() override;

private:
    void ParsingXmlLocalizationFile();
    /// The language's font, the marks that its numbers are written in, and the language of what the device says of
    /// its own.
    void LoadLocalFont(LanguageType lang);

    LanguageType currentLanguage = LanguageType::English;
    std::unordered_map<std::string, std::string> localXmlDic;
};

}  // namespace bf
