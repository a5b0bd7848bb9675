#pragma once

#include "core/Enums.h"

namespace bf {

class BaseUnit;

/// Plays the sound of a unit's or hero's swing or shot, if its kind has one for that way of attacking.
void PlayAttackSound(const BaseUnit& attacker, Enums::AttackType attackType);

}  // namespace bf
