#include "engine/app/browser/TextEntry.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/app/MainLoop.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextInput.h"

namespace bf {
namespace {

/// The keys that the page passes on from its field, in the order of the page's names for them.
constexpr SDL_Keycode kPassedKeys[] = {SDLK_BACKSPACE, SDLK_DELETE, SDLK_LEFT,   SDLK_RIGHT,
                                       SDLK_HOME,      SDLK_END,    SDLK_RETURN, SDLK_ESCAPE};

// The page's field, placed over the game's field and focused while the game takes text: taps pass through it to the
// canvas, and it shows nothing of itself. What an input method composes (a phone's keyboard composes each word)
// reaches the game as it grows, each change whole, which the game types in place of what the word's last change typed:
// so a change replaces just what the game's field kept of the word (a field at its limit, a filter that drops a sign,
// an emoji that goes whole), and never a letter before it. Once nothing is being composed, the field is emptied, so
// that it holds at most the word under way and the game's own field is the one that holds the text; what comes into
// it empty is a new word. With the field empty, the erasing and moving keys have nothing to act on in it and go to the
// game as keys.
//
// A phone opens its keyboard only for a field focused while the player's touch counts as theirs, and some phones only
// within the touch's own handler: so each tap that ends is passed to the game at once, in a frame of its own, and the
// field is focused in that frame if the tap started the editing. A tap while the game already takes text (on its
// field, since a tap anywhere else ends the editing) focuses the field afresh, which brings back a keyboard that the
// player put away. The field losing its focus to the rest of the page, or to the keyboard's own key that puts it away,
// ends the editing as Enter does; the whole page losing it (to another tab or app) leaves the field with the focus,
// which it has again on coming back.
// clang-format off
EM_JS(void, MakeTextEntry, (), {
    const field = document.createElement("input");
    field.id = "text-entry";
    const attributes = { autocomplete: "off", autocapitalize: "off", autocorrect: "off", spellcheck: "false",
                         enterkeyhint: "done" };
    for (const name in attributes) field.setAttribute(name, attributes[name]);
    // A phone zooms into a field whose letters are smaller than 16 pixels.
    Object.assign(field.style, {
        position: "fixed", margin: "0", padding: "0", border: "0", outline: "none", opacity: "0",
        background: "transparent", color: "transparent", caretColor: "transparent", fontSize: "16px",
        pointerEvents: "none", left: "0", top: "0", width: "1px", height: "1px"
    });
    document.body.appendChild(field);

    const keys = ["Backspace", "Delete", "ArrowLeft", "ArrowRight", "Home", "End", "Enter", "Escape"];
    let given = "", composing = false, wanted = false, refocusing = false;
    // In pieces, each small beside the stack that takes it on its way in, however much was pasted; half of a
    // character's UTF-16 pair, which no text of the game's holds, is left out.
    const retype = (text, afresh) => {
        const characters = Array.from(text).filter((character) => {
            const code = character.codePointAt(0);
            return code < 0xD800 || code > 0xDFFF;
        });
        const piece = 1024;
        for (let at = 0, done = false; !done; at += piece) {
            done = at + piece >= characters.length;
            Module.ccall("bf_Retype", null, ["string", "number", "number"],
                         [characters.slice(at, at + piece).join(""), afresh ? 1 : 0, done ? 1 : 0]);
        }
    };
    const give = () => {
        if (field.value !== given) retype(field.value, given === "");
        given = field.value;
        if (!composing) given = field.value = "";
    };
    field.addEventListener("compositionstart", () => { composing = true; });
    field.addEventListener("compositionend", () => { composing = false; give(); });
    field.addEventListener("input", (event) => { composing = event.isComposing; give(); });
    field.addEventListener("keydown", (event) => {
        const key = keys.indexOf(event.key);
        if (composing || event.isComposing || key < 0) return;
        event.preventDefault();
        Module._bf_PressTextKey(key);
    });
    field.addEventListener("blur", () => {
        if (!wanted || refocusing || document.activeElement === field) return;
        composing = false;
        given = field.value = "";
        Module._bf_PressTextKey(keys.indexOf("Enter"));
    });

    const focus = () => field.focus({ preventScroll: true });
    const tapped = () => {
        const focused = document.activeElement === field;
        Module._bf_TakeTap();
        if (!wanted || !focused || document.activeElement !== field) return;
        refocusing = true;
        field.blur();
        focus();
        refocusing = false;
    };
    // After the canvas's own handlers, which hand the tap to the game.
    for (const ended of ["touchend", "mouseup"]) window.addEventListener(ended, tapped);

    Module.textEntry = {
        open: (left, top, right, bottom, secret) => {
            const box = Module.canvas.getBoundingClientRect(), scale = box.width / Module.canvas.width;
            Object.assign(field.style, {
                left: `${box.left + left * scale}px`, top: `${box.top + top * scale}px`,
                width: `${Math.max(1, (right - left) * scale)}px`, height: `${Math.max(1, (bottom - top) * scale)}px`
            });
            // A secret's field, which a phone's keyboard neither learns from nor completes.
            const type = secret ? "password" : "text";
            if (field.type !== type) field.type = type;
            wanted = true;
            if (document.activeElement !== field) focus();
        },
        close: () => {
            wanted = composing = false;
            given = field.value = "";
            if (document.activeElement !== field) return;
            // The desktop's keys go to the canvas again.
            field.blur();
            Module.canvas.focus({ preventScroll: true });
        }
    };
});

EM_JS(void, OpenTextEntry, (float left, float top, float right, float bottom, bool secret), {
    Module.textEntry.open(left, top, right, bottom, secret);
});

EM_JS(void, CloseTextEntry, (), { Module.textEntry.close(); });
// clang-format on

/// The field's place on the canvas, in its pixels from the top left.
Rect PixelsOf(const TextInput& field) {
    const Rect world = field.GetNode().WorldRect();
    const Vec2 a = Screen::ToPixel(Canvas::WorldToScreen(world.min));
    const Vec2 b = Screen::ToPixel(Canvas::WorldToScreen(world.max));
    return Rect{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

/// What the page's field was last told: whether the game takes text, and where its field lies.
struct Entry {
    bool open = false;
    Rect place;
    bool secret = false;

    bool operator==(const Entry&) const = default;
};

}  // namespace

/// A piece of what the page's field holds while an input method composes in it, or held as the composing ended: the
/// word under way, `afresh` where the field was empty before it, and `done` at its last piece.
extern "C" EMSCRIPTEN_KEEPALIVE void bf_Retype(const char* piece, int afresh, int done) {
    static std::string composed;
    if (piece) composed += piece;
    if (done) PostRetype(std::exchange(composed, {}), afresh != 0);
}

/// A key pressed in the page's field, as its place among the keys passed on.
extern "C" EMSCRIPTEN_KEEPALIVE void bf_PressTextKey(int key) {
    if (key < 0 || key >= static_cast<int>(std::size(kPassedKeys))) return;
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = kPassedKeys[key];
    event.key.keysym.scancode = SDL_GetScancodeFromKey(kPassedKeys[key]);
    SDL_PushEvent(&event);
}

void InstallTextEntry() { MakeTextEntry(); }

void FollowTextEntry() {
    static Entry told;
    Entry now;
    const Ref<TextInput> field = TextInput::Focused();
    now.open = SDL_IsTextInputActive() && field;
    if (now.open) {
        now.place = PixelsOf(*field);
        now.secret = field->masked;
    }
    if (now == told) return;
    if (now.open) OpenTextEntry(now.place.min.x, now.place.min.y, now.place.max.x, now.place.max.y, now.secret);
    if (!now.open && told.open) CloseTextEntry();
    told = now;
}

}  // namespace bf
