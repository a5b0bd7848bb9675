/*
 * Shows one of two boss icons for a wave, with a pulsing fire effect that is lit separately; Build
 * starts with all three hidden.
 */
#include "battle/flow/hud/StageWaveBossIcon.h"

#include "ui/kit/Kit.h"

namespace bf {

Ref<StageWaveBossIcon> StageWaveBossIcon::Build(Node& parent) {
    constexpr float kSize = 96;
    auto icon = kit::Box(parent).Group("bossIcon").Size(kSize, kSize);
    auto& self = icon.Add<StageWaveBossIcon>();
    self.middleBossIconObject = icon.Icon("hud/boss", kSize).Hidden();
    self.finalBossIconObject = icon.Icon("hud/final_boss", kSize).Hidden();
    self.burningEyesFxObject = icon.Icon("hud/burning_eyes", kSize).Hidden();
    self.burningEyesFxObject->Add<kit::Pulse>(1.1f, 0.4f);
    return self;
}

void StageWaveBossIcon::SetBossIcon(int hardType) {
    // Puts out the fire of an earlier use, so Burn has to come after SetBossIcon, not before it.
    burningEyesFxObject->SetActive(false);
    middleBossIconObject->SetActive(hardType == 1);
    finalBossIconObject->SetActive(hardType == 2);
}

}  // namespace bf
