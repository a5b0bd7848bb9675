#include "ui/stand_ins/HouseAdSheet.h"

#include "core/localization/LocalizedTMP.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace bf {

void HouseAdSheet::OnCreate() {
    StandInSheet::OnCreate();
    Time::SetSuspended(true);
    shownSince = Time::UnscaledElapsed();
    Refresh();
}

void HouseAdSheet::OnFrame() {
    if (IsWatched()) return;
    // Only what the player saw: an ad stands still while the game is away, as a phone's does, and the first frame
    // back, as long as the absence, counts for a moment.
    watched = static_cast<float>(Time::UnscaledElapsed() - shownSince);
    Refresh();
}

void HouseAdSheet::Refresh() {
    waitingView->SetActive(!IsWatched());
    finishButton->SetActive(IsWatched());
    if (IsWatched()) return;
    progressFill->fillAmount = watched / duration;
    countdownText->Localize("house_ad_reward_in", static_cast<int>(std::ceil(duration - watched)));
}

void HouseAdSheet::Answer(const Action& answer) {
    if (IsOpen()) Time::SetSuspended(false);
    StandInSheet::Answer(answer);
}

}  // namespace bf
