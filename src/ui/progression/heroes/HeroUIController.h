#pragma once

#include "support/collections/OrderedMap.h"
#include "support/time/TimeSpan.h"
#include "ui/progression/roster/RosterList.h"

namespace bf {

class HeroItem;
class NotiObject;
class RainbowGemUI;

/// The Hero tab: the heroes that the player owns, then the others, and two ways to more hero pieces. A tap on a card
/// opens the hero info screen.
class HeroUIController : public WithInstance<HeroUIController, RosterList> {
public:
    static HeroUIController& Build(Node& parent);

    void SetOnUI();
    void RefreshUI() override;
    /// Empty for a hero that the player does not own.
    Ref<HeroItem> GetHeroItem(Enums::HeroType heroType) const;
    /// Shows the button for free pieces while the day has such an ad left.
    void SetAdsHeroGemButton();
    void UpdateFreeAdsButtonState(TimeSpan remainTime);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static void LeadToMorePieces();

    Ref<Button> gemMoreButton;
    Ref<Button> heroGemAdsFreeButton;
    Ref<NotiObject> heroGemAdsButtonNotiObject;
    Ref<Node> adsFree_freeTextObject;
    Ref<Label> adsFree_remainTimeText;
    Ref<RainbowGemUI> gemUI;

    /// In the order of the hero types.
    OrderedMap<Enums::HeroType, Ref<HeroItem>> heroItemDict;
    std::vector<Ref<HeroItem>> ownedList;
    std::vector<Ref<HeroItem>> unownedList;
};

}  // namespace bf
