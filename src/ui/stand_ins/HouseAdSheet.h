#pragma once

#include "ui/stand_ins/StandInSheet.h"

namespace bf {

class Image;
class LocalizedTMP;

/// A full-screen house ad. Game time stands still behind it, as it does while a phone shows an ad; after a short wait
/// the button that finishes it appears.
class HouseAdSheet : public StandInSheet {
public:
    static constexpr float kRewardSeconds = 3;

    /// Seconds of it shown until it can be finished.
    float duration = 0;
    Ref<Node> waitingView;
    Ref<Image> progressFill;
    Ref<LocalizedTMP> countdownText;
    Ref<Node> finishButton;

    bool IsWatched() const { return watched >= duration; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void Answer(const Action& answer) override;
    void Refresh();

    double shownSince = 0;
    float watched = 0;
};

}  // namespace bf
