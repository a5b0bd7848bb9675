/*
 * Keeps a label in step with the language by storing a key and a function that composes the shown
 * text from it. The look-up overloads end in `Show`, which stores both and calls `ApplyLookup`;
 * that fetches the text and passes the composed result to `SetText`. A language change runs
 * `ApplyLookup` again on the stored pair. `LocalizedText` has no such subscription and writes
 * straight to its label.
 */
#include "core/localization/LocalizedTMP.h"

#include "core/localization/TMProHyperLink.h"
#include "engine/ui/Label.h"
#include "support/log/Log.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

constexpr char kMissingKey[] = "nodata";
constexpr char kRichMarker[] = "[RichText]";

}  // namespace

Ref<Label> LocalizedTMP::Text() const { return GetNode().Get<Label>(); }

void LocalizedTMP::OnAttach() {
    // The manager has to exist before this component is attached, since its instance is used at
    // once.
    LocalizationManager::Instance()->OnLanguageChanged.Add(this, &LocalizedTMP::OnLanguageChanged);
}

void LocalizedTMP::OnCreate() {
    // A text set before creation wins over the key given to the constructor.
    if (!isInitialized && !currentKey.empty()) LocalizeByKey(currentKey);
}

LocalizedTMP& LocalizedTMP::LocalizeByKey(const std::string& key) {
    return Show(key, [](std::string text) { return text; });
}

LocalizedTMP& LocalizedTMP::LocalizeByKey(const std::string& key, const std::string& addedStr) {
    // The suffix is captured by value because the composer outlives this call and runs again at
    // each language change.
    return Show(key, [addedStr](std::string text) { return text + addedStr; });
}

LocalizedTMP& LocalizedTMP::LocalizeByKey(const std::string& key, const OneText& replaceStr,
                                          const std::string& replaceNewStr) {
    return LocalizeByKey(key, Texts{replaceStr}, Texts{replaceNewStr});
}

LocalizedTMP& LocalizedTMP::LocalizeByKey(const std::string& key, const Texts& replaceStr, const Texts& replaceNewStr) {
    return Show(key, [=](std::string text) {
        return LocalizationManager::Replace(std::move(text), replaceStr, replaceNewStr);
    });
}

LocalizedTMP& LocalizedTMP::LocalizedByReplaceKey(const std::string& key, const std::string& replaceKey,
                                                  const std::string& replaceNewKey) {
    return LocalizedByReplaceKey(key, replaceKey, replaceNewKey, Texts{}, Texts{});
}

LocalizedTMP& LocalizedTMP::LocalizedByReplaceKey(const std::string& key, const std::string& replaceKey,
                                                  const std::string& replaceNewKey, const OneText& replaceStr,
                                                  const std::string& replaceNewStr) {
    return LocalizedByReplaceKey(key, replaceKey, replaceNewKey, Texts{replaceStr}, Texts{replaceNewStr});
}

LocalizedTMP& LocalizedTMP::LocalizedByReplaceKey(const std::string& key, const std::string& replaceKey,
                                                  const std::string& replaceNewKey, const Texts& replaceStrArray,
                                                  const Texts& replaceNewStrArray) {
    return Show(key, [=](std::string text) {
        // Looked up inside the composer, so the inserted text follows the language too, whereas
        // the strings in `replaceNewStrArray` stay as they were passed. Placeholders within the
        // inserted text are filled by the next step.
        text = ReplaceAll(std::move(text), replaceKey, LocalizationManager::Instance()->GetText(replaceNewKey));
        return LocalizationManager::Replace(std::move(text), replaceStrArray, replaceNewStrArray);
    });
}

LocalizedTMP& LocalizedTMP::Show(const std::string& key, Composer composer) {
    currentKey = key;
    compose = std::move(composer);
    ApplyLookup();
    return *this;
}

void LocalizedTMP::ApplyLookup() {
    const auto texts = LocalizationManager::Instance();
    // An empty text counts as missing, just like an unknown key.
    if (texts->GetText(currentKey).empty()) {
        if (!currentKey.empty()) log::Warn("{}: there is no text \"{}\"", Describe(), currentKey);
        currentKey = kMissingKey;
    }
    SetText(compose(texts->GetText(currentKey)));
}

void LocalizedTMP::OnLanguageChanged() {
    // Without a composer there is nothing to repeat: either no look-up has been made yet or
    // `ShowAsIs` cleared it. Calling an empty `std::function` would throw.
    if (compose) ApplyLookup();
}

void LocalizedTMP::SetText(std::string localizedText) {
    // Set here rather than in `Show`, so that `ShowAsIs` also keeps `OnCreate` from overwriting
    // the label.
    isInitialized = true;
    // Tested before the braces are converted, which works because "link=" reads the same in both
    // notations. `GetOrAdd` keeps repeated calls from adding a second handler.
    if (localizedText.find("link=") != std::string::npos) GetNode().GetOrAdd<TMProHyperLink>();
    if (localizedText.find(kRichMarker) != std::string::npos) {
        // The marker goes first, then the braces: "[RichText]{b}Go{/b}" becomes "<b>Go</b>".
        localizedText = LocalizationManager::Replace(std::move(localizedText), {kRichMarker, "{", "}"}, {"", "<", ">"});
        Text()->SetRich(true);
    }
    Text()->SetText(std::move(localizedText));
}

void LocalizedTMP::ShowAsIs(std::string text) {
    // Dropping the composer is what makes `OnLanguageChanged` leave this text alone.
    compose = nullptr;
    SetText(std::move(text));
}

void LocalizedText::LocalizeByKey(const std::string& key) {
    GetNode().Get<Label>()->SetText(LocalizationManager::Instance()->GetText(key));
}

void LocalizedText::LocalizeByKey(const std::string& key, const std::string& replaceStr,
                                  const std::string& replaceNewStr) {
    GetNode().Get<Label>()->SetText(LocalizationManager::Instance()->GetText(key, replaceStr, replaceNewStr));
}

}  // namespace bf
