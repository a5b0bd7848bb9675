#pragma once

namespace bf {

/// Fills the empty tables and archive of the seven-day event, as on its third day with the first day's quests claimed.
/// Each day has a login quest, a stage quest and a skill quest; the track has three chests and the hero.
void StageSevenDaysEvent();

}  // namespace bf
