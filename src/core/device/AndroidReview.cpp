/*
 * Asks the store for a review ticket, then launches the sheet with it, waiting frame by frame so
 * that the game keeps running.
 */
#include "core/device/AndroidReview.h"

#include "platform/device/Device.h"

namespace bf {

void AndroidReview::ShowReview() { StartRoutine(RunReviewFlow()); }

Routine AndroidReview::RunReviewFlow() {
    platform::InAppReview review;
    review.RequestTicket();
    while (review.IsBusy()) co_await WaitFrame();
    // Launching needs a ticket, so the flow ends here without one.
    if (!review.HasTicket()) co_return;

    review.Launch();
    while (review.IsBusy()) co_await WaitFrame();
}

}  // namespace bf
