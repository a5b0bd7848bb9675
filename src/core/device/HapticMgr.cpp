/*
 * Maps a feedback type to a device vibration and gives `Negative` a second knock.
 */
#include "core/device/HapticMgr.h"

#include "data/player/PlayerDataArchive.h"
#include "engine/tween/Tween.h"
#include "platform/device/Device.h"

namespace bf {

void HapticMgr::Play(FeedbackType feedbackType) {
    using platform::Device;
    using platform::HapticImpact;
    constexpr float kDoubleKnockGap = 0.12f;

    if (PlayerDataArchive::IsHapticMute()) return;
    Device::Vibrate(feedbackType == FeedbackType::Light   ? HapticImpact::Light
                    : feedbackType == FeedbackType::Heavy ? HapticImpact::Heavy
                                                          : HapticImpact::Medium);
    // `Negative` has already played as a medium knock above; another follows 0.12 seconds later.
    // The mute setting is not read again for it.
    if (feedbackType == FeedbackType::Negative) {
        tween::Delay(Owner::Process(), kDoubleKnockGap, [] { Device::Vibrate(HapticImpact::Medium); }).RealTime();
    }
}

}  // namespace bf
