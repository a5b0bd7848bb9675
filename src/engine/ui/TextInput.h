#pragma once

#include <optional>
#include <string>

#include "engine/ui/PointerHandler.h"

namespace bf {

class Label;

/// A one-line field that is edited at its caret. A tap starts editing and puts the caret where it landed; the arrow,
/// Home and End keys move it. Enter, the back key, a tap elsewhere or hiding the field ends the editing. What an input
/// method is composing shows at the caret, apart from the text, until it is typed.
class TextInput : public PointerHandler {
public:
    Ref<Label> label;
    /// Optional: shown while the field is empty and not being edited.
    Ref<Node> placeholder;
    /// Optional: a child of the label, which blinks where typing goes.
    Ref<Node> caret;
    /// In UTF-16 units, for what is typed; 0 for no limit.
    int characterLimit = 0;
    /// In UTF-8 bytes, for a text kept where bytes are counted; 0 for no limit.
    int byteLimit = 0;
    bool interactable = true;
    /// Shows a star for each character instead of the text, for secrets.
    bool masked = false;

    /// Also raised by `SetText`, which a handler may call.
    Event<const std::string&> OnChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& Text() const { return text; }
    /// While the field is edited, the caret keeps its place among the characters after it, so that a handler may
    /// rewrite what stands before; otherwise it goes to the end.
    void SetText(std::string value);

    /// The field being edited, if any.
    static Ref<TextInput> Focused();
    void Focus();
    void EndEdit();
    /// Inserts at the caret, as far as `characterLimit` and `byteLimit` allow.
    void Type(std::string_view typed);
    /// Shows what an input method is composing at the caret, in place of what it showed before; the text is unchanged.
    void Compose(std::string_view composing);
    /// Types what an input method composes, whole, in place of what the last `Retype` typed, as far as the limits
    /// allow; `afresh` (a new word), or once anything else has changed the text or moved the caret, at the caret. A
    /// word so typed as it grows replaces just what the field kept of its last change, whatever the limits or a
    /// handler of `OnChanged` left out of it, and never a character typed before it.
    void Retype(std::string_view composed, bool afresh);
    /// An emoji goes whole, with what joins it (a skin tone, a flag's second letter, the rest of a family); a letter
    /// loses its last mark first.
    void EraseBefore();
    void EraseAfter();
    /// By characters as a player sees them: a letter with the marks on it, an emoji with what joins it. Negative goes
    /// left.
    void MoveCaret(int characters);
    void MoveCaretToStart() { caretByte = 0; }
    void MoveCaretToEnd() { caretByte = text.size(); }

    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnDisable() override { EndEdit(); }
    void OnLateFrame() override;

    /// Raises `OnChanged` when the text changes.
    void Replace(std::string value, size_t caret);
    /// Types in place of the text from the byte `from` up to the caret.
    void TypeOver(size_t from, std::string_view typed);
    /// Puts the text, and what is being composed at the caret, into the label: as much of it as fits.
    void Show();
    void PlaceCaretAt(Vec2 screenPoint);
    /// The caret's place one character on, the way of the arrow (negative: left), as the characters are drawn.
    size_t StepDrawn(int way);

    std::string text;
    /// A byte offset into `text`, at the start of a character.
    size_t caretByte = 0;
    /// While editing, what an input method is composing.
    std::string composing;
    /// What the last `Retype` typed: where it starts, in the text as it left it, which has the caret at its end.
    struct Retyped {
        size_t from = 0;
        std::string text;
        size_t caret = 0;
    };
    std::optional<Retyped> retyped;
    /// The byte offsets in `text` of what the label shows.
    size_t shownFrom = 0, shownTo = 0;
    /// What the label was last filled for.
    struct Shown {
        std::string text, composing;
        size_t caret = 0;
        bool editing = false;
        Rect box;

        bool operator==(const Shown&) const = default;
    };
    Shown shown;
};

}  // namespace bf
