#include "ui/lobby/settings/NicknameRules.h"

#include <algorithm>
#include <locale>

#include "engine/text/Bidi.h"
#include "engine/text/Markup.h"
#include "platform/Files.h"
#include "support/content/ContentPath.h"
#include "support/text/Strings.h"

namespace bf {

namespace {

/// Knows the letters and cases of every script, whatever the device's language.
const std::locale& Unicode() {
    static const std::locale locale("C.UTF-8");
    return locale;
}

/// Calls `visit` with each character and its bytes. Each byte that is not UTF-8 counts as a blank.
template <class Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
    const auto& decoder = std::use_facet<std::codecvt<wchar_t, char, std::mbstate_t>>(Unicode());
    while (!text.empty()) {
        std::mbstate_t state{};
        wchar_t character = 0;
        wchar_t* written = nullptr;
        const char* read = nullptr;
        decoder.in(state, text.data(), text.data() + text.size(), read, &character, &character + 1, written);
        const bool isValid = written != &character;
        const size_t size = isValid ? static_cast<size_t>(read - text.data()) : 1;
        visit(isValid ? character : L' ', text.substr(0, size));
        text.remove_prefix(size);
    }
}

std::wstring Folded(std::string_view text) {
    std::wstring folded;
    ForEachCharacter(text, [&](wchar_t character, std::string_view) { folded += std::toupper(character, Unicode()); });
    return folded;
}

}  // namespace

NicknameRules::NicknameRules(std::string_view badWordsText) {
    // Each entry as it stands: an empty one (two commas in a row, a comma at an end) is in every name.
    for (const std::string_view word : Split(badWordsText, ',')) badWords.push_back(Folded(word));
}

NicknameRules NicknameRules::Load() {
    return NicknameRules(Trim(platform::ReadFileIfPresent(ContentPath("forbidden_words.txt")).value()));
}

std::string NicknameRules::Filter(std::string_view text, bool isTyping) {
    std::string filtered;
    // A mark belongs to the letter it stands on (a Thai tone, an Arabic vowel), and is kept with it, up to the most
    // that a letter carries in writing; more would pile up out of the name's row.
    bool afterLetter = false;
    int marks = 0;
    ForEachCharacter(text, [&](wchar_t character, std::string_view bytes) {
        // A few of what writing leaves unseen class as letters or marks: the Hangul fillers, which would make a name
        // of nothing, and the selectors and joiners on a letter.
        const bool isVisible = !IsInvisible(static_cast<char32_t>(character));
        const bool isMark = isVisible && afterLetter && bidi::IsMark(character);
        if (isMark && marks == MaxMarksPerLetter) return;
        if (isMark || (isVisible && std::isalnum(character, Unicode()))) {
            filtered += bytes;
            marks = isMark ? marks + 1 : 0;
            afterLetter = true;
        } else {
            if (!filtered.empty()) filtered += ' ';
            afterLetter = false;
        }
    });
    return isTyping ? filtered : std::string(Trim(filtered));
}

int NicknameRules::Length(std::string_view text) {
    int units = 0;
    ForEachCharacter(text, [&](wchar_t character, std::string_view) { units += character > 0xFFFF ? 2 : 1; });
    return units;
}

std::string NicknameRules::Shown(std::string_view name) const {
    std::string shown;
    int units = 0;
    size_t letterStart = 0;  // of the last letter kept, whose marks follow it
    bool isCut = false;
    ForEachCharacter(Filter(name), [&](wchar_t character, std::string_view bytes) {
        if (isCut) return;
        units += character > 0xFFFF ? 2 : 1;
        const bool isMark = bidi::IsMark(character);
        if (units > MaxChar) {
            // A letter is shown with all its marks or not at all.
            if (isMark) shown.resize(letterStart);
            isCut = true;
            return;
        }
        if (!isMark) letterStart = shown.size();
        shown += bytes;
    });
    shown = std::string(Trim(shown));
    return Allows(shown) ? shown : std::string();
}

bool NicknameRules::IsBadWords(std::string_view text) const {
    const std::wstring folded = Folded(text);
    return std::ranges::any_of(badWords, [&](const auto& word) { return folded.find(word) != std::wstring::npos; });
}

NicknameRules::Fault NicknameRules::Check(std::string_view text) const {
    const int length = Length(text);
    if (length < MinChar) return Fault::TooShort;
    if (length > MaxChar) return Fault::TooLong;
    return IsBadWords(text) ? Fault::Forbidden : Fault::None;
}

}  // namespace bf
