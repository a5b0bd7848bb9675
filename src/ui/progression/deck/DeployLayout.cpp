/*
 * Builds the deck editor, its cells and the lobby's deck button, leaving out everything that
 * depends on the player's data. The editor's page holds a row of slots, below it one area shared
 * by the hint and the unit menu, and then the two closing buttons. Many nodes here are
 * alternatives stacked on one spot, and the controllers decide which one shows. Nodes are drawn in
 * the order they are added, so the order of the lines matters wherever parts overlap.
 */
#include "core/Constants.h"
#include "core/widgets/SpriteChangeController.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/collections/Lists.h"
#include "ui/kit/Kit.h"
#include "ui/progression/deck/DeckCells.h"
#include "ui/progression/deck/DeployUIController.h"
#include "ui/progression/deck/DeployUnitMenuUI.h"

namespace bf {
namespace {

using namespace kit;

// Used for the slots and for the menu's arrows alike, since an arrow is switched on by the index
// of its slot.
constexpr int kSlotCount = BFR::Constants::MaxSelectedUnitCount;
constexpr Vec2 kSlotSize{152, 216};
constexpr float kSlotGap = 12;
constexpr Vec2 kItemSize{228, 290};

}  // namespace

DeckCardFrame& DeckCardFrame::Build(Node& parent) {
    auto frame = Box(parent).Group("frame");
    auto& self = frame.Add<DeckCardFrame>();
    // In tier order, because DeckCardFrame::SetUnit picks the sprite by tier minus one: grey for
    // tier 1, blue for 2, purple for 3.
    self.normalBG = frame.Image().Sprites({CardSprite(Hue::Grey), CardSprite(Hue::Blue), CardSprite(Hue::Purple)});
    self.epicPlusBG = frame.Image(CardSprite(Hue::Orange));
    constexpr std::array kNormalRims{Color::Hex(0xe9f1ff), kGold};
    constexpr std::array kEpicPlusRims{Color::Hex(0xffb8d8), Color::Hex(0x7df0ff)};
    // Index i stands for promotion i + 1. Both rims share one picture and differ only in tint, and
    // the star node for a level holds all of its stars.
    for (int i = 0; i < Count(self.promotionStar); ++i) {
        self.normalPromotionFrame[i] = frame.Image("lobby/promotion_rim").Tint(kNormalRims[i]);
        self.epicPlusPromotionFrame[i] = frame.Image("lobby/promotion_rim").Tint(kEpicPlusRims[i]);
        self.promotionStar[i] = frame.Stars(i + 1, 44).Over(kTop, {0, -4});
    }
    return self;
}

DeployUnitSlotUI& DeployUnitSlotUI::Build(Node& parent) {
    auto slot = Box(parent).Group().Size(kSlotSize).Tappable("slot");
    auto& self = slot.Add<DeployUnitSlotUI>();
    self.unitButton = slot;
    // The empty and the filled look are both built once, and SetUnit shows one of them.
    auto empty = slot.Image("kit/slot");
    empty.Icon("kit/plus", 72).Tint(kMuted);
    self.emptyObj = empty;
    auto filled = slot.Group();
    self.activeObj = filled;
    self.frame = DeckCardFrame::Build(filled);
    self.unitImage = filled.Icon({}, 150).Over(kCenter, {0, 20});
    self.levelTMP = filled.Text({}, kSmall).Dock(kBottom, 44, {10, 0, 10, 20});
    // Selection and dot hang on the slot itself and not on the filled part, so that they can show
    // on an empty slot too.
    self.selectedObj = slot.Selection();
    self.noti = slot.RedDot();
    return self;
}

DeployUnitItem& DeployUnitItem::Build(Node& parent) {
    auto card = Box(parent).Group().Size(kItemSize).Tappable("unit");
    auto& self = card.Add<DeployUnitItem>();
    self.itemButton = card;
    self.frame = DeckCardFrame::Build(card);
    self.skeleton = card.Group().Size(180, 160).At(kBottom, {0, 74}).Add<SkeletonGraphic>();
    self.skeleton->fitToRect = true;
    self.levelTMP = card.Text().FontSize(38).Dock(kBottom, 48, {12, 0, 12, 22});
    auto cooldown = card.Row(2).At(kTopLeft, {14, -16});
    cooldown.Icon("kit/clock", 36);
    self.coolTimeText = cooldown.Value({}, kSmall).FontSize(30);
    // The covers come after the figure, level and cooldown in order to lie over them. The
    // selection, check mark and dot follow later still, and so stay visible on a covered card.
    self.lockObj = card.Cover("kit/lock");
    self.banObj = card.Cover("lobby/banned");
    self.selectedFrame = card.Selection();
    self.selectedObj = card.Icon("kit/check", 64).At(kTopRight, {-8, -8});
    self.noti = card.RedDot();
    return self;
}

DeployUnitMenuUI& DeployUnitMenuUI::Build(Node& parent) {
    auto menu = Box(parent).Column(12).OnPanel().Pad({16, 20}).Hidden();
    auto& self = menu.Add<DeployUnitMenuUI>();
    for (int i = 0; i < kSlotCount; ++i) {
        // Centres the arrows over the slots, one step being 152 + 12 = 164. Five slots would give
        // -328, -164, 0, 164 and 328; four would start at -246, which is why the division is by
        // 2.f. Slot size and gap must stay the ones used for the slot row, or the arrows drift off
        // their slots.
        const float x = (i - (kSlotCount - 1) / 2.f) * (kSlotSize.x + kSlotGap);
        self.arrowObj.push_back(menu.Icon("lobby/pointer", 64).Over(kTop, {x, 14}));
    }

    auto head = menu.Row(12).Pad({16, 0, 6, 0});
    head.Text("deck_choose_unit").Left().Grow();
    auto sortType = head.Button("sortType", {}, Hue::Violet).Size(kSmallButton);
    auto sortOrder = head.IconButton("sortOrder", "kit/arrow_up", Hue::Violet, kSmallButton.y);
    self.sortTypeButton = sortType;
    self.sortTMP = sortType.label.FontSize(40);
    self.sortOrderButton = sortOrder;
    self.sortAscendingObject = sortOrder.icon;
    // The second arrow lies on the same button as the first, and Sort shows the one for the
    // current order.
    self.sortDescendidngObject = sortOrder.Icon("kit/arrow_down", 64).Over(kCenter, {0, 5});
    // The pool gets the builder and the grid's content node as parent; the cells themselves are
    // made when the menu is first refreshed.
    self.unitItemPool = {DeployUnitItem::Build, menu.GridList(4, kItemSize, 16).Pad({0, 18}).content};
    return self;
}

DeployUIController& DeployUIController::Build(Node& parent) {
    auto& self = Panel<DeployUIController>(parent);
    auto page = Page(self, {.titleKey = "deck_title", .hue = Hue::Blue, .bottom = kGap});
    auto slots = page.Row(kSlotGap).OnPanel().Pad({12, 26});
    // The order of building is the slot order: OnCreate numbers the slots by their place in this
    // list.
    for (int i = 0; i < kSlotCount; ++i) self.unitSlots.push_back(DeployUnitSlotUI::Build(slots));

    // Hint and menu share this group, so that one can replace the other without moving the slots
    // or buttons.
    auto below = page.Group().Grow().Group().Fill({0, 16, 0, 0});
    auto hint = below.Column();
    hint.Icon("contents/deck", 300);
    hint.Text("deck_hint", kBody).MaxWidth(760);
    self.hintObj = hint;
    self.unitMenuUI = DeployUnitMenuUI::Build(below);

    // Both buttons are built, and SetOnUI leaves one of them on, depending on the game mode.
    self.okButton = page.Button("ok", "text_ok").Size(440, 140);
    self.battleButton = page.Button("battle", "lobby/swords", "main_tab_battle").Size(440, 140);
    return self;
}

DeckButtonInfo& DeckButtonInfo::Build(Node& parent) {
    auto button = Box(parent).IconButton("deck", "contents/deck", Hue::Violet, 172);
    // The button's own icon gives way to the three cards below.
    button.icon.Hidden();
    auto& self = button.Add<DeckButtonInfo>();
    // A hand of cards; until the deck is large enough to fill them, they show the first recruits.
    self.unit_img = {button.Icon("portrait/unit_1_A_framed", 84).Over(kCenter, {-38, 28}).Rotate(14),
                     button.Icon("portrait/unit_2_A_framed", 84).Over(kCenter, {38, 28}).Rotate(-14),
                     button.Icon("portrait/unit_3_A_framed", 100).Over(kCenter, {0, 2})};
    button.Caption("main_icon_deck").FontSize(40);
    self.noti = button.RedDot();
    return self;
}

}  // namespace bf
