#include "engine/ui/TextInput.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"

namespace bf {
namespace {

Ref<TextInput> focused;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

int Utf16Units(std::string_view text) {
    int units = 0;
    for (unsigned char byte : text) units += IsContinuation(byte) ? 0 : byte >= 0xF0 ? 2 : 1;
    return units;
}

void DropLastCharacter(std::string& text) {
    while (!text.empty() && IsContinuation(text.back())) text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace

void TextInput::SetText(std::string value) {
    if (value == text) return;
    text = value;
    if (label) {
        label->SetRich(false);
        label->SetText(text);
    }
    OnChanged(value);
}

Ref<TextInput> TextInput::Focused() { return focused; }

void TextInput::Focus() {
    if (focused && focused != this) focused->EndEdit();
    focused = this;
    Input::WantsText = true;
}

void TextInput::EndEdit() {
    if (focused != this) return;
    focused = nullptr;
    Input::WantsText = false;
    OnEndEdit(std::string(text));
}

void TextInput::Type(std::string_view typed) {
    std::string added(typed);
    std::erase_if(added, [](unsigned char byte) { return byte < ' '; });
    while (characterLimit > 0 && !added.empty() && Utf16Units(text) + Utf16Units(added) > characterLimit) {
        DropLastCharacter(added);
    }
    SetText(text + added);
}

void TextInput::EraseLast() {
    std::string shorter = text;
    DropLastCharacter(shorter);
    SetText(std::move(shorter));
}

void TextInput::OnPointerClick(const PointerEvent&) {
    if (interactable) Focus();
}

void TextInput::OnLateFrame() {
    const bool editing = focused == this;
    if (placeholder) placeholder->SetActive(text.empty() && !editing);
    if (!caret || !label) return;
    caret->SetActive(editing && std::fmod(Time::RealElapsed(), 1) < 0.6);
    if (editing) caret->SetLocalPosition(label->Lines().EndCaret());
}

}  // namespace bf
