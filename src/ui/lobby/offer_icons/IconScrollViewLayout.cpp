/*
 * Builds the column of offer icons and wires up the references that its behaviour and the icons'
 * own code rely on. Each builder takes a standard icon from IconMaker, adds its picture or
 * animation and hands back the component for the column to keep. Creating an icon can refresh the
 * whole column, which reads the counted icons and the folder's nodes, so all of these must be set
 * before any icon's OnCreate runs.
 */
#include "core/assets/ItemSpriteContainer.h"
#include "core/widgets/ColorChangeController.h"
#include "ui/effects/floats/RetentionPackageIconFloatEffect.h"
#include "ui/effects/reveals/SequentialUIAnimator.h"
#include "ui/effects/showcase/KnightIconEvolutionEffect.h"
#include "ui/effects/showcase/UnitPackageIconRevolvingAnimation.h"
#include "ui/kit/Celebration.h"
#include "ui/lobby/icons/LobbyIcon.h"
#include "ui/lobby/offer_icons/IconScrollView.h"
#include "ui/shop/offers/shared/OfferKit.h"

namespace bf {

namespace {

using namespace kit;

/// Adds icons to the column.
struct IconMaker {
    // Gives the icon what OfferIcon needs: its button, its dot and the column to lay out again. An
    // empty picture leaves the face free for a builder to fill, which is why the box is returned
    // along with the component.
    template <class Icon>
    std::pair<Icon&, LobbyIconBox> Make(std::string name, Sprite picture, const std::string& captionKey,
                                        Hue hue) const {
        auto face = LobbyIcon(list, std::move(name), picture, captionKey, hue);
        auto& icon = face.Add<Icon>();
        icon.button = face;
        icon.notiObject = face.dot;
        icon.iconScrollView = column;
        return {icon, face};
    }

    Box list;
    Ref<IconScrollView> column;
};

NoAdsIcon& BuildNoAds(const IconMaker& icons) {
    return icons.Make<NoAdsIcon>("noAds", "offers/no_ads", "main_icon_no_ads", Hue::Blue).first;
}

UnitPackageIcon& BuildUnits(const IconMaker& icons) {
    auto [self, face] = icons.Make<UnitPackageIcon>("unitOffer", {}, "main_icon_units", Hue::Orange);
    auto& carousel = face.icon.Group().Add<UnitPackageIconRevolvingAnimation>();
    // Drawn at the carousel's own scales, 2 in front and 1.7 behind, the figure in front fills the icon.
    carousel.spinePrefab = [](Node& parent) -> Ref<SkeletonGraphic> { return LiveFigure(parent, 57).Over(kCenter); };
    // The slots at the sides mirror each other, 38 to the left and 38 to the right of the centre,
    // and the second and third share them.
    carousel.slot2_left = carousel.slot3_left = {-38, 0};
    carousel.slot2_right = carousel.slot3_right = {38, 0};
    self.revolvingAnimation = carousel;
    return self;
}

HeroPackageIcon& BuildHeroes(const IconMaker& icons) {
    using enum Enums::HeroType;
    auto [self, face] = icons.Make<HeroPackageIcon>("heroOffer", {}, "main_icon_heroes", Hue::Purple);
    auto& parade = face.icon.Add<SequentialUIAnimator>();
    // All five portraits lie on the same centre, and the animator receives them in the order of
    // this list.
    for (const auto hero : {Hero_Wizard, Hero_Seraph, Hero_Whirlwind, Hero_Archer, Hero_Kreek})
        parade.uiObjects.push_back(
            face.icon.Icon(ItemSpriteContainer::Instance()->heroImageIconDict[hero], 132).Over(kCenter));
    parade.moveDistance = 24;
    parade.delayBetweenObjects = 2;
    parade.delayBetweenLoops = 0;
    return self;
}

Day3Icon& BuildThreeDays(const IconMaker& icons) {
    auto [self, face] = icons.Make<Day3Icon>("threeDays", {}, "main_icon_three_days", Hue::Green);
    auto& drift = face.icon.Add<RetentionPackageIconFloatEffect>();
    drift.auroraRoot = face.icon.Glow(160);
    // Day3Icon::OnCreate fills unitImages by index, one for each of its three packages, so there
    // must be at least three places here.
    for (const Vec2 place : {Vec2{-30, -16}, Vec2{30, -16}, Vec2{0, 22}}) {
        auto piece = face.icon.Icon("items/unit_piece", 70).Over(kCenter, place);
        self.unitImages.push_back(piece);
        // The same piece is on both lists: the icon changes its picture while the effect moves it.
        drift.itemIcons.push_back(piece);
    }
    drift.bobAmplitude = drift.auroraBobAmplitude = 4;
    drift.swayAmplitude = 2;
    return self;
}

ChapterPackageIcon& BuildChapters(const IconMaker& icons) {
    auto [self, face] = icons.Make<ChapterPackageIcon>("chapterOffer", {}, "main_icon_chapter_pack", Hue::Teal);
    GiftWithGems(face.icon, 116);
    return self;
}

PromotionPackageIcon& BuildPromotion(const IconMaker& icons) {
    auto [self, face] = icons.Make<PromotionPackageIcon>("promotionOffer", {}, "main_icon_promotion", Hue::Red);
    auto& evolution = face.icon.Add<KnightIconEvolutionEffect>();
    // Each wing has its pivot at its inner lower corner, so a turn or a change of scale starts
    // from the knight's side.
    evolution.leftWing = face.icon.Icon("offers/wing_left", 72).Over(kCenter, {-6, -10}).Pivot(kBottomRight);
    evolution.rightWing = face.icon.Icon("offers/wing_right", 72).Over(kCenter, {6, -10}).Pivot(kBottomLeft);
    evolution.knightIcon = face.icon.Icon("portrait/unit_3_B", 124).Over(kCenter);
    evolution.mergeEffect = Sparks(face.icon, 60);
    // The orbs are passed as functions, so that the effect can make them under a parent of its own
    // choice.
    evolution.yellowOrbTemplate = [](Node& parent) { return Orb(parent, kGold, 28); };
    evolution.purpleOrbTemplate = [](Node& parent) { return Orb(parent, ColorOf(Hue::Purple), 28); };
    evolution.orbitRadius = 56;
    evolution.frontDirection = {0, -1};
    evolution.delayBetweenEvolutionLoops = 2.5f;
    return self;
}

UpgradePackageIcon& BuildUpgrades(const IconMaker& icons) {
    auto [self, face] = icons.Make<UpgradePackageIcon>("upgradeOffer", {}, "main_icon_growth", Hue::Yellow);
    MagicPicture(face.icon, "offers/growth", 96).Over(kCenter, {0, -8});
    face.timer->SetActive(true);
    self.remainTimeText = face.timer;
    auto count = face.Icon(RoundSprite(Hue::Red), 52).Name("count").Over(kRight, {-4, 4});
    // Replaces the dot that Make assigned, so that Show lights the badge with the number instead.
    self.notiObject = count;
    self.notiText = count.Value({}, kSmall).Fill({0, 0, 0, 6});
    return self;
}

// Returns nothing, as the column keeps no reference to this icon: it shows, hides and counts down
// by the events of the purchase data, not by RefreshIcons.
void BuildTimePackage(const IconMaker& icons) {
    auto [self, face] = icons.Make<TimePackageIcon>("timeOffer", "offers/hourglass", "main_icon_limited", Hue::Red);
    face.timer->SetActive(true);
    // Down the side, where it leaves the timer's last digits alone.
    face.dot.Over(kRight, {-4, 4});
    self.timePackageRemainTimeText = face.timer;
    // The order matters: ShowRemainTime picks colour 0 for plenty of time and colour 1 for the
    // last hour.
    self.timePackageRemainTimeColorChangeCont = Box(self.timePackageRemainTimeText).Colors({kWhite, kBad});
}

/// Six icons and their captions fit the unfolded frame and the seventh starts below it, so that its edge cuts no
/// caption, while a timer on an icon's top edge stays clear of the caption above.
constexpr float kOfferIconGap = kLobbyIconGap + 2;

// Both folder buttons get the same size in the same holder, so that one takes the other's place
// when the folder opens or closes.
Box FolderButton(Box holder, std::string name, Sprite chevron) {
    return holder.IconButton(std::move(name), chevron, Hue::Violet, 76).Size(150, 76);
}

}  // namespace

IconScrollView& IconScrollView::Build(Node& parent, Vec2 offset) {
    // Starts at the folded size, in keeping with isFolderOpen, which starts as false.
    auto frame = Box(parent).Group("offers").Size(kFoldedSize).At(kTopLeft, offset);
    auto& self = frame.Add<IconScrollView>();
    self.scrollFrameRectTransform = frame;
    self.scrollFrameImage = frame.Image("kit/rounded").Tint(kDim.WithAlpha(0.5f)).Fill({-8, -22, -8, -30});

    // Wider than the frame, so that dots and captions are not cut off.
    // The bottom padding lets the last icon scroll clear of the folder button.
    auto list = frame.List(kOfferIconGap).Fill({-24, -20, -24, 0}).Pad({0, 20, 0, 96});
    // The list serves as both scroll view and mask, and SetOnOffLeftScrollView switches the two
    // together.
    self.scrollView = list;
    self.scrollMask = list;
    self.scrollContentTransform = list.content;

    const IconMaker icons{list, self};
    // The order of these calls is the order in which the icons join the list.
    self.upgradePackageIcon = BuildUpgrades(icons);
    BuildTimePackage(icons);
    self.unitPackageIcon = BuildUnits(icons);
    self.heroPackageIcon = BuildHeroes(icons);
    self.day3Icon = BuildThreeDays(icons);
    self.promotionPackageIcon = BuildPromotion(icons);
    self.chapterPackageIcon = BuildChapters(icons);
    self.noAdsIcon = BuildNoAds(icons);
    // Kept, unlike the four below, because SetOnOffLeftScrollView goes through it when it counts.
    self.adsSkipIcon = icons.Make<AdsSkipIcon>("adsSkip", "shop/tickets_1", "main_icon_no_ads", Hue::Blue).first;
    // These four inherit the refresh of OfferIcon, which hides them as they are created, so
    // nothing needs a reference to them.
    icons.Make<StarterPackageIcon>("starter", "shop/gift", "info_offer", Hue::Green);
    icons.Make<DailyWarriorIcon>("dailyUnit", "items/card", "info_offer", Hue::Blue);
    icons.Make<DestroyerIcon>("destroyer", "items/unit", "info_offer", Hue::Orange);
    icons.Make<WinterLevelUpUnitIcon>("levelUpUnit", "offers/growth", "info_offer", Hue::Teal);

    // Belongs to the frame and not to the list, so it stays put while the icons scroll and follows
    // the bottom edge when the frame changes size. It is hidden until the column has enough icons
    // for a folder.
    auto folder = frame.Group("folder").Size(150, 76).Over(kBottom, {0, -38}).Hidden();
    self.folderButtonObj = folder;
    self.folderOpenButton = FolderButton(folder, "unfold", "kit/chevron_down");
    self.folderCloseButton = FolderButton(folder, "fold", "kit/chevron_up").Hidden();
    // Added to the holder rather than to a button, so that it stays visible whichever of the two
    // is shown.
    self.folderButton_noti = folder.RedDot();
    return self;
}

}  // namespace bf
