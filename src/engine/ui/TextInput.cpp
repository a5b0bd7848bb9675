#include "engine/ui/TextInput.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/text/Bidi.h"
#include "engine/text/LineBreaks.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

namespace bf {
namespace {

Ref<TextInput> focused;

/// Carets nearer than this, in the label's units, stand in one place.
constexpr float kSameCaret = 0.5f;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

int Utf16Units(std::string_view text) {
    int units = 0;
    for (unsigned char byte : text) units += IsContinuation(byte) ? 0 : byte >= 0xF0 ? 2 : 1;
    return units;
}

size_t PreviousCharacter(std::string_view text, size_t byte) {
    if (byte == 0) return 0;
    do --byte;
    while (byte > 0 && IsContinuation(text[byte]));
    return byte;
}

size_t NextCharacter(std::string_view text, size_t byte) {
    if (byte >= text.size()) return text.size();
    do ++byte;
    while (byte < text.size() && IsContinuation(text[byte]));
    return byte;
}

/// The code point whose first byte is at the byte.
char32_t CodeAt(std::string_view text, size_t byte) { return line_breaks::NextLetter(text, byte).value_or(0); }

constexpr char32_t kJoiner = 0x200D;

bool IsRegionalIndicator(char32_t code) { return code >= 0x1F1E6 && code <= 0x1F1FF; }

/// What joins the character before it into one that an emoji draws: the joiner and what it joins, a variation
/// selector, a skin tone, a flag's tags and a keycap; and a flag's second letter.
bool JoinsAnEmoji(char32_t code) {
    return code == kJoiner || (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0x1F3FB && code <= 0x1F3FF) ||
           (code >= 0xE0020 && code <= 0xE007F) || (code >= 0xE0100 && code <= 0xE01EF) || code == 0x20E3 ||
           IsRegionalIndicator(code);
}

/// The starts of the characters that a player sees as one, each letter with the marks on it and each emoji with what
/// joins it, and the text's end.
std::vector<size_t> Joined(std::string_view text) {
    std::vector<size_t> starts;
    char32_t before = 0;
    int flagLetters = 0;
    for (size_t byte = 0; byte < text.size(); byte = NextCharacter(text, byte)) {
        const char32_t code = CodeAt(text, byte);
        const bool isFlagHalf = IsRegionalIndicator(code) && flagLetters % 2 == 1;
        flagLetters = IsRegionalIndicator(code) ? flagLetters + 1 : 0;
        const bool joins = byte > 0 && (before == kJoiner || isFlagHalf || bidi::IsMark(code) ||
                                        (JoinsAnEmoji(code) && !IsRegionalIndicator(code)));
        if (!joins) starts.push_back(byte);
        before = code;
    }
    starts.push_back(text.size());
    return starts;
}

/// The start of the joined character that holds the byte, or the byte itself where one starts there.
size_t JoinedStart(std::string_view text, size_t byte) {
    const std::vector<size_t> starts = Joined(text);
    return *std::prev(std::upper_bound(starts.begin(), starts.end(), byte));
}

/// The start of the joined character that ends at the byte or holds it; 0 at the text's start.
size_t JoinedBefore(std::string_view text, size_t byte) {
    const std::vector<size_t> starts = Joined(text);
    const auto after = std::lower_bound(starts.begin(), starts.end(), byte);
    return after == starts.begin() ? 0 : *std::prev(after);
}

/// The end of the joined character that starts at the byte or holds it; the text's end there.
size_t JoinedAfter(std::string_view text, size_t byte) {
    const std::vector<size_t> starts = Joined(text);
    const auto after = std::upper_bound(starts.begin(), starts.end(), byte);
    return after == starts.end() ? text.size() : *after;
}

/// The byte offset of the character that starts `units` UTF-16 units into the text.
size_t ByteOfUnit(std::string_view text, int units) {
    size_t byte = 0;
    while (byte < text.size() && units > 0) {
        units -= Utf16Units(text.substr(byte, 1));
        byte = NextCharacter(text, byte);
    }
    return byte;
}

/// The bytes of the whole characters at the start of the text that take at most `units` UTF-16 units.
size_t BytesWithin(std::string_view text, int units) {
    size_t byte = 0;
    for (size_t next = 0; byte < text.size(); byte = next) {
        next = NextCharacter(text, byte);
        units -= Utf16Units(text.substr(byte, next - byte));
        if (units < 0) break;
    }
    return byte;
}

/// The bytes of the whole characters at the start of the text that take at most `bytes` bytes.
size_t WholeWithin(std::string_view text, size_t bytes) {
    if (bytes >= text.size()) return text.size();
    while (bytes > 0 && IsContinuation(text[bytes])) --bytes;
    return bytes;
}

/// A field holds one line: the line breaks and tabs of a paste stand between its words as one blank, and no other
/// control character is kept.
std::string OnOneLine(std::string_view typed) {
    std::string line;
    bool apart = false;
    for (const char byte : typed) {
        const bool isGap = byte == '\t' || byte == '\n' || byte == '\r';
        apart |= isGap;
        if (isGap || static_cast<unsigned char>(byte) < ' ') continue;
        if (std::exchange(apart, false) && !line.empty()) line += ' ';
        line += byte;
    }
    return line;
}

}  // namespace

void TextInput::SetText(std::string value) {
    const size_t after = focused == this ? text.size() - caretByte : 0;
    const size_t caret = value.size() - std::min(after, value.size());
    Replace(std::move(value), caret);
}

void TextInput::Replace(std::string value, size_t caret) {
    if (value == text) return;
    text = value;
    caretByte = std::min(caret, text.size());
    while (caretByte < text.size() && IsContinuation(text[caretByte])) ++caretByte;
    Show();
    OnChanged(value);
}

void TextInput::Show() {
    if (!label) return;
    const bool editing = focused == this;
    Shown now{text, composing, caretByte, editing, label->GetNode().LocalRect()};
    if (now == shown) return;
    shown = std::move(now);
    label->SetRich(false);
    const size_t caretAt = editing ? caretByte : 0;
    const auto fits = [&](size_t from, size_t to) {
        const std::string_view whole = text;
        std::string part = std::string(whole.substr(from, caretAt - from));
        part += composing;
        part += whole.substr(caretAt, to - caretAt);
        // One star a UTF-16 unit keeps the caret's places those of the text.
        label->SetText(masked ? std::string(Utf16Units(part), '*') : part);
        return !label->Lines().Overflows();
    };
    shownFrom = 0, shownTo = text.size();
    if (fits(shownFrom, shownTo)) return;
    // A text too long for the field shows as much as fits: up to its end where the caret stands far enough on,
    // otherwise from the caret on; never part of a joined character.
    std::vector<size_t> starts = Joined(text);
    const auto before = std::ranges::partition_point(starts, [&](size_t start) { return start < caretAt; });
    std::vector<size_t> froms(starts.begin(), before);
    froms.push_back(caretAt);
    const auto fitsToEnd = [&](size_t from) { return fits(from, text.size()); };
    const auto from = std::ranges::partition_point(froms, [&](size_t start) { return !fitsToEnd(start); });
    shownFrom = from == froms.end() ? caretAt : *from;
    shownTo = text.size();
    if (from == froms.end()) {
        std::vector<size_t> tos(before, starts.end());
        if (tos.empty() || tos.front() != caretAt) tos.insert(tos.begin(), caretAt);
        const auto to = std::ranges::partition_point(tos, [&](size_t end) { return fits(caretAt, end); });
        shownTo = to == tos.begin() ? caretAt : *std::prev(to);
    }
    fits(shownFrom, shownTo);
}

void TextInput::Compose(std::string_view now) {
    if (now == composing) return;
    composing = now;
    Show();
}

Ref<TextInput> TextInput::Focused() { return focused; }

void TextInput::Focus() {
    if (focused && focused != this) focused->EndEdit();
    focused = this;
    retyped.reset();
    Input::WantsText = true;
}

void TextInput::EndEdit() {
    if (focused != this) return;
    focused = nullptr;
    Input::WantsText = false;
    Input::TextArea.reset();
    composing.clear();
    retyped.reset();
    Show();
    OnEndEdit(std::string(text));
}

void TextInput::Type(std::string_view typed) { TypeOver(caretByte, typed); }

void TextInput::TypeOver(size_t from, std::string_view typed) {
    // What was composed is typed now, or has been let go.
    Compose({});
    const std::string kept = text.substr(0, from) + text.substr(caretByte);
    const std::string line = OnOneLine(typed);
    std::string added = line;
    if (characterLimit > 0) added.resize(BytesWithin(added, characterLimit - Utf16Units(kept)));
    if (byteLimit > 0) added.resize(WholeWithin(added, std::max<size_t>(byteLimit, kept.size()) - kept.size()));
    // A flag or a family cut in two would show as its halves.
    if (const size_t cut = added.size(); cut < line.size())
        added.resize(JoinedStart(std::string_view(line).substr(0, NextCharacter(line, cut)), cut));
    Replace(text.substr(0, from) + added + text.substr(caretByte), from + added.size());
}

void TextInput::Retype(std::string_view composed, bool afresh) {
    const bool follows = !afresh && retyped && retyped->text == text && retyped->caret == caretByte;
    const size_t from = follows ? retyped->from : caretByte;
    const std::string before = text.substr(0, from);
    retyped.reset();
    TypeOver(from, composed);
    // A handler that rewrote what stood before leaves no span of the word's own to replace.
    if (from <= caretByte && text.starts_with(before)) retyped = Retyped{from, text, caretByte};
}

void TextInput::EraseBefore() {
    // An emoji goes whole; a letter loses its last mark first, as it was typed.
    const size_t joined = JoinedBefore(text, caretByte);
    size_t start = PreviousCharacter(text, caretByte);
    for (size_t byte = NextCharacter(text, joined); byte < caretByte; byte = NextCharacter(text, byte))
        if (JoinsAnEmoji(CodeAt(text, byte))) start = joined;
    Replace(text.substr(0, start) + text.substr(caretByte), start);
}

void TextInput::EraseAfter() {
    Replace(text.substr(0, caretByte) + text.substr(JoinedAfter(text, caretByte)), caretByte);
}

void TextInput::MoveCaret(int characters) {
    for (; characters < 0; ++characters) caretByte = StepDrawn(-1);
    for (; characters > 0; --characters) caretByte = StepDrawn(1);
}

/// In a text of left-to-right letters alone, the next character in the text's order. With letters drawn right to left
/// among them, the character whose caret, among those shown, stands nearest on that side; with none shown there, the
/// next one into the part of a long text that is not shown, where it lies that way in its paragraph's direction.
size_t TextInput::StepDrawn(int way) {
    const size_t logical = way < 0 ? JoinedBefore(text, caretByte) : JoinedAfter(text, caretByte);
    std::vector<char32_t> codes;
    for (size_t at = 0; const auto code = line_breaks::NextLetter(text, at);) codes.push_back(*code);
    const bidi::Levels levels = bidi::Resolve(codes);
    if (!label || levels.Empty() || !composing.empty() || masked) return logical;
    Show();
    const std::string_view shownText = std::string_view(text).substr(shownFrom, shownTo - shownFrom);
    const auto caretX = [&](size_t byte) {
        return label->Lines().CaretBefore(Utf16Units(shownText.substr(0, byte - shownFrom))).x;
    };
    const float from = caretX(caretByte);
    std::optional<size_t> nearest;
    float nearestX = 0;
    for (const size_t start : Joined(text)) {
        if (start < shownFrom || start > shownTo) continue;
        const float x = caretX(start);
        const bool onThatSide = way < 0 ? x < from - kSameCaret : x > from + kSameCaret;
        if (onThatSide && (!nearest || std::abs(x - from) < std::abs(nearestX - from) - kSameCaret)) {
            nearest = start;
            nearestX = x;
        }
    }
    if (nearest) return *nearest;
    const bool forward = levels.paragraphRightToLeft.front() == (way < 0);
    const bool beyondShown =
        forward ? shownTo < text.size() && caretByte >= shownTo : shownFrom > 0 && caretByte <= shownFrom;
    return beyondShown ? (forward ? JoinedAfter(text, caretByte) : JoinedBefore(text, caretByte)) : caretByte;
}

void TextInput::PlaceCaretAt(Vec2 screenPoint) {
    if (!label) return MoveCaretToEnd();
    const Vec2 point = label->GetNode().ToLocal(Canvas::ScreenToWorld(screenPoint));
    const std::string_view shown = std::string_view(text).substr(shownFrom, shownTo - shownFrom);
    caretByte = JoinedStart(text, shownFrom + ByteOfUnit(shown, label->Lines().CaretNearest(point)));
}

void TextInput::OnPointerClick(const PointerEvent& event) {
    if (!interactable) return;
    Focus();
    PlaceCaretAt(event.position);
}

void TextInput::OnLateFrame() {
    const bool editing = focused == this;
    // What is being composed follows the caret, and the part of a long text shown holds it, in a box that may have
    // been laid out anew.
    Show();
    if (placeholder) placeholder->SetActive(text.empty() && !editing);
    if (caret && label) {
        caret->SetActive(editing && std::fmod(Time::RealElapsed(), 1) < 0.6);
        if (editing) {
            const int before =
                Utf16Units(std::string_view(text).substr(shownFrom, caretByte - shownFrom)) + Utf16Units(composing);
            caret->SetLocalPosition(label->Lines().CaretBefore(before));
        }
    }
    if (!editing) return;
    const Rect typing = (caret ? *caret : GetNode()).WorldRect();
    Input::TextArea = Rect{Canvas::WorldToScreen(typing.min), Canvas::WorldToScreen(typing.max)};
}

}  // namespace bf
