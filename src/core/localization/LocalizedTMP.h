#pragma once

#include <tuple>

#include "core/localization/LocalizationManager.h"

namespace bf {

class Label;

/// Shows the text of a key in the label on its node, and repeats its last look-up when the language changes.
/// A missing key shows the text of "nodata". Every look-up also works while the node is hidden.
class LocalizedTMP : public Component {
public:
    /// With the empty key the label is left alone until the first look-up.
    explicit LocalizedTMP(std::string key = "nodata") : currentKey(std::move(key)) {}

    const std::string& CurrentKey() const { return currentKey; }
    Ref<Label> Text() const;

    LocalizedTMP& LocalizeByKey(const std::string& key);
    LocalizedTMP& LocalizeByKey(const std::string& key, const std::string& addedStr);
    LocalizedTMP& LocalizeByKey(const std::string& key, const OneText& replaceStr, const std::string& replaceNewStr);
    /// `LocalizeByKey(key, {"*", "@"}, {chapter, stage})`.
    LocalizedTMP& LocalizeByKey(const std::string& key, const Texts& replaceStr, const Texts& replaceNewStr);

    /// Fills the placeholders "*", "@" and "#", in that order, with numbers or texts: `Localize("text_level", 3)`.
    /// A function in their place writes its value again at each change of language, as a number whose marks follow
    /// the language: `Localize(key, [rate] { return FormatFixed(rate, 2); })`.
    template <class... Values>
    LocalizedTMP& Localize(const std::string& key, const Values&... values) {
        return Show(key, [kept = std::tuple{Kept(values)...}](std::string text) {
            return std::apply(
                [&](const auto&... each) {
                    return LocalizationManager::Replace(
                        std::move(text), LocalizationManager::Placeholders(sizeof...(each)), Texts{ToText(each)...});
                },
                kept);
        });
    }

    /// Puts the text of the key `replaceNewKey` in place of the placeholder, before any further replacements.
    LocalizedTMP& LocalizedByReplaceKey(const std::string& key, const std::string& replaceKey,
                                        const std::string& replaceNewKey);
    LocalizedTMP& LocalizedByReplaceKey(const std::string& key, const std::string& replaceKey,
                                        const std::string& replaceNewKey, const OneText& replaceStr,
                                        const std::string& replaceNewStr);
    LocalizedTMP& LocalizedByReplaceKey(const std::string& key, const std::string& replaceKey,
                                        const std::string& replaceNewKey, const Texts& replaceStrArray,
                                        const Texts& replaceNewStrArray);

    void ChangeKey(const std::string& key) { LocalizeByKey(key); }
    /// Shows a finished text. After the marker "[RichText]", braces stand for the angle brackets of markup.
    void SetText(std::string localizedText);
    /// Shows a text that is no key's, such as a price, and keeps it when the language changes.
    void ShowAsIs(std::string text);

protected:
    void OnAttach() override;
    void OnCreate() override;

private:
    /// Turns the key's text into what is shown.
    using Composer = std::function<std::string(std::string text)>;

    /// A value as it is written now, or the function that writes it.
    template <class Value>
    static auto Kept(const Value& value) {
        if constexpr (std::invocable<const Value&>) {
            return value;
        } else {
            return ToText(value);
        }
    }

    LocalizedTMP& Show(const std::string& key, Composer composer);
    void ApplyLookup();
    void OnLanguageChanged();

    std::string currentKey;
    Composer compose;
    bool isInitialized = false;
};

/// Shows the text of a key once, with no markup, no stand-in for a missing key and no care for later language changes.
class LocalizedText : public Component {
public:
    explicit LocalizedText(std::string key) : currentKey(std::move(key)) {}

    void LocalizeByKey(const std::string& key);
    void LocalizeByKey(const std::string& key, const std::string& replaceStr, const std::string& replaceNewStr);

protected:
    void OnCreate() override { LocalizeByKey(currentKey); }

private:
    std::string currentKey;
};

}  // namespace bf
