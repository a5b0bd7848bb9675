/*
 * Builds the banner that announces a cleared goal and the panel that carries it, both invisible at
 * first. The banner holds the icons for both kinds of notification, and the controller activates
 * the matching one when it fills in the texts.
 */
#include "core/panel/SortingOrder.h"
#include "ui/events/quests/ChallengeClearNotificationUIController.h"
#include "ui/kit/Kit.h"

namespace bf {

using namespace kit;

ChallengeClearNotificationUIController& ChallengeClearNotificationUIController::Build(Node& parent) {
    auto& self = Panel<ChallengeClearNotificationUIController>(parent, SortingOrder::kMessage);
    self.canvasGroup = Box(self);
    self.canvasGroup->alpha = 0;
    self.notificationItem = ChallengeClearNotificationItem::Build(Bare(self));
    // Works only after the item is built, as it looks up the image on the item's node.
    self.backgroundImage = self.notificationItem->GetNode().Get<Image>();
    // Has to come last: it uses both notificationItem and backgroundImage.
    self.ResetUI();
    return self;
}

ChallengeClearNotificationItem& ChallengeClearNotificationItem::Build(Node& parent) {
    // Hangs from the top edge, 20 units below the top bar.
    auto banner = Box(parent).Row().Width(kPopupWidth).At(kTop, {0, -kTopBarHeight - 20}).OnCard(Hue::Blue).Hidden();
    auto& self = banner.Add<ChallengeClearNotificationItem>();
    self.challengeObject = banner.Icon("items/cosmetic_trophy", 140);
    self.sevenDaysObject = banner.Icon("items/medal", 140);
    auto words = banner.Column(0).Grow();
    self.headlineText = words.Text({}, kHeading).Name("headline").Left().Tint(kGold);
    self.titleText = words.Text({}, {.size = 38, .wrap = true}).Name("title").Left();
    auto count = banner.Column(0);
    count.Icon("kit/check", 84);
    self.descriptionText = count.Text({}, kSmall).Name("count");
    return self;
}

}  // namespace bf
