#pragma once

#include "battle/units/classes/SpecialUnit.h"

namespace bf {

/// A slow brute whose club splashes, and with his first special choice stuns. The player's fallen giants are counted,
/// since the third choice brings the next one sooner for each.
class Giant : public SpecialUnit {
public:
    float StunTime = 0;

protected:
    void Forget() override { StunTime = 0; }
    void Learn(const SpecialChoice& choice) override;
    void Death() override;
};

}  // namespace bf
