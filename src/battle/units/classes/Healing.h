#pragma once

#include <vector>

#include "support/object/Ref.h"

namespace bf {
class BaseUnit;
}  // namespace bf

/// The two halves of a healer's attack, for priests and heroes alike.
namespace bf::healing {

/// As the attack starts: the nearest wounded allies that can be healed, `count` at most.
std::vector<Ref<BaseUnit>> ChoosePatients(const BaseUnit& healer, float range, int count);
/// As it lands: heals those of them who are still there.
void Treat(BaseUnit& healer, const std::vector<Ref<BaseUnit>>& patients, float amount);

}  // namespace bf::healing
