/*
 * Builds the node trees of the badge views and the trophy popup, and fills the references that
 * their controllers use later. The larger badges are made from the smaller ones: BuildPortrait
 * makes the square, BuildBadge adds name and trophy beside it, and the outer Build functions add
 * the level or the bubble. Frames and name styles are stacks of hidden variants, of which the
 * controllers show one by its position. The order in which the variants are added is therefore
 * part of the contract with SetColorFrame and SetColorName.
 */
#include "config/account/ProfileCosmeticConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "ui/events/profile/TrophyInfoUIController.h"
#include "ui/events/profile/UserProfile.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

using namespace kit;

/// The portrait's share of its frame.
constexpr float kPortraitShare = 160 / 190.f;

struct NameStyle {
    Color fill, outline;
};

/// By name effect, in the order of their ids.
constexpr NameStyle kNameStyles[] = {
    {kWhite, kInk},
    {kGold, Color::Hex(0x7a3a12)},
    {Color::Hex(0x9ff3ff), Color::Hex(0x1d3f8f)},
    {Color::Hex(0xffb8d8), Color::Hex(0x6a1f86)},
};

// Collects the ids of one kind in ascending order. ColorFrameController takes the id minus the
// default id as a list position, so the frame ids must start at the default and run without gaps;
// a missing id would shift all later frames by one.
std::vector<int> CosmeticsOf(Enums::ItemIndex kind) {
    std::vector<int> ids;
    for (const auto& [id, cosmetic] : ProfileCosmeticConfig::profileDict) {
        if (cosmetic.item_idx == kind) ids.push_back(id);
    }
    std::ranges::sort(ids);
    return ids;
}

}  // namespace

ColorFrameController& ColorFrameController::Build(Node& parent, float size) {
    auto frames = Box(parent).Group("frame").Size(size, size);
    auto& self = frames.Add<ColorFrameController>();
    for (const int id : CosmeticsOf(Enums::ItemIndex::Cosmetic_Frame)) {
        // Hidden until SetColorFrame picks one, so a freshly built badge has no frame.
        self.frameList.push_back(frames.Icon(ItemSpriteContainer::Instance()->frameDict[id], size).Hidden());
    }
    return self;
}

ColorNameController& ColorNameController::Build(Node& parent, float fontSize) {
    auto line = Box(parent).Group("nickname").Height(fontSize * 1.3f);
    auto& self = line.Add<ColorNameController>();
    // One label per style, in table order, because SetColorName finds the label by its position. A
    // new name effect needs a new row at the matching place; without one its nickname would not
    // show at all.
    for (const NameStyle& style : kNameStyles) {
        const Ref<Label> text = line.Value({}, {.size = fontSize, .color = style.fill}).Hidden();
        text->outlineColor = style.outline;
        // Players write their own names.
        text->SetRich(false);
        self.colorNameTextList.push_back(text);
    }
    return self;
}

ColorNameController& ColorNameController::AlignLeft() {
    // Applies to the hidden labels too, so the alignment holds whichever style is shown later.
    for (const auto& text : colorNameTextList) Box(text).Left();
    return *this;
}

Node& UserProfile::BuildPortrait(Node& parent, float size) {
    auto square = Box(parent).Group("portrait").Size(size, size);
    // Smaller than the square, to leave room for the rim of the frame: a size of 190 gives a
    // portrait of 160, and the lobby's 150 gives about 126.
    profileImage = square.Icon({}, size * kPortraitShare);
    colorFrameController = ColorFrameController::Build(square, size);
    return square;
}

UserProfile& UserProfile::Build(Node& parent, float size) {
    auto box = Box(parent).Group("profile").Size(size, size);
    auto& self = box.Add<UserProfile>();
    self.BuildPortrait(box, size);
    return self;
}

Node& UserProfileExtra::BuildBadge(float size) {
    // The text grows with the portrait within limits: 110 gives 33, 150 gives 45, while 200 would
    // give 60 and is held at 52. Below a size of about 107 it stays at 32.
    const float fontSize = std::clamp(size * 0.3f, 32.f, 52.f);
    const float trophySize = fontSize * 1.15f;
    BuildPortrait(GetNode(), size);
    auto texts = Box(*this).Column(0).Grow();
    colorNameController = ColorNameController::Build(texts, fontSize).AlignLeft();

    // This text and the trophy row below have the same height and swap places in ShowTrophy, so
    // the column does not jump when a trophy is put on or taken off.
    emptyTrophyObject = texts.Text("profile_trophy_none", kNote).FontSize(fontSize * 0.75f).Left().Height(trophySize);
    auto trophy = texts.Row(6).Justify(Align::Start).Height(trophySize).Hidden();
    equippedTrophyObject = trophy;
    equippedTrophyImage = trophy.Icon({}, trophySize);
    equippedTrophyNameTMP = trophy.Text().FontSize(fontSize * 0.75f).Tint(kGold).Left();
    return texts;
}

UserProfileExtra& UserProfileExtra::Build(Node& parent, float size) {
    auto& self = Box(parent).Row(16).Name("profile").Add<UserProfileExtra>();
    self.BuildBadge(size);
    return self;
}

UserProfile_ProfileUI& UserProfile_ProfileUI::Build(Node& parent, float size) {
    auto& self = Box(parent).Row(24).Name("profile").Add<UserProfile_ProfileUI>();
    // BuildBadge returns the text column, so the level becomes a further line below the trophy.
    self.levelTMP = Box(self.BuildBadge(size)).Text().Tint(kSky).Left();
    return self;
}

UserProfile_MainMenu& UserProfile_MainMenu::Build(Node& parent, Vec2 offset) {
    constexpr float kSize = 150;
    auto screen = Box(parent).Group("userProfile");
    auto& self = screen.Add<UserProfile_MainMenu>();
    // PlayBubble shows this area while the bubble is open, and a tap on it closes the bubble
    // again.
    self.touchBlockButton = screen.Group().Tappable("outside").Hidden();

    // BuildPortrait returns the same square that is placed and made tappable here, so the whole
    // portrait opens the bubble.
    auto portrait = Box(self.BuildPortrait(screen, kSize)).At(kTopLeft, offset).Tappable("portrait");
    self.button = portrait;
    self.profileLevelText = portrait.Icon("lobby/level", 68)
                                .Over(kBottomRight, {-18, 22})
                                .Value({}, kSmall)
                                .FontSize(30)
                                .Fill({4, 8, 4, 14});
    self.notiObject = portrait.RedDot();

    // Laid out small, because it opens to `kBubbleScale`.
    auto bubble = screen.Column(10).Width(460).OnPanel().Pad(20).At(kTopLeft, offset + Vec2{kSize + 12, 0}).Blocking();
    // The node that the tweens scale. Its width of 460 becomes about 657 on screen once the bubble
    // is open.
    self.bubbleRect = bubble;
    // At the open scale this portrait measures about 157, close to the 150 of the lobby's own.
    self.bubbleProfile = UserProfileExtra::Build(bubble, 110);
    auto foot = bubble.Row().Pad({10, 0, 0, 0});
    self.bubbleLevelTMP = foot.Text({}, kSmall).Tint(kSky).Left().Grow();
    auto edit = foot.Button("edit", "profile_open_bt", Hue::Blue).Size(240, 84);
    edit.label.FontSize(32);
    self.settingButton = edit;
    return self;
}

TrophyInfoUIController& TrophyInfoUIController::Build(Node& parent) {
    auto& self = Panel<TrophyInfoUIController>(parent);
    auto popup = Popup(self, "profile_trophy_pu_title");
    self.closeButton = popup.CloseButton();

    auto showcase = popup.Group().Height(320);
    showcase.Rays(520);
    self.trophyImage = showcase.Icon({}, 280);
    // Name and route are built without text; RefreshText supplies them for the chosen trophy.
    self.trophyNameTMP = popup.Text({}, kHeading).Tint(kGold);
    self.acquireRouteTMP = popup.Text({}, kBody);

    // The locked row and the dates column are alternatives: SetOnUI activates exactly one of them
    // each time the popup is filled.
    auto locked = popup.Row().OnInset();
    locked.Icon("kit/lock", 60);
    locked.Text("profile_trophy_not_owned").Tint(kMuted);
    self.lockObject = locked;
    auto dates = popup.Column(4).OnInset();
    self.unlockObject = dates;
    self.acquiredDateTMP = dates.Text({}, kBody);
    self.expireDateTMP = dates.Text({}, kBody);
    self.equipButton = popup.Button("equip", "profile_trophy_equip_bt", Hue::Green);
    return self;
}

}  // namespace bf
