/*
 * Copies and pastes text through SDL, with a copy of the game's own for when no system clipboard
 * can be reached.
 */
#include "engine/app/Application.h"

#include <SDL.h>

namespace bf {
namespace {

std::string ownClipboard;

bool HasSystemClipboard() {
    // SDL names no driver until its video is started.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) != "offscreen";
}

}  // namespace

void Application::SetClipboard(const std::string& text) {
    ownClipboard = text;
    if (HasSystemClipboard()) SDL_SetClipboardText(text.c_str());
}

std::string Application::Clipboard() {
    if (!HasSystemClipboard()) return ownClipboard;
    char* text = SDL_GetClipboardText();
    std::string copy = text;
    SDL_free(text);
    return copy;
}

}  // namespace bf
