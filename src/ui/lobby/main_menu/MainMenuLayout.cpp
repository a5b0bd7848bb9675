#include "core/panel/SortingOrder.h"
#include "core/widgets/ColorChangeController.h"
#include "core/widgets/SafeAreaHelper.h"
#include "core/widgets/SpriteChangeController.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/events/chapter_pass/ChapterPassIcon.h"
#include "ui/events/profile/UserProfile.h"
#include "ui/events/season_pass/SeasonPassIcon.h"
#include "ui/gacha/unit_roulette/RouletteIcon.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/icons/ContentIcons.h"
#include "ui/lobby/icons/LobbyIcon.h"
#include "ui/lobby/main_menu/ChapterScenery.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"
#include "ui/lobby/main_menu/StageBackgroundUIController.h"
#include "ui/lobby/offer_icons/IconScrollView.h"
#include "ui/progression/deck/DeckCells.h"

namespace bf {
namespace {

using namespace kit;

/// Where the landmark stands, from the middle of the screen.
constexpr Vec2 kGround{0, -240};
/// Below the top bar: first the profile and the season pass, then the two columns of icons.
constexpr float kProfileRow = -kTopBarHeight;
constexpr float kColumnsTop = kProfileRow - 180;
constexpr float kColumnMargin = 24;
/// The stage's tip keeps between the two columns of icons, which reach down beside it on a short screen.
constexpr float kTipWidth = 1080 - 2 * (kColumnMargin + kLobbyColumnWidth + kGap);
// The title and the Play row keep to a share of the screen's height.
constexpr Vec2 kTitlePoint{0.5f, 0.802f};
constexpr Vec2 kPlayPoint{0.5f, 0.195f};

}  // namespace

MainMenuUIController& MainMenuUIController::Build(Node& parent) {
    auto& self = Panel<MainMenuUIController>(parent, SortingOrder::kTabScreen);
    self.backButtonType = BackButtonType::None;
    auto screen = Bare(self).Blocking();

    // The scenery, back to front
    self.bgSpriteCont = screen.Image().Size(1080, 2400).Over(kCenter).Bleed().Sprites(ChapterScenery::Backgrounds());
    self.artworkBGImage = screen.Image().Size(1080, 672).Over(kCenter, kGround + Vec2{0, 466}).Bleed();
    auto artwork = screen.Group("artwork").Over(kCenter, kGround);
    self.chapterArtwork = artwork.Add<SkeletonGraphic>();
    self.chapterArtwork->SetData("chapter_artwork");
    self.chapterPassIcon = ChapterPassIcon::Build(screen.Group().Over(kCenter, kGround));
    self.stageBackground = StageBackgroundUIController::Build(screen.Group().Over(kCenter, kGround));

    self.seasonPassIcon = SeasonPassIcon::Build(screen);
    Box(self.seasonPassIcon).At(kTop, {0, kProfileRow});

    auto title = screen.Column(4).Over(kTitlePoint);
    auto chapter = title.Row(12).Height(116).Tappable("chapter");
    self.chapterButton = chapter;
    self.chapterText = chapter.Text({}, kHuge).MaxWidth(560);
    chapter.Icon("kit/chevron_down", 52);
    auto stage = title.Group().Size(300, 72).On("kit/pill");
    self.stageText = stage.Text().Tint(kGold).FontSize(46).Fill({30, 0, 44, 2});
    self.playInfoButton = stage.InfoButton("stageInfo").Over(kRight, {-8, 0});
    // Beside the stage's name, in words as well as in colour: an elite stage on the left, the Hard mode on the right.
    self.hardNotiObject = stage.Badge("main_stage_hard", Hue::Purple).At(kLeft, {-150, -2}).Width(170).Hidden();
    self.hardModeObject = stage.Badge("main_upper_level_text_hard").At(kRight, {196, -2}).Width(170).Hidden();

    auto playRow = screen.Group().Size(1080, 220).Over(kPlayPoint);
    auto tip = playRow.Row().Width(kTipWidth).At(kTop).Pivot(kBottom).Pad({0, 0, 0, 14});
    self.tipTMP = tip.Text({}, kSmall).FontSize(36).Wrap();
    auto play = playRow.Button("play", "main_play_bt").Size(500, 210).At(kCenter);
    play.label.FontSize(92).Fill({30, 14, 30, 84});
    auto cost = play.Row(4).Height(60).At(kBottom, {0, 30});
    cost.Icon("items/energy", 60);
    auto costText = cost.Value({}, kHeading).Colors({kWhite, kBad});
    self.playButton = play;
    self.playCostText = costText;
    self.playCostTextColorCont = costText;
    self.deckButtonInfo = DeckButtonInfo::Build(playRow.Group().Over(kCenter, {-388, -10}));
    self.deployButton = Box(self.deckButtonInfo);
    self.patrolIcon = PatrolIcon::Build(playRow.Group().Over(kCenter, {388, -10}));

    self.iconScrollView = IconScrollView::Build(screen, {kColumnMargin, kColumnsTop});

    auto features = screen.Column(kLobbyIconGap)
                        .Name("features")
                        .Width(kLobbyColumnWidth)
                        .At(kTopRight, {-kColumnMargin, kColumnsTop});
    // The album heads the column: the guide's hand that points down at it once it opens hangs beside the season pass,
    // where no other icon's caption is, and the column's captions under their icons leave it no room lower down.
    self.collectionIcon = CollectionIcon::Build(features);
    self.challengeIcon = ChallengeIcon::Build(features);
    self.sevenDaysQuestIcon = SevenDaysQuestIcon::Build(features);
    self.rouletteIcon = RouletteIcon::Build(features);
    self.pveDungeonIcon = PVEDungeonIcon::Build(features);

    auto developer = screen.Row().At(kTop, {0, kColumnsTop - 220});
    self.cheat_stageClearButton =
        developer.Button("clearStage", "main_cheat_clear", Hue::Grey).Size(kSmallButton).Hidden();
    self.cheat_stage19ClearButton =
        developer.Button("clearTo19", "main_cheat_clear_19", Hue::Grey).Size(kSmallButton).Hidden();

    self.userProfile = UserProfile_MainMenu::Build(screen, {kColumnMargin, kProfileRow});

    // What hangs under the top bar follows it clear of a notch.
    screen.Add<SafeAreaHelper>(std::vector<Ref<Node>>{self.seasonPassIcon->GetNode(), self.iconScrollView->GetNode(),
                                                      features, developer, self.userProfile->GetNode()});
    return self;
}

}  // namespace bf
