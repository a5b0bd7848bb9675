#pragma once

#include "engine/ui/PointerHandler.h"

namespace bf {

class Label;

/// A one-line field that is edited at its end. A tap starts editing; Enter, the back key, a tap elsewhere or hiding the
/// field ends it.
class TextInput : public PointerHandler {
public:
    Ref<Label> label;
    /// Optional: shown while the field is empty and not being edited.
    Ref<Node> placeholder;
    /// Optional: a child of the label, which blinks after the last character.
    Ref<Node> caret;
    /// In UTF-16 units, for what is typed; 0 for no limit.
    int characterLimit = 0;
    bool interactable = true;

    /// Also raised by `SetText`, which a handler may call.
    Event<const std::string&> OnChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& Text() const { return text; }
    void SetText(std::string value);

    /// The field being edited, if any.
    static Ref<TextInput> Focused();
    void Focus();
    void EndEdit();
    void Type(std::string_view typed);
    void EraseLast();

    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnDisable() override { EndEdit(); }
    void OnLateFrame() override;

    std::string text;
};

}  // namespace bf
