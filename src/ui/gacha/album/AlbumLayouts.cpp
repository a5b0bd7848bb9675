/*
 * Builds the node trees of the album's cells, panels and popups, and hands each component
 * references to the parts that it later fills, shows or hides. A cell's Build adds the component
 * to the cell's own root node, while a panel's Build starts from Panel<T>(parent) and lays out a
 * page, popup or overlay inside it. Cells that vary in number are left to pools, which pair a
 * cell's build function with the container that it goes into. Texts created with an empty key get
 * their content from the controllers at run time.
 */
#include "core/widgets/SpriteChangeController.h"
#include "ui/events/profile/UserProfile.h"
#include "ui/gacha/album/AlbumInfoUIController.h"
#include "ui/gacha/album/AlbumUIController.h"
#include "ui/kit/Celebration.h"
#include "ui/kit/Kit.h"

namespace bf {

using namespace kit;

namespace {

// Shared by the card, the grid in the book popup and the enlarged view, so all of them follow a
// change of AlbumCardItem::kSize.
constexpr Vec2 kCardSize = AlbumCardItem::kSize;
// BuildScaled puts this many icons into self.stars, so an index into that list must stay below 5.
constexpr int kMostStars = 5;

/// A green stamp, hidden.
Box CompleteStamp(Box over) {
    // Callers position the returned box and keep it as completeObj; AlbumItem and
    // AlbumUIController switch it on in RefreshUI.
    return over.Badge("collection_complete", Hue::Green).Name("complete").Rotate(8).Hidden();
}

/// Three books on rays, at the head of an announcement.
void BookFan(Box parent) {
    auto stage = parent.Group().Height(330);
    stage.Rays(560);
    stage.Icon("collection/book_2", 240).Over(kCenter, {-190, -20}).Rotate(14);
    stage.Icon("collection/book_4", 240).Over(kCenter, {190, -20}).Rotate(-14);
    // Added last so that it lies over the other two. Their inner edges reach to 190 - 120 = 70
    // from the centre, and this one spans 150 to each side, so the books overlap like a fan.
    stage.Icon("collection/book_6", 300).Over(kCenter);
}

}  // namespace

// ---- Cells ----

AlbumCardReward& AlbumCardReward::Build(Node& card) {
    // The component sits on the pill itself, so hiding its node hides the icon and the count
    // together.
    auto badge = Box(card).Row(4).Height(54).On("kit/pill", {14, 0, 22, 0}).Over(kCenter, {0, -62}).Name("badge");
    auto& self = badge.Add<AlbumCardReward>();
    self.rewardIcon = badge.Icon({}, 50);
    self.rewardCountText = badge.Value({}, kSmall);
    return self;
}

AlbumCardItem& AlbumCardItem::BuildScaled(Node& parent, float scale) {
    // The outer box takes the scaled size so that the layout around it reserves the right room,
    // while the inner card is laid out at kCardSize and scaled as a whole. At 2.4 the box is 2.4
    // times as wide and high, yet the sizes and offsets below, such as the artwork's 216, keep
    // their unscaled numbers.
    auto place = Box(parent).Group().Size(kCardSize * scale).Tappable("card");
    auto& self = place.Add<AlbumCardItem>();
    self.cardButton = place;

    auto card = place.Group().Size(kCardSize).Over(kCenter).Scale(scale);
    self.newCardFx = card.Rays(470).Name("new_fx");
    self.claimObj = card.Selection();
    self.lockObj = card.Image("album/empty").Fill();
    // The order of the list decides which frame an index picks, so reordering it changes the look
    // of existing cards.
    self.frameSpriteCont = card.Image().Fill().Sprites(
        {"album/frame_1", "album/frame_2", "album/frame_3", "album/frame_4", "album/frame_5"});
    self.artwork = card.Icon({}, 216).At(kTop, {0, -28});
    // Has the size and place of the artwork, so one can stand in for the other without a shift.
    self.unknownObj = card.Icon("album/unknown", 216).At(kTop, {0, -28});
    self.cardNameText = card.Text({}, kSmall).Wrap().Dock(kBottom, 70, {14, 0, 14, 18});
    self.reward = AlbumCardReward::Build(card);

    auto stars = card.Row(-8).Height(50).Over(kTop, {0, -12});
    for (int star = 0; star < kMostStars; ++star) self.stars.push_back(stars.Icon("kit/star", 50));
    self.newTag = card.Badge("text_new").Name("new").Over(kTopLeft, {44, -70}).Rotate(14);
    return self;
}

CollectionRewardItem& CollectionRewardItem::Build(Node& parent) {
    auto cell = Box(parent).Column(4).Width(250).Name("season_reward");
    auto& self = cell.Add<CollectionRewardItem>();
    auto stage = cell.Group().Height(170);
    stage.Glow(270, kGold.WithAlpha(0.5f));
    // The item cell, the cosmetic picture and the name plate share this stage; SetReward shows
    // exactly one of them for a reward.
    self.normal_reward = RewardItem::Build(stage);
    self.cosmeticImage = stage.Icon({}, 170);
    auto plate = stage.Row().Size(246, 84).On("kit/pill", {16, 0});
    self.reward_name_effect = plate;
    self.name_effect_reward = ColorNameController::Build(plate, 36);
    // Added after the pictures so that it lies over them and takes the tap. SetReward turns it on
    // for trophies only.
    self.trophyButton = stage.Group().Size(170, 170).Tappable("trophy");
    self.captionText = cell.Text({}, kSmall);
    return self;
}

AlbumItem& AlbumItem::Build(Node& parent) {
    auto tile = Box(parent).Column(4).OnCard().Pad({14, 16, 14, 32}).Tappable("book");
    auto& self = tile.Add<AlbumItem>();
    self.itemButton = tile;
    auto stage = tile.Group().Height(260);
    stage.Glow(330, kWhite.WithAlpha(0.45f));
    self.albumSprite = stage.Icon({}, 260);
    self.completeObj = CompleteStamp(stage).Over(kBottom, {0, 50});
    self.titleText = tile.Text().FontSize(38).Height(56);

    auto progress = tile.Row(4);
    progress.Icon("items/collection_card", 58);
    // kGaugeWidth is AlbumItem's own 150 here, not the 300 of AlbumUIController. RefreshUI passes
    // the same constant to FillGauge, so a full fill ends where the gauge does.
    auto gauge = progress.Gauge(Hue::Blue, kGaugeWidth);
    self.gaugeRectTrans = gauge.fill;
    // RefreshUI picks the sprite with a bool, so the order matters: false is 0 and blue, true is 1
    // and green for a book whose IsReceivable() holds.
    self.gaugeSpriteCont = gauge.fill.Sprites({FillSprite(Hue::Blue), FillSprite(Hue::Green)});
    self.gaugeText = gauge.value;
    self.noti = tile.RedDot();
    return self;
}

// ---- The album and its books ----

AlbumUIController& AlbumUIController::Build(Node& parent) {
    auto& self = Panel<AlbumUIController>(parent);
    auto page = Page(self, {.titleKey = "collection_title", .hue = Hue::Teal, .bottom = 170});
    page.Space();

    auto season = page.Column(14).OnPanel().Pad({36, 24, 36, 32});
    auto heading = season.Row(16);
    self.titleText = heading.Text({}, kTitle).Tint(kGold).Left().Grow().Name("season");
    self.seasonRemainTimeText = heading.Countdown().label;
    self.infoButton = heading.InfoButton();
    auto prizes = season.Row(30).OnInset();
    self.rewardPool = {CollectionRewardItem::Build, prizes};
    auto progress = season.Row(12);
    progress.Text("collection_season_goal").FontSize(38).Left().Grow();
    progress.Icon("items/collection_card", 72);
    auto gauge = progress.Gauge(Hue::Yellow, kGaugeWidth, 56).Name("total");
    self.totalGaugeImage = gauge.fill;
    self.totalGaugeText = gauge.value;
    // Added last so that the stamp lies over the heading, the prizes and the gauge.
    self.completeObj = CompleteStamp(season).Over(kCenter).Scale(1.8f);
    page.Space();

    // AlbumSetting takes one cell from this pool for each book of the season.
    self.albumPool = {AlbumItem::Build, page.Grid(3)};
    page.Space();

    self.closeButton = page.BackButton();
    // Belongs to the window, not to the page's column, so it stays at the bottom edge. It reaches
    // up to 32 + 136 = 168, just under the 170 given as the page's bottom; change these numbers
    // together.
    auto packs = page.window.Button("packs", "album/pack_collection", "collection_boost_title")
                     .Size(560, 136)
                     .At(kBottom, {0, 32});
    packs.icon.Size(96, 96);
    self.collectionButton = packs;
    self.collectionNotiObj = packs.RedDot();

    // These two are plain PanelControllers, not SinglePanels, so the album keeps its own
    // references to open and close them. They are built on the parent after the album and
    // therefore lie over it.
    self.CollectionInfoUI = CollectionInfoUIController::Build(parent);
    self.NewSeasonUI = CollectionNewSeasonUIController::Build(parent);
    return self;
}

AlbumInfoUIController& AlbumInfoUIController::Build(Node& parent) {
    auto& self = Panel<AlbumInfoUIController>(parent);
    auto popup = Popup(self, "collection_title", {990, 0}, Hue::Teal);
    // The popup's own title label doubles as the book's name, so setting albumNameText replaces
    // the title key given above.
    self.albumNameText = popup.title;

    auto prize = popup.Row().OnCard().Pad({24, 10, 36, 22});
    self.albumIcon = prize.Icon({}, 190);
    prize.Text("collection_book_goal").Wrap().Grow();
    auto rewards = prize.Row(12);
    self.rewardPool = {RewardItem::Build, rewards};
    self.completeObj = CompleteStamp(prize).Over(kRight, {-116, 30});

    // The cells have the size of an unscaled card, so a change of kCardSize reshapes the grid as
    // well.
    self.cardPool = {AlbumCardItem::Build, popup.Grid(3, kCardSize, 36).OnInset().Pad({24, 40, 24, 28})};

    auto pager = popup.Group().Height(112);
    // The arrows sit 220 to either side of the centre and leave the middle to the page number.
    // Each has its own red dot, so the two directions can be marked separately.
    auto left = pager.IconButton("previous", "kit/chevron_left", Hue::Blue).Over(kCenter, {-220, 0});
    auto right = pager.IconButton("next", "kit/chevron_right", Hue::Blue).Over(kCenter, {220, 0});
    self.leftButton = left;
    self.leftButtonNoti = left.RedDot();
    self.rightButton = right;
    self.rightButtonNoti = right.RedDot();
    self.pageText = pager.Value({}, kHeading).Over(kCenter).Name("page");
    self.closeButton = popup.CloseButton();
    return self;
}

// ---- Popups ----

CardInfoUIController& CardInfoUIController::Build(Node& parent) {
    auto& self = Panel<CardInfoUIController>(parent);
    auto overlay = Overlay(self);
    self.cardNameText = overlay.Ribbon("collection_title").label;
    overlay.Space(40);
    // The height uses the same 2.4 as the card's scale below; if only one is changed, the card no
    // longer fits its stage.
    auto stage = overlay.Group().Height(kCardSize.y * 2.4f);
    // BuildScaled makes the card tappable. Without this group it would catch taps that are meant
    // for the outside button, which closes the panel.
    stage.Add<CanvasGroup>().blocksInput = false;
    stage.Glow(1200, kWhite.WithAlpha(0.35f));
    self.albumCardItem = AlbumCardItem::BuildScaled(stage, 2.4f);
    self.bookNameText = overlay.Text({}, kHeading).Tint(kMuted);
    self.closeButton = overlay.OutsideButton("text_tap_to_close");
    return self;
}

CollectionDuplicatedUIController& CollectionDuplicatedUIController::Build(Node& parent) {
    auto& self = Panel<CollectionDuplicatedUIController>(parent);
    auto popup = Popup(self, "collection_duplicate_title", {990, 0}, Hue::Blue);
    self.cardPool = {AlbumCardItem::Build, popup.Flow(36).OnInset().Pad({24, 40, 24, 28})};
    popup.Text("collection_duplicate_text", kBody);
    self.closeButton = popup.Button("close", "text_claim", Hue::Green);
    return self;
}

CollectionCompleteUIController& CollectionCompleteUIController::Build(Node& parent) {
    auto& self = Panel<CollectionCompleteUIController>(parent);
    auto popup = Popup(self, "collection_complete_title");
    BookFan(popup);
    // Stays empty until SetOnUI chooses between the texts of the first and the second round.
    self.scriptText = popup.Text({}, kBody).Name("script");
    self.rewardPool = {CollectionRewardItem::Build, popup.Row(10).OnInset()};
    self.closeButton = popup.Button("close", "text_ok");
    // Moved to the front of the sibling order so that the effect is drawn behind whatever else the
    // backdrop holds.
    Celebration(popup.backdrop, kGold, 1700)->SetAsFirstSibling();
    return self;
}

CollectionNewSeasonUIController& CollectionNewSeasonUIController::Build(Node& parent) {
    auto& self = Panel<CollectionNewSeasonUIController>(parent);
    auto popup = Popup(self, "collection_new_season_title", {kPopupWidth, 0}, Hue::Green);
    BookFan(popup);
    popup.Text("collection_new_season_text", kBody);
    self.rewardPool = {CollectionRewardItem::Build, popup.Row(10).OnInset()};
    self.closeButton = popup.Button("close", "text_ok");
    return self;
}

CollectionInfoUIController& CollectionInfoUIController::Build(Node& parent) {
    // The position in this list ties a picture to its text: the first goes with collection_info_1,
    // the fifth with collection_info_5. A sixth picture would need a text collection_info_6.
    static constexpr std::array kPictures{"album/pack_collection", "collection/book_3", "items/collection_coin_normal",
                                          "items/cosmetic_trophy", "kit/clock"};
    auto& self = Panel<CollectionInfoUIController>(parent);
    auto popup = Popup(self, "collection_title", {kPopupWidth, 0}, Hue::Blue);
    auto steps = popup.Column(10).OnInset();
    for (int number = 1; const char* picture : kPictures) {
        auto step = steps.Row().OnCard().Pad({22, 16, 26, 26});
        step.Icon(picture, 130);
        step.Text(fmt::format("collection_info_{}", number++), kBody).FontSize(38).Left().Grow();
    }
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
