/*
 * Lays out the ordinary choice popup and the boss popup and wires their nodes to the controllers'
 * fields. Both share the title, the card table and the heights below, and both create their cards
 * empty, to be filled when a popup opens. The ordinary popup keeps its peek button and its touch
 * block outside the group that peeking hides.
 */
#include "battle/flow/choices/ChoiceUIController_AB.h"
#include "battle/flow/choices/ChoiceUIController_AB_Boss.h"
#include "core/widgets/HideButtonController.h"
#include "core/widgets/NoAdsTicketIcon.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

using namespace kit;

constexpr float kCardGap = 18;
// The heights are offsets from the popup's centre: the title and the cards above it, the buttons
// below.
constexpr float kTitleY = 600;
constexpr float kCardsY = 60;
constexpr float kButtonsY = -450;
constexpr Vec2 kOfferSize{400, 132};

Box Title(Box popup, const std::string& key, Hue hue) {
    popup.Rays(760, ColorOf(hue).WithAlpha(0.5f)).Over(kCenter, {0, kTitleY});
    return popup.Ribbon(key, hue).Width(820).Over(kCenter, {0, kTitleY});
}

// Three cards with their gaps take 3 * 332 + 2 * 18 = 1032 of the 1080.
Box CardTable(Box popup) { return popup.Group("cards").Size(1080, ChoiceItem::kSize.y).Over(kCenter, {0, kCardsY}); }

/// A button with the uses that are left, as its `value`, underneath.
Widget Counted(Widget button) {
    // Replaces the widget's value, which the Build method then stores as the text for the
    // remaining uses.
    button.value = button.Size(kOfferSize).Value().Name("left").Over(kBottom, {0, -34});
    return button;
}

Widget AdOffer(Box row, std::string name, const std::string& key, Hue hue) {
    Widget button = Counted(row.AdButton(std::move(name), key, hue));
    NoAdsTicketIcon::Build(button.icon);
    return button;
}

}  // namespace

Vec2 ChoiceUIController_AB::CardPosition(int slot, int cardCount) {
    // The step is 332 + 18 = 350, and the row is centred for the number of cards in it: three
    // stand at -350, 0 and 350, two at -175 and 175. The float divisor keeps the half step; with
    // whole numbers two cards would stand at 0 and 350.
    return {(slot - (cardCount - 1) / 2.f) * (ChoiceItem::kSize.x + kCardGap), 0};
}

ChoiceUIController_AB& ChoiceUIController_AB::Build(Node& parent) {
    auto& self = Panel<ChoiceUIController_AB>(parent);
    Frame screen = Overlay(self);
    // Peek turns this image transparent and hides popupObject, so both handles are needed.
    self.panelImage = screen.backdrop;
    Box popup = screen.window.Group("choices");
    self.popupObject = popup;

    Title(popup, "battle_select_pu_title", Hue::Yellow);
    Widget counter = popup.Badge({}, Hue::Purple).Over(kCenter, {0, kTitleY - 130});
    self.conquerorChoiceCountObject = counter;
    self.conquerorChoiceCountTMP = counter.label;

    Box cards = CardTable(popup);
    // As many cards as options are asked for in a draw, created in slot order. PlayPick counts on
    // that order when it puts a card back to its sibling index.
    for (int slot = 0; slot < kOptionCount; ++slot) self.choiceItems.push_back(ChoiceItem::Build(cards));

    // RefreshOffers decides which of the three buttons in this row are visible.
    Box offers = popup.Row(48).Height(kOfferSize.y).Over(kCenter, {0, kButtonsY});
    Widget freeReroll = Counted(offers.Button("freeReroll", "kit/refresh", "battle_select_pu_reroll", Hue::Yellow));
    self.freeRerollButton = freeReroll;
    self.freeRerollText = freeReroll.value;
    Widget reroll = AdOffer(offers, "reroll", "battle_select_pu_reroll", Hue::Blue);
    self.getRerollButton = reroll;
    self.rerollText = reroll.value;
    Widget getAll = AdOffer(offers, "getAll", "battle_select_pu_get_all", Hue::Green);
    self.getAllButton = getAll;
    self.getAllText = getAll.value;

    Widget overview = popup.IconButton("overview", "hud/cards", Hue::Violet, 128).At(kBottomLeft, {64, 130});
    overview.Text("battle_overview_bt", kSmall).Width(230).Over(kBottom, {0, -22});
    self.overviewButton = overview;

    // Whether this row is seen at all is up to CheatManager, which gets it in OnCreate.
    Box cheats = popup.Row().At(kTop, {0, -kMargin});
    self.cheatObject = cheats;
    self.cheat_choiceLevelText = cheats.Value({}, kSmall);
    self.cheat_rareLevelText = cheats.Value({}, kSmall);
    self.cheat_rerollButton = cheats.IconButton("redraw", "kit/refresh", Hue::Grey, 80);

    // Outside what it hides, or hiding that would end the press.
    Box peek = screen.window.Image(RoundSprite(Hue::Violet)).Name("peek").Size(128, 128).At(kBottomRight, {-64, 130});
    peek.Icon("hud/eye", 88).Over(kCenter, {0, 6});
    peek.Text("battle_select_pu_peek", kSmall).Width(230).Over(kBottom, {0, -22});
    self.popupHideButton = peek.Add<HideButtonController>();

    // Hangs on the backdrop and not in the popup group, so it stays in force while the popup is
    // hidden by peeking.
    self.touchBlock = screen.backdrop.Group("touchBlock").Blocking();
    return self;
}

ChoiceUIController_AB_Boss& ChoiceUIController_AB_Boss::Build(Node& parent) {
    auto& self = Panel<ChoiceUIController_AB_Boss>(parent);
    Box popup = Overlay(self).window;
    Title(popup, "battle_boss_pu_title", Hue::Red);
    popup.Text("battle_boss_pu_info").Over(kCenter, {0, kTitleY - 130});

    Box cards = CardTable(popup);
    // Uses the ordinary popup's option count, so both tables hold equally many cards.
    for (int slot = 0; slot < ChoiceUIController_AB::kOptionCount; ++slot)
        self.choiceItems.push_back(BossChoiceItem::Build(cards));
    self.touchBlock = popup.Group("touchBlock").Blocking();
    self.okButton = popup.Button("ok", "text_ok").Over(kCenter, {0, kButtonsY});
    return self;
}

}  // namespace bf
