#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bf {

/// What a nickname may be: 2 to 10 letters, digits and inner blanks, in any script, with no forbidden word in them.
class NicknameRules {
public:
    // In UTF-16 units.
    static constexpr int MinChar = 2;
    static constexpr int MaxChar = 10;
    /// Marks kept on one letter: a Thai vowel and its tone, or a Hebrew letter's dot, dagesh and vowel.
    static constexpr int MaxMarksPerLetter = 3;

    /// The forbidden words, parted by commas, each as it stands: an empty one is in every text.
    explicit NicknameRules(std::string_view badWordsText);
    /// With the packaged list.
    static NicknameRules Load();

    /// Turns everything but visible letters, digits and the marks on a letter into blanks, and drops those at the
    /// start. Those at the end go too unless the name is still being typed, where a blank waits for the next word. A
    /// letter keeps `MaxMarksPerLetter` marks at most.
    static std::string Filter(std::string_view text, bool isTyping = false);
    static int Length(std::string_view text);
    /// A name as others see it: filtered as the popup filters what is typed and cut to `MaxChar`, so that one written
    /// into a record by other means still fits its row, reads in its own direction and hides in no invisible character;
    /// empty where what is left is one the popup would have refused, too short or with a forbidden word (among them
    /// the names of the game's own staff).
    std::string Shown(std::string_view name) const;

    /// Whatever their case, and wherever they stand in the text.
    bool IsBadWords(std::string_view text) const;

    /// What keeps a name from being taken, the first of them where there are several.
    enum class Fault { None, TooShort, TooLong, Forbidden };
    Fault Check(std::string_view text) const;
    bool Allows(std::string_view text) const { return Check(text) == Fault::None; }

private:
    std::vector<std::wstring> badWords;
};

}  // namespace bf
