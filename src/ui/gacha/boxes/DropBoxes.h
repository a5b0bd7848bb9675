#pragma once

#include "config/rewards/NewDropConfig.h"
#include "services/analytics/PollenEventController.h"
#include "support/event/Event.h"
#include "support/time/TimeSpan.h"
#include "ui/kit/Theme.h"

/// What sets the shop's three boxes apart, and the rules of their openings for an ad.
namespace bf::dropbox {

struct Look {
    const char* name;
    const char* titleKey;
    const char* closedChest;
    const char* openChest;
    kit::Hue hue;
};

/// One way to open a box for a price.
struct Payment {
    ItemCount price;
    int draws = 1;
};

inline constexpr std::array kAll{Enums::DropType::NormalBox, Enums::DropType::EpicBox, Enums::DropType::PremiumBox};

const Look& LookOf(Enums::DropType box);
const NewDropConfig::DropType& Row(Enums::DropType box);

// Only the normal and the epic box open for an ad.

PollenEventController::AdPlacement AdPlacementOf(Enums::DropType box);
int AdsLeft(Enums::DropType box);
/// An ad is left today and the last one's cool-down is over.
bool IsAdReady(Enums::DropType box);
/// The same, once the cool-down's last second has passed too.
bool IsAdPastCooldown(Enums::DropType box);
/// Counts the ad and starts its cool-down.
void CountAd(Enums::DropType box);
/// The time until `IsAdReady`.
TimeSpan TimeToNextAd(Enums::DropType box);
/// Raised once a second.
Event<TimeSpan, TimeSpan>& OnCountdown(Enums::DropType box);

/// The rewards of so many openings, in order, after counting them all towards the guarantees. Nothing is granted yet.
RewardList Draw(Enums::DropType box, int draws);

}  // namespace bf::dropbox
