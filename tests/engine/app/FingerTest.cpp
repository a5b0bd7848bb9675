#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/MainLoop.h"
#include "engine/app/Window.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace bf {
namespace {

using Type = InputEvent::Type;

void Touch(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.tfinger = {.type = type, .touchId = 1, .fingerId = finger, .x = x, .y = y, .pressure = 1};
    SDL_PushEvent(&event);
}

/// The button that SDL makes of a finger, which comes with the finger's own events.
void ButtonMadeOfAFinger(Uint32 type) {
    SDL_Event event{};
    event.button = {.type = type, .which = SDL_TOUCH_MOUSEID, .button = SDL_BUTTON_LEFT, .clicks = 1, .x = 10, .y = 10};
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

/// The mouse's own left button, at a window pixel.
void Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    if (type == SDL_MOUSEMOTION) {
        event.motion = {.type = type, .which = 0, .x = x, .y = y};
    } else {
        event.button = {.type = type, .which = 0, .button = SDL_BUTTON_LEFT, .clicks = 1, .x = x, .y = y};
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&event);
}

void WindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(what)};
    SDL_PushEvent(&event);
}

/// What the game sees of the window's input in one frame.
std::vector<InputEvent> NextFrame(Window& window) {
    std::vector<InputEvent> seen;
    bool focused = true;
    const auto look = [&](float) {
        Input::BeginFrame();
        seen = Input::Events();
    };
    RunFrame(window, look, 1 / 60.f, focused);
    return seen;
}

std::vector<Type> types(const std::vector<InputEvent>& events) {
    std::vector<Type> seen;
    for (const InputEvent& event : events) seen.push_back(event.type);
    return seen;
}

// A tap is one press and one release where the finger was; a second finger down at the same time, and the mouse
// button made of the first, are left out.
TEST(Fingers, TheFirstFingerDownIsThePointerAndATapIsOnePress) {
    Window window{540, 1170};
    Touch(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    ButtonMadeOfAFinger(SDL_MOUSEBUTTONDOWN);
    Touch(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    Touch(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    Touch(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Touch(SDL_FINGERUP, 8, 0.8f, 0.8f);
    Touch(SDL_FINGERUP, 7, 0.5f, 0.5f);
    ButtonMadeOfAFinger(SDL_MOUSEBUTTONUP);
    const std::vector<InputEvent> seen = NextFrame(window);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, Type::PointerDown);
    EXPECT_EQ(seen[0].position, Screen::FromPixel({135, 585}));
    EXPECT_EQ(seen[1].type, Type::PointerMove);
    EXPECT_EQ(seen[2].type, Type::PointerUp);
    EXPECT_EQ(seen[2].position, Screen::FromPixel({270, 585}));

    // Once the first has lifted, the next finger down is the pointer.
    Touch(SDL_FINGERDOWN, 8, 0.5f, 0.25f);
    const std::vector<InputEvent> next = NextFrame(window);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].type, Type::PointerDown);
    EXPECT_EQ(next[0].position, Screen::FromPixel({270, 292.5f}));
    Touch(SDL_FINGERUP, 8, 0.5f, 0.25f);
    NextFrame(window);
}

// A mouse and a touch screen on one computer: whichever presses first holds the press until it ends, and the other
// neither moves it, ends it, nor starts a second one meanwhile; the next press may be either's.
TEST(Fingers, TheMouseAndAFingerNeverShareAPress) {
    Window window{540, 1170};

    // A finger drags while the mouse is moved and clicked elsewhere.
    Touch(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    Mouse(SDL_MOUSEMOTION, 400, 100);
    Mouse(SDL_MOUSEBUTTONDOWN, 400, 100);
    Touch(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 400, 100);
    Touch(SDL_FINGERUP, 7, 0.5f, 0.5f);
    std::vector<InputEvent> seen = NextFrame(window);
    ASSERT_EQ(types(seen), (std::vector{Type::PointerDown, Type::PointerMove, Type::PointerUp}));
    EXPECT_EQ(seen[1].position, Screen::FromPixel({270, 585}));
    EXPECT_EQ(seen[2].position, Screen::FromPixel({270, 585}));

    // The mouse drags while a finger taps elsewhere.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    Touch(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    Mouse(SDL_MOUSEMOTION, 300, 200);
    Touch(SDL_FINGERUP, 8, 0.9f, 0.9f);
    NextFrame(window);
    EXPECT_TRUE(Input::IsPointerHeld());
    EXPECT_EQ(Input::PointerPosition(), window.ToScreen(300, 200));
    Mouse(SDL_MOUSEBUTTONUP, 300, 200);
    seen = NextFrame(window);
    ASSERT_EQ(types(seen), std::vector{Type::PointerUp});
    EXPECT_EQ(seen[0].position, window.ToScreen(300, 200));

    // Then a finger's press is its own again.
    Touch(SDL_FINGERDOWN, 9, 0.5f, 0.25f);
    Touch(SDL_FINGERUP, 9, 0.5f, 0.25f);
    ASSERT_EQ(types(NextFrame(window)), (std::vector{Type::PointerDown, Type::PointerUp}));
}

// A window put away takes no more of the finger that is down: the press ends there, that finger's lift when the
// window is back is no second release, and the next finger down is the pointer at once.
TEST(Fingers, AFingerHeldAsTheWindowIsPutAwayIsLostWithIt) {
    Window window{540, 1170};
    for (const auto away : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_LOST}) {
        Touch(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
        NextFrame(window);
        ASSERT_TRUE(Input::IsPointerHeld());
        WindowEvent(away);
        const std::vector<InputEvent> lost = NextFrame(window);
        ASSERT_EQ(lost.size(), 1u) << away;
        EXPECT_EQ(lost[0].type, Type::PointerLost);
        EXPECT_FALSE(Input::IsPointerHeld());
        EXPECT_EQ(Input::PointerPosition(), Screen::FromPixel({135, 585}));

        Touch(SDL_FINGERDOWN, 8, 0.5f, 0.25f);
        Touch(SDL_FINGERUP, 7, 0.25f, 0.5f);
        Touch(SDL_FINGERUP, 8, 0.5f, 0.25f);
        const std::vector<InputEvent> next = NextFrame(window);
        ASSERT_EQ(next.size(), 2u) << away;
        EXPECT_EQ(next[0].type, Type::PointerDown);
        EXPECT_EQ(next[0].position, Screen::FromPixel({270, 292.5f}));
        EXPECT_EQ(next[1].type, Type::PointerUp);
        EXPECT_EQ(next[1].position, Screen::FromPixel({270, 292.5f}));
    }
}

// A press lost for a reason that the window's own events do not tell (a page put away, a touch that the system took
// back) ends after what the window had heard of it, whether or not a frame has taken that yet; the finger's own end,
// which the window hears after, is no release, and the next finger down is the pointer.
TEST(Fingers, APressLostFromOutsideTheWindowsEventsEndsInItsPlaceAmongThem) {
    Window window{540, 1170};
    for (const bool downSeenEarlier : {true, false}) {
        Touch(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
        if (downSeenEarlier) {
            ASSERT_EQ(types(NextFrame(window)), std::vector{Type::PointerDown});
        }
        Touch(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
        LosePress();
        Touch(SDL_FINGERUP, 7, 0.5f, 0.5f);
        Touch(SDL_FINGERDOWN, 8, 0.5f, 0.25f);
        const std::vector<InputEvent> lost = NextFrame(window);
        std::vector expected{Type::PointerMove, Type::PointerLost};
        if (!downSeenEarlier) expected.insert(expected.begin(), Type::PointerDown);
        EXPECT_EQ(types(lost), expected) << downSeenEarlier;
        EXPECT_FALSE(Input::IsPointerHeld());
        EXPECT_EQ(Input::PointerPosition(), Screen::FromPixel({270, 585}));

        const std::vector<InputEvent> next = NextFrame(window);
        ASSERT_EQ(types(next), std::vector{Type::PointerDown}) << downSeenEarlier;
        EXPECT_EQ(next[0].position, Screen::FromPixel({270, 292.5f}));
        Touch(SDL_FINGERUP, 8, 0.5f, 0.25f);
        ASSERT_EQ(types(NextFrame(window)), std::vector{Type::PointerUp});
    }
}

// A touch that the system takes back alone (a palm that rests beside the finger) is the press's only when it is the
// pointer's: a second finger's leaves the first one's press held, moving and released where it lifts.
TEST(Fingers, ATouchTakenBackFromASecondFingerLeavesTheFirstOnesPressHeld) {
    Window window{540, 1170};
    Touch(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    Touch(SDL_FINGERDOWN, 8, 0.75f, 0.25f);
    LoseTouch(8);
    Touch(SDL_FINGERUP, 8, 0.75f, 0.25f);
    Touch(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Touch(SDL_FINGERUP, 7, 0.5f, 0.5f);
    const std::vector<InputEvent> seen = NextFrame(window);
    ASSERT_EQ(types(seen), (std::vector{Type::PointerDown, Type::PointerMove, Type::PointerUp}));
    EXPECT_EQ(seen[2].position, Screen::FromPixel({270, 585}));

    // The pointer's own touch taken back ends its press, with no release.
    Touch(SDL_FINGERDOWN, 8, 0.25f, 0.5f);
    LoseTouch(8);
    Touch(SDL_FINGERUP, 8, 0.25f, 0.5f);
    EXPECT_EQ(types(NextFrame(window)), (std::vector{Type::PointerDown, Type::PointerLost}));
}

// A mouse that leaves a window which keeps it at its edge (a browser's canvas) is let go beyond that edge: the release,
// which such a window tells where the mouse left, presses nothing that lies at the edge. Back in the window before the
// release, the mouse is heard where it is again.
TEST(Mouse, LetGoOutsideAWindowThatKeepsItAtItsEdgeIsLetGoBeyondThatEdge) {
    Window window{540, 1170};

    // Pressed on the bottom bar, it leaves by the bottom edge and is let go below the window.
    Mouse(SDL_MOUSEBUTTONDOWN, 150, 1150);
    Mouse(SDL_MOUSEMOTION, 150, 1169);
    WindowEvent(SDL_WINDOWEVENT_LEAVE);
    Mouse(SDL_MOUSEBUTTONUP, 150, 1169);
    std::vector<InputEvent> seen = NextFrame(window);
    ASSERT_EQ(types(seen), (std::vector{Type::PointerDown, Type::PointerMove, Type::PointerUp}));
    EXPECT_LT(seen[2].position.y, 0) << "let go on the bar at the edge";
    EXPECT_EQ(seen[2].position.x, window.ToScreen(150, 0).x);

    // Out by the side and back before the release.
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 600);
    Mouse(SDL_MOUSEMOTION, 539, 600);
    WindowEvent(SDL_WINDOWEVENT_LEAVE);
    WindowEvent(SDL_WINDOWEVENT_ENTER);
    Mouse(SDL_MOUSEMOTION, 500, 620);
    Mouse(SDL_MOUSEBUTTONUP, 500, 620);
    seen = NextFrame(window);
    ASSERT_EQ(types(seen), (std::vector{Type::PointerDown, Type::PointerMove, Type::PointerUp}));
    EXPECT_EQ(seen[2].position, window.ToScreen(500, 620));

    // Leaving with no button down is no press's business.
    Mouse(SDL_MOUSEMOTION, 0, 300);
    WindowEvent(SDL_WINDOWEVENT_LEAVE);
    seen = NextFrame(window);
    ASSERT_EQ(types(seen), std::vector{Type::PointerMove});
    EXPECT_EQ(seen[0].position, window.ToScreen(0, 300));
}

// What an input method composes reaches the game whole as it changes, a long composition too, before what it types.
TEST(TextEntry, WhatAnInputMethodComposesReachesTheGameWhole) {
    Window window{540, 1170};
    const std::string longer = "にほんごのなまえをかいています";
    SDL_Event event{};
    event.edit = {.type = SDL_TEXTEDITING, .start = 0, .length = 2};
    SDL_strlcpy(event.edit.text, "にほ", sizeof event.edit.text);
    SDL_PushEvent(&event);
    event = {};
    event.editExt = {.type = SDL_TEXTEDITING_EXT, .text = SDL_strdup(longer.c_str()), .start = 0, .length = 15};
    SDL_PushEvent(&event);
    event = {};
    event.text.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, "日本語", sizeof event.text.text);
    SDL_PushEvent(&event);
    const std::vector<InputEvent> seen = NextFrame(window);
    ASSERT_EQ(types(seen), (std::vector{Type::Composition, Type::Composition, Type::Text}));
    EXPECT_EQ(seen[0].text, "にほ");
    EXPECT_EQ(seen[1].text, longer);
    EXPECT_EQ(seen[2].text, "日本語");
}

// The input method hears where the name field stands in the window's own coordinates: a click at the top left of what
// it was told lands at the top left of the field.
TEST(TextEntry, AnInputMethodHearsWhereTheFieldStandsInTheWindow) {
    Window window{540, 1170};
    window.FitScreen();
    const Rect field{{100, 1200}, {700, 1300}};
    const WindowPlace told = window.ToWindow(field);
    EXPECT_NEAR(told.width, field.Width() * 540 / Screen::Width(), 1);
    EXPECT_NEAR(told.height, field.Height() * 540 / Screen::Width(), 1);
    const Vec2 clicked = window.ToScreen(told.x, told.y);
    EXPECT_NEAR(clicked.x, field.min.x, 2);
    EXPECT_NEAR(clicked.y, field.max.y, 2);
}

}  // namespace
}  // namespace bf
