#pragma once

struct SDL_Window;

namespace bf {

/// Xlib's way with a lost display (its server ended) is to end the process there and then, in the middle of a frame
/// and of whatever the game was writing. Told instead, the game quits as the player would have it, its writes done and
/// its window's place kept; what is asked of the dead connection on the way out does nothing.
void QuitWhenTheDisplayIsLost(SDL_Window* window);
bool DisplayWasLost();

}  // namespace bf
