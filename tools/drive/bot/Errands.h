#pragma once

namespace bf {

class Navigator;

/// What a player who neither pays nor watches ads does between two battles. Each errand first looks whether there is
/// anything to do, and leaves it for the next time when a tutorial or a lock comes between.
namespace errands {

/// Collects what is free, opens boxes, fields the best units, and spends on units, traits, heroes and skills.
void RunAll(Navigator& navigator);
/// Collects what the patrol has gathered while the player was away.
void ClaimPatrol(Navigator& navigator);
/// Takes the day's free energy, if it is still there.
void TakeFreeEnergy(Navigator& navigator);
/// Selects the Battle tab and taps Play.
void TapPlay(Navigator& navigator);

}  // namespace errands
}  // namespace bf
