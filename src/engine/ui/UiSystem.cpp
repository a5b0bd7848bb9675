/*
 * Passes each input event of a frame to the gesture, to the scroll view under the pointer or to
 * the field being edited, and draws the display list. The one gesture lives across frames, because
 * a press and its release may arrive in different ones.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/ui/DisplayList.h"
#include "engine/ui/Gesture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"

namespace bf {
namespace {

Gesture gesture;

// Only a hit on the field's own node keeps the editing; a press on another node, or on none, ends
// it.
void EndEditUnlessAt(Vec2 point) {
    if (auto field = TextInput::Focused(); field && UiSystem::HitTest(point) != &field->GetNode()) field->EndEdit();
}

// The nearest enabled view at or above the hit node takes the wheel, so an outer one stays still;
// disabled ones are passed over.
void TurnWheel(const InputEvent& event) {
    for (const Node* node = UiSystem::HitTest(event.position).Get(); node; node = node->Parent()) {
        if (auto list = node->Get<ScrollView>(); list && list->IsEnabled()) return list->OnWheel(event.notches);
    }
}

void Edit(const InputEvent& event) {
    const auto field = TextInput::Focused();
    if (!field) return;
    if (event.type == InputEvent::Type::Text) return field->Type(event.text);
    if (event.type == InputEvent::Type::Composition) return field->Compose(event.text);
    if (event.type == InputEvent::Type::Retype) return field->Retype(event.text, event.afresh);
    // Comes before the switch, so a key the field has no use for is consumed too; with no field
    // focused, keys are left alone.
    Input::ConsumeKey(event.key);
    switch (event.key) {
        case Key::Backspace: return field->EraseBefore();
        case Key::Delete: return field->EraseAfter();
        case Key::Left: return field->MoveCaret(-1);
        case Key::Right: return field->MoveCaret(1);
        case Key::Home: return field->MoveCaretToStart();
        case Key::End: return field->MoveCaretToEnd();
        case Key::Back:
        case Key::Enter: return field->EndEdit();
    }
}

void Dispatch(const InputEvent& event) {
    switch (event.type) {
        // Editing ends first, so `OnEndEdit` is raised before the gesture learns of the press.
        case InputEvent::Type::PointerDown: EndEditUnlessAt(event.position); return gesture.Press(event.position);
        case InputEvent::Type::PointerMove: return gesture.Move(event.position);
        case InputEvent::Type::PointerUp: return gesture.Release(event.position);
        case InputEvent::Type::PointerLost: return gesture.Lose();
        case InputEvent::Type::Wheel: return TurnWheel(event);
        case InputEvent::Type::Key:
        case InputEvent::Type::Text:
        case InputEvent::Type::Composition:
        case InputEvent::Type::Retype: return Edit(event);
    }
}

}  // namespace

void UiSystem::ProcessInput() {
    Input::BeginFrame();
    // A copy, because consuming a key changes the list.
    for (const InputEvent& event : std::vector(Input::Events())) Dispatch(event);
}

void UiSystem::Draw(Painter& painter) {
    painter.SetView(Screen::Window());
    // Only backdrops that bleed and lights that overhang reach into the window's margins; all else stays on the
    // screen, as what slides in from beyond its edges is meant to.
    painter.PushClip({{}, Screen::Size()}, {});
    DisplayList::Drawn().Draw(painter);
    painter.PopClip();
}

// Asks the same gesture that `Dispatch` feeds, so the listing judges a tap by the state that real
// presses meet.
bool UiSystem::WouldIgnorePress(Vec2 point, const Ref<Node>& node) { return gesture.IsStraySecondTap(point, node); }

// Builds a display list on every call; to test many points, keep one list and ask it directly.
// Gives null where nothing is hit.
Ref<Node> UiSystem::HitTest(Vec2 point) {
    const DisplayList shown(DisplayList::Purpose::Input);
    const auto* hit = shown.HitTest(point);
    return hit ? hit->node : nullptr;
}

}  // namespace bf
