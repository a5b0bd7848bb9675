#include "ui/effects/reveals/AnimatedTextDisplay.h"

#include "support/log/Log.h"

namespace bf {

namespace {

/// In UTF-16 units, which is what a label's limit counts.
int Utf16Length(std::string_view utf8) {
    int length = 0;
    for (unsigned char byte : utf8) length += (byte & 0xC0) == 0x80 ? 0 : byte >= 0xF0 ? 2 : 1;
    return length;
}

}  // namespace

void AnimatedTextDisplay::OnCreate() {
    textComponent = GetNode().Get<Label>();
    if (textComponent) return;
    log::Error("{} has no text to type", GetNode().Path());
    SetEnabled(false);
}

void AnimatedTextDisplay::StartTypewriter() {
    StopTypewriter();
    if (textComponent) StartRoutine(Type());
}

void AnimatedTextDisplay::SetText(std::string text) {
    if (textComponent) textComponent->SetText(std::move(text));
    StartTypewriter();
}

Routine AnimatedTextDisplay::Type() {
    textComponent->visibleCharacters = 0;
    co_await WaitSeconds(startDelay);
    const int length = Utf16Length(textComponent->Text());
    co_await effects::Animate(length / typewriterSpeed, [this, length](float time) {
        // In the end no limit, so that a text set later, as by a change of language, shows whole.
        textComponent->visibleCharacters = time < 1 ? static_cast<int>(time * length) : -1;
    });
}

}  // namespace bf
