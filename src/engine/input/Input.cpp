#include "engine/input/Input.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace bf {
namespace {

using Type = InputEvent::Type;

std::vector<InputEvent> posted;
std::vector<InputEvent> current;
Vec2 pointer;
bool held = false;
int64_t presses = 0;

bool Happened(Type type) { return std::ranges::find(current, type, &InputEvent::type) != current.end(); }

auto IsPressOf(Key key) {
    return [key](const InputEvent& event) { return event.type == Type::Key && event.key == key; };
}

}  // namespace

Vec2 Input::PointerPosition() { return pointer; }
bool Input::IsPointerHeld() { return held; }
bool Input::WasPointerPressed() { return Happened(Type::PointerDown); }
bool Input::WasPointerReleased() { return Happened(Type::PointerUp); }
int64_t Input::Presses() { return presses; }
bool Input::WasKeyPressed(Key key) { return std::ranges::any_of(current, IsPressOf(key)); }
void Input::ConsumeKey(Key key) { std::erase_if(current, IsPressOf(key)); }
const std::vector<InputEvent>& Input::Events() { return current; }

void Input::PostPointerDown(Vec2 position) { posted.push_back({.type = Type::PointerDown, .position = position}); }
void Input::PostPointerUp(Vec2 position) { posted.push_back({.type = Type::PointerUp, .position = position}); }
void Input::PostPointerLost() { posted.push_back({.type = Type::PointerLost}); }
void Input::PostKey(Key key) { posted.push_back({.type = Type::Key, .key = key}); }
void Input::PostText(std::string text) { posted.push_back({.type = Type::Text, .text = std::move(text)}); }
void Input::PostComposition(std::string text) {
    posted.push_back({.type = Type::Composition, .text = std::move(text)});
}
void Input::PostRetype(std::string text, bool afresh) {
    posted.push_back({.type = Type::Retype, .text = std::move(text), .afresh = afresh});
}

void Input::PostPointerMove(Vec2 position) {
    // A mouse reports far more often than frames come, and only where it got to matters.
    if (!posted.empty() && posted.back().type == Type::PointerMove) posted.pop_back();
    posted.push_back({.type = Type::PointerMove, .position = position});
}

void Input::PostWheel(Vec2 position, float notches) {
    posted.push_back({.type = Type::Wheel, .position = position, .notches = notches});
}

void Input::BeginFrame() {
    // Up to the end of the first press, so that what a tap opens (a popup, the loading cover) stands before the next
    // tap reaches the screens, however many a slow frame gathered; and short of a second back key, which a frame hears
    // once, so that each press of a quick double goes back a step.
    auto taken = posted.begin();
    for (bool hasBack = false; taken != posted.end(); ++taken) {
        if (IsPressOf(Key::Back)(*taken) && std::exchange(hasBack, true)) break;
        if (taken->type == Type::PointerUp || taken->type == Type::PointerLost) {
            ++taken;
            break;
        }
    }
    current.assign(std::make_move_iterator(posted.begin()), std::make_move_iterator(taken));
    posted.erase(posted.begin(), taken);
    for (const InputEvent& event : current) {
        if (event.type == Type::Key || event.type == Type::Text || event.type == Type::Composition ||
            event.type == Type::Retype)
            continue;
        if (event.type != Type::PointerLost) pointer = event.position;
        if (event.type == Type::PointerDown) {
            held = true;
            ++presses;
        }
        if (event.type == Type::PointerUp || event.type == Type::PointerLost) held = false;
    }
}

}  // namespace bf
