#pragma once

struct SDL_Window;

namespace bf {

/// Xlib's way with a lost display (its server ended) is to end the process there and then, in the middle of a frame
/// and of whatever the game was writing. Told instead, the game quits as the player would have it, its writes done and
/// its window's place kept. Whatever waited for the display's answer then goes on without it; what is asked of the
/// dead connection after is kept in Xlib's buffer, which fails the process once it is full, so nothing more is.
void QuitWhenTheDisplayIsLost(SDL_Window* window);
/// For a window that keeps nothing, such as the box that says why the game cannot start: a lost display ends the
/// process there and then, with a failure status. Xlib, once it has lent its connection to the drawing, fails the first
/// request it is asked after the loss inside that very request, before anyone can be told.
void EndAtOnceWhenTheDisplayIsLost();
/// Before the window's display is closed.
void StopFollowingTheDisplay();
/// Also quits the game when the display's server has gone and Xlib has not yet heard of it.
bool DisplayWasLost();

}  // namespace bf
