#pragma once

#include "services/analytics/PollenEventController.h"
#include "support/object/Owner.h"

namespace bf {

/// Shows a rewarded ad the way the battle's screens do: closing it releases the loading popup, and a failure also says
/// that no ad was to be had. `onOver` runs when the ad closes and when it fails.
void PlayRewardedAd(Owner owner, PollenEventController::AdPlacement placement, Action onSuccess, Action onOver = {});

/// Redraws the balance of no-ads tickets, one of which may just have stood in for an ad.
void ShowNoAdsTickets();

}  // namespace bf
