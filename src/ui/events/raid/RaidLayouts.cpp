/*
 * Builds the node trees of the raid's screens: the battle HUD, the hub, the leaderboard, the
 * reward table and the two result popups. The Build functions create a controller on a node, lay
 * out its children and store those needed later in the controller's fields, so that its setters
 * find them in place. BuildLines differs: it runs when the reward table is opened with an empty
 * list, and reads its lines from RaidConfig. The helpers at the top keep the gauge of the HUD and
 * that of the result popup alike.
 */
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/NoAdsTicketIcon.h"
#include "core/widgets/SpriteChangeController.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/events/profile/UserProfile.h"
#include "ui/events/raid/PVE_DungeonEnterPopupUIController.h"
#include "ui/events/raid/PVE_RankBoardItem.h"
#include "ui/events/raid/PVE_RankBoardUIController.h"
#include "ui/events/raid/PVE_RankRewardInfoPopupUIController.h"
#include "ui/events/raid/PVE_ResultPopupUIController.h"
#include "ui/events/raid/PVE_SeasonRewardPopupUIController.h"
#include "ui/events/raid/PVE_TopUIController.h"
#include "ui/events/raid/RaidRewards.h"
#include "ui/gacha/bubble/BubbleAnimationController.h"
#include "ui/kit/Celebration.h"
#include "ui/kit/Kit.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {
namespace {

using namespace kit;

// Tied to the controller's width, because SetHpGauge and SetSpGauge compute widths from it at run
// time; a different value here would leave fills that do not match the track.
constexpr float kGaugeWidth = PVE_TopUIController::kGaugeWidth;
constexpr float kGaugeScale = 1.6f;
/// The room of the hub's line that the player has no score yet.
constexpr float kUnscoredWidth = 290;

// The order is the ranking: callers index this list with rank - 1 or a line's index, so it needs
// an entry for each of the kMedalCount places.
std::vector<Sprite> Medals() { return {"dungeons/medal_1", "dungeons/medal_2", "dungeons/medal_3"}; }

/// By `RankLineLook`.
std::vector<Sprite> LineCards() {
    // Line index 3 gives look 3, the odd card, index 4 gives look 4, the even one, and index 5
    // gives 3 again. Reordering the names would break that match.
    return {"dungeons/line_1", "dungeons/line_2", "dungeons/line_3", "dungeons/line_odd", "dungeons/line_even"};
}

Ref<SkeletonGraphic> BossFigure(Box place) {
    auto& figure = place.Add<SkeletonGraphic>();
    figure.fitToRect = figure.unscaledTime = true;
    figure.startingClip = "idle";
    return figure;
}

/// The empty track of the boss's HP. Its children go into the room that a fill has.
Box BossTrack(Box parent) {
    // The track is 312 by 44 and the inner group is inset by 6 on each side, which leaves exactly
    // 300 for a full fill. The scale of 1.6 sits on the track, so children keep working in
    // unscaled units while 300 of them show as 480. Callers place the track through the returned
    // box, but what they add lands in the inner group.
    Box track = parent.Image("kit/track").Size(kGaugeWidth + 12, 44).Scale(kGaugeScale);
    return {track, track.Group().Fill(6)};
}

// Docked to the left edge, so that a smaller width takes away from the right end.
Box BossFill(Box parent, Sprite sprite) { return parent.Image(sprite).Dock(kLeft, kGaugeWidth); }

/// The fill of the boss that cannot be beaten. Answers its flames.
Box EndlessFill(Box parent) {
    // Only the flames are returned, as SetSpGauge shortens them to make room for the shield; the
    // purple fill keeps its full width.
    BossFill(parent, FillSprite(Hue::Purple));
    Box flames = BossFill(parent, "dungeons/flames").Name("flames");
    flames.As<Image>().scrollSpeed = {0.8f, 0};
    parent.Icon("dungeons/endless", 56).Over(kCenter);
    return flames;
}

}  // namespace

// In battle

PVE_WaveItem& PVE_WaveItem::Build(Node& parent) {
    // Centred on its parent, so the offsets that SettingWave computes run evenly to both sides of
    // the middle.
    Box marker = Box(parent).Group("wave").Size(kSize, kSize).Over(kCenter);
    auto& self = marker.Add<PVE_WaveItem>();
    self.emptyObj = marker.Icon("dungeons/wave_empty", kSize);
    self.playObj = marker.Icon("lobby/swords", 66);
    self.playObj->Add<Pulse>(1.15f);
    self.clearObj = marker.Icon("dungeons/wave_clear", kSize);
    self.bossObj = marker.Icon("lobby/raid", 66);
    return self;
}

PVE_TopUIController& PVE_TopUIController::Build(Node& parent) {
    Box bar = Box(parent).Group("PVE_TopUIController");
    auto& self = bar.Add<PVE_TopUIController>();

    Box boss = bar.Group("boss").Size(620, 112).At(kTop, {0, -48});
    // The whole box is the shaken node, so the portrait and the level turn together with the
    // track.
    self.bossGauge = boss;
    Box track = BossTrack(boss).Over(kCenter, {56, 0});
    Box normal = track.Group("normal"), endless = track.Group("endless");
    self.hp_normal = normal;
    // Trail and HP fill start from the same left edge with the same width, so the trail shows only
    // where HP has just been lost.
    self.hp_gauge_normal_white = BossFill(normal, "kit/capsule").Name("trail");
    self.hp_gauge_normal = BossFill(normal, FillSprite(Hue::Red)).Name("hp");
    self.hp_unlimit = endless;
    self.flameFx = EndlessFill(endless);
    // Put in the track rather than in either group, so the shield works with both gauges. It stays
    // hidden until SetSpGauge is told of a shield above 0.
    self.sp_gauge = BossFill(track, FillSprite(Hue::Teal)).Name("shield").Hidden();
    Box disc = boss.Image(RoundSprite(Hue::Red)).Name("portrait").Size(136, 136).At(kLeft, {-4, 0});
    self.bossIcon = disc.Icon({}, 130).Over(kCenter, {0, 10});
    self.levelText = disc.Text().Name("level").Size(160, 52).Over(kBottom, {0, 14});

    Box counters = bar.Row(40).At(kTop, {10, -284});
    self.remainTimerText = counters.Pill("kit/clock").Name("time").Width(240).value;
    self.totalScoreText = counters.Pill("hud/sword").Name("score").Width(360).value.Tint(kGold);

    Box waves = bar.Group("waves").Size(800, PVE_WaveItem::kSize).At(kTop, {0, -384});
    self.waveLine = waves.Image("kit/capsule").Name("line").Tint(kInk).Size(100, 14).Over(kCenter);
    self.waveItemPool = {PVE_WaveItem::Build, waves, 1};
    return self;
}

// The hub

PVE_BossTraitItem& PVE_BossTraitItem::Build(Node& parent) {
    Box icon = Box(parent).Icon({}, 104).Tappable("trait");
    auto& self = icon.Add<PVE_BossTraitItem>();
    self.traitImage = icon;
    self.button = icon;
    return self;
}

PVE_DungeonEnterPopupUIController& PVE_DungeonEnterPopupUIController::Build(Node& parent) {
    auto& self = Panel<PVE_DungeonEnterPopupUIController>(parent);
    auto page = Page(self, {.titleKey = "raid_main_title", .bottom = 16});
    self.closeButton = page.BackButton();
    page.Space().Grow(0.4f);

    Box lair = page.Image("dungeons/lair").Size(1016, 860);
    self.bossSkeleton = BossFigure(lair.Group("boss").Size(680, 500).At(kBottom, {0, 170}));
    self.bossTitleText = lair.Text().Tint(kGold).Size(900, 54).At(kTop, {0, -22});
    self.bossNameText = lair.Text({}, kHuge).Name("name").FontSize(84).Size(900, 104).At(kTop, {0, -66});
    self.bossScriptText = lair.Text({}, kBody).FontSize(36).Size(920, 96).At(kBottom, {0, 44});
    Widget clock = lair.Countdown().Name("time").Over(kBottom, {16, 0});
    self.remainingTimeText = clock.label;
    self.clockAnimation = clock.icon.Add<Pulse>(1.12f);
    self.bossTraitItemPool = {PVE_BossTraitItem::Build, lair.Row(12).At(kBottomLeft, {28, 160})};
    Widget bubble = lair.Bubble({}, 620).Over(kBottomLeft, {0, 272}).Pivot({0.1f, 0});
    bubble.icon.Over({0.1f, 0}).Pivot(kBottom);
    self.bossTraitText = bubble.label;
    self.bossTraitBubbleController = bubble.Add<BubbleAnimationController>(0.2f, 3.f);
    page.Space(16);

    Box prizes = page.Row().OnPanel().Height(184);
    prizes.Icon("dungeons/medal_1", 110);
    self.topRewardRow = RewardRow::Build(prizes.Column().Grow(), 136);
    self.rewardPopupButton = prizes.Button("rewards", "text_rewards", Hue::Blue).Size(270, 108);

    Box standing = page.Row().OnPanel().Height(184);
    standing.Icon("dungeons/cup", 110);
    Box scored = standing.Column(0).Grow();
    self.myRankObject = scored;
    self.rankingNumberText = scored.Text().Name("rank").Tint(kSky);
    self.bestScoreText = scored.Value({}, kTitle).Name("best").Tint(kGold);
    // Before the first score, the first visit's hand hangs over the row's middle as it points at Enter below: the
    // line keeps to the left of it.
    Box unscored = standing.Row().Grow().Justify(Align::Start);
    self.myRankIsNullObject = unscored;
    unscored.Text("raid_main_no_score", kBody).Tint(kMuted).Left().Width(kUnscoredWidth);
    self.rankboardPopupButton = standing.Button("ranking", "raid_ranking_title", Hue::Blue).Size(270, 108);
    page.Space();

    // The three priced ways in and the closed button below have the same size, so the page keeps
    // its shape when one takes another's place.
    Widget ticket =
        page.PriceButton("ticket", "items/dungeonticket_raid", "dungeon_enter_bt", Hue::Yellow).Size(kBigButton);
    self.ticket_enterButton = ticket;
    self.ticketCountText = ticket.value;
    Widget ad = page.PriceButton("ad", "kit/ad", "raid_ad_ticket_bt", Hue::Blue).Size(kBigButton);
    NoAdsTicketIcon::Build(ad.icon);
    self.ads_enterButton = ad;
    self.adsCountText = ad.value;
    Widget gold = page.PriceButton("gold", "items/gold", "dungeon_enter_bt").Size(kBigButton);
    self.gold_enterButton = gold;
    self.goldCostText = gold.value;
    self.goldCostText_ColorController = gold.value.Colors({kBad, kWhite});
    self.disabled_enterButton = page.Button("closed", "kit/lock", "raid_closed_bt", Hue::Grey).Size(kBigButton);
    return self;
}

// The leaderboard

PVE_UnitSlot& PVE_UnitSlot::Build(Node& parent) {
    Box portrait = Box(parent).Icon({}, 92).Name("member");
    auto& self = portrait.Add<PVE_UnitSlot>();
    self.slotImage = portrait;
    self.levelTMP = portrait.Text({}, kSmall).FontSize(28).Size(92, 34).Over(kBottom, {0, 10});
    return self;
}

// Shared by the lines of the board and the player's own row: each holds an entry and a text for
// when there is none, and the callers differ in that text and in the background.
PVE_RankBoardItem& PVE_RankBoardItem::BuildRow(Node& parent, const std::string& emptyKey) {
    Box row = Box(parent).Column().Name("row").On("dungeons/line_own", {18, 18});
    auto& self = row.Add<PVE_RankBoardItem>();
    self.rankDataIsNullObject = row.Text(emptyKey).Tint(kMuted).Height(76);

    Box entry = row.Column(6).Pad({0, 0, 0, 8});
    self.rankObject = entry;
    Box head = entry.Row(12);
    Box place = head.Group().Size(104, 104);
    self.medalSpriteController = place.Icon({}, 112).Sprites(Medals());
    self.rankNumberText = place.Value({}, kHeading).Name("place");
    self.userProfile = UserProfileExtra::Build(head, 112);
    Box(self.userProfile).Grow();
    self.scoreText = head.Value({}, kHeading).Name("score").Tint(kGold).Right().Width(290);
    self.unitSlotPool = {PVE_UnitSlot::Build, entry.Flow(6), 1};
    return self;
}

PVE_RankBoardItem& PVE_RankBoardItem::Build(Node& parent) {
    auto& self = BuildRow(parent, "raid_ranking_board_empty");
    self.bgSpriteController = Box(self).Sprites(LineCards());
    return self;
}

PVE_RankBoardItem& PVE_RankBoardItem::BuildOwn(Node& parent) {
    // The player's row keeps the card from BuildRow and gets no bgSpriteController, so code that
    // handles both kinds of row must expect that field to be unset.
    auto& self = BuildRow(parent, "raid_main_no_score");
    Box(self).Name("own");
    return self;
}

PVE_RankBoardUIController& PVE_RankBoardUIController::Build(Node& parent) {
    auto& self = Panel<PVE_RankBoardUIController>(parent);
    auto page = Page(self, {.titleKey = "raid_ranking_title", .top = 130, .bottom = 16});
    self.closeButton = page.BackButton();
    self.serverText = page.Text().Name("channel").Tint(kSky);

    ListBox list = page.List(12).OnInset();
    self.list = list;
    self.rankingItemPool = {PVE_RankBoardItem::Build, list.content};
    // Built on the page and not in the list's content, so it stays in view while the board
    // scrolls.
    self.myRow = PVE_RankBoardItem::BuildOwn(page);

    Box reward = page.Group().Height(130).Row(12).OnPanel().Pad({32, 14}).At(kRight);
    self.myRewardObject = reward;
    reward.Text("raid_ranking_board_my_reward");
    self.myRewardText = reward.Text().Name("band").Tint(kGold);

    // The cover belongs to the list and not to its content: it fills the visible area, does not
    // scroll along, and keeps touches from the lines while it shows.
    Box waiting = Box(self.list).Column().Fill().On("kit/inset").Blocking();
    waiting.Icon("kit/spinner", 120).Add<Spin>(-300.f);
    waiting.Text("raid_ranking_board_calculating");
    self.calculatedObject = waiting;
    return self;
}

PVE_RankRewardInfoPopupUIController& PVE_RankRewardInfoPopupUIController::Build(Node& parent) {
    auto& self = Panel<PVE_RankRewardInfoPopupUIController>(parent);
    auto popup = Popup(self, "raid_reward_list_title", {kPopupWidth, 1540});
    self.closeButton = popup.CloseButton();
    Widget clock = popup.Countdown().Name("time");
    self.remainingTimeText = clock.label;
    self.clockAnimation = clock.icon.Add<Pulse>(1.12f);
    self.list = popup.List(12).OnInset();
    popup.Text("raid_reward_list_note", kNote);
    return self;
}

void PVE_RankRewardInfoPopupUIController::BuildLines() {
    scene::BuildApart([this] {
        // Counts lines in the order of RewardDict, whatever the ids are, so the medals fall on the
        // right bands only if the dictionary lists the best ones first.
        int index = 0;
        for (const auto& [id, band] : RaidConfig::RewardDict) {
            Box line = Box(list->content).Row(10).On(LineCards()[RankLineLook(index)], {20, 20});
            // There are only three medals, so without this check the fourth line would read past
            // the end of the list.
            if (index < kMedalCount) line.Icon(Medals()[index], 104);
            auto& ranks = line.Text("raid_reward_list_ranking_reward_basic_text", kHeading)
                              .Name("band")
                              .Left()
                              .Grow()
                              .As<LocalizedTMP>();
            // A band of a kind not known here keeps the basic text.
            using enum Enums::RaidBossRewardType;
            // ShowRankBand treats every type but Fixed as a percentage, so other types must be
            // held back here.
            if (band.reward_type == Fixed || band.reward_type == Percent) {
                ShowRankBand(ranks, band, "raid_reward_list_ranking_reward_area_text",
                             "raid_reward_list_ranking_reward_percent_text");
            }
            for (const ItemCount& item : WithoutUnreleasedCards(band.rank_reward)) {
                RewardItem::BuildSized(line, 128).SetReward(item);
            }
            ++index;
        }
    });
}

// The results

PVE_ResultPopupUIController& PVE_ResultPopupUIController::Build(Node& parent) {
    auto& self = Panel<PVE_ResultPopupUIController>(parent);
    // With the back button off, the way out leads through Receive, which runs the callback that
    // leads on.
    self.backButtonType = BackButtonType::None;
    auto screen = Overlay(self);
    screen.Ribbon("raid_result_title", Hue::Red);

    Box stage = screen.Group().Height(560);
    stage.Rays(860, kBad);
    self.bossSkeleton = BossFigure(stage.Group("boss").Size(620, 460).At(kTop));
    Box track = BossTrack(stage).Over(kBottom, {0, 40});
    // One node serves both fields: ShowBoss hides it for the final level and sets its width from
    // the HP.
    self.normalBossObject = self.normalBossGaugeRect = BossFill(track, FillSprite(Hue::Red));
    self.finalBossObject = track.Group();
    // There is no shield in this popup, so the flames that EndlessFill returns are not kept and
    // stay at full width.
    EndlessFill(self.finalBossObject);
    self.bossLvText = stage.Text({}, kHeading).Name("level").Size(220, 64).Over(kBottomLeft, {150, 42});

    Box score = screen.Column(0);
    Box fire = score.Group("fire").Fill();
    Celebration(fire, kGold, 700);
    // The flames mirror each other at -370 and 370. At rest, an icon of 150 begins at 370 - 75 =
    // 295, just outside the score's half width of 290.
    for (const float side : {-1.f, 1.f})
        fire.Icon("lobby/flame", 150).Over(kCenter, {side * 370, 0}).Add<Pulse>(1.12f, 0.5f);
    self.fireEffect = fire;
    self.scoreStateText = score.Text({}, kHeading).Name("state");
    self.scoreText = score.Value({}, kHuge).Name("score").Tint(kGold).FontSize(120).Width(580);

    Box reward = screen.Column().OnPanel().Pad(32).Width(860);
    reward.Header("text_rewards");
    self.rewardRow = RewardRow::Build(reward, kCellSize);
    self.unavailableRewardObject = reward.Text("raid_result_no_reward", kBody).Tint(kMuted);

    Widget receive = screen.Button("receive", "raid_get_bt", Hue::Green).Size(410, 140);
    self.receiveButton = receive;
    self.receiveButtonText = receive.label;
    return self;
}

PVE_SeasonRewardPopupUIController& PVE_SeasonRewardPopupUIController::Build(Node& parent) {
    auto& self = Panel<PVE_SeasonRewardPopupUIController>(parent);
    // Without a back button the player leaves by Receive, which shows the granted rewards.
    self.backButtonType = BackButtonType::None;
    auto screen = Overlay(self);
    self.titleText = screen.Ribbon("raid_ranking_result_title").label.Name("title");

    Box stage = screen.Group().Height(440);
    Celebration(stage, kGold);
    stage.Icon("dungeons/cup", 420);
    self.pinSpriteController = stage.Icon({}, 220).Sprites(Medals()).Over(kCenter, {170, -110});
    self.rankingText = screen.Text({}, kTitle).Name("rank");

    Box reward = screen.Column().OnPanel().Pad(32).Width(860);
    reward.Header("text_rewards");
    self.rewardRow = RewardRow::Build(reward, kCellSize);
    self.receiveButton = screen.Button("receive", "raid_get_bt", Hue::Green).Size(410, 140);
    return self;
}

}  // namespace bf
