#pragma once

namespace bf {

/// While the game takes text, the page's own field for typing has the focus, lying out of sight over the game's field:
/// a phone shows its keyboard for it, and what is typed in it comes to the game as a desktop's keyboard brings it.
/// Made once, before the first frame. Each tap that ends on the page runs `bf_TakeTap` at once, in the tap's own
/// handler, so that a field that the tap starts editing is focused while the browser counts the touch as the player's.
void InstallTextEntry();

/// Called after each frame, once the game has said whether it takes text.
void FollowTextEntry();

}  // namespace bf
