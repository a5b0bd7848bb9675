#pragma once

namespace bf {

/// While the game takes text, the page's own field for typing has the focus, lying out of sight over the game's field:
/// a phone shows its keyboard for it, and what is typed in it comes to the game as a desktop's keyboard brings it.
/// Called after each frame, once the game has said whether it takes text.
void FollowTextEntry();

}  // namespace bf
