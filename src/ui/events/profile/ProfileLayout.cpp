/*
 * Builds the profile screen from the inside out: slots for single cosmetics, a tab view holding
 * the slots of one kind, and the panel with the player's card, name, id and tab bar. Slots are
 * made once from the cosmetic table, including those the player does not own. The marks for
 * locked, expired, equipped and new are all built in advance, and ProfileSlot::RefreshUI later
 * switches them to match the player's data.
 */
#include "config/account/ProfileCosmeticConfig.h"
#include "core/assets/ItemSpriteContainer.h"
#include "ui/events/profile/ProfileTab.h"
#include "ui/events/profile/ProfileUIController.h"
#include "ui/events/profile/UserProfile.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/widgets/AttachedBubbleText.h"

namespace bf {

namespace {

using namespace kit;
using Enums::ItemIndex;

// Used in a grid four across, for images, frames and trophies.
constexpr Vec2 kSquareSlot{200, 210};
// Names are wide, so their grid has a single column.
constexpr Vec2 kNameSlot{840, 140};

}  // namespace

ProfileSlot& ProfileSlot::Build(Node& parent, ItemIndex itemIndex, int index) {
    auto slot = Box(parent).Group().OnCard().Tappable(fmt::format("slot_{}", index));
    auto& self = slot.Add<ProfileSlot>();
    // The kind and index identify the cosmetic in every later lookup, and RefreshUI relies on
    // both.
    self.itemIndex = itemIndex;
    self.index = index;
    self.button = slot;

    const auto art = ItemSpriteContainer::Instance();
    auto face = slot.Group().Fill({16, 12, 16, 22});
    if (itemIndex == ItemIndex::Cosmetic_Profile_Image) {
        face.Icon(art->profileImageDict[index], 160);
    } else if (itemIndex == ItemIndex::Cosmetic_Frame) {
        // A dark square stands in for the picture, so the frame is seen around something.
        face.Image("kit/rounded").Size(130, 130).Tint(kNight);
        face.Icon(art->frameDict[index], 170);
    } else if (itemIndex == ItemIndex::Cosmetic_Name_Effect) {
        // Shows the effect on a sample text instead of the player's own name.
        ColorNameController::Build(face.Column(), 52).SetColorName(index, "Commander Name Color");
    } else {
        // Set in this branch alone. ProfileSlot::OnCreate reads it to decide whether a tap opens
        // the trophy popup or equips the cosmetic.
        self.trophyImage = face.Icon(art->trophyDict[index], 160);
    }

    // A translucent veil over the face, so a locked cosmetic can still be recognised; the expired
    // one below is denser.
    auto locked = slot.Image("kit/rounded").Name("locked").Fill(3).Tint(kDim.WithAlpha(0.4f)).Hidden();
    locked.Icon("kit/lock", 64).At(kBottomRight, {-6, 10});
    self.lockObject = locked;
    auto expired = slot.Image("kit/rounded").Fill(3).Tint(kDim.WithAlpha(0.6f)).Hidden();
    expired.Badge("costume_expired").Width(180).At(kCenter);
    self.expiredObject = expired;
    auto equipped = slot.Selection();
    equipped.Icon("kit/check", 72).At(kBottomRight, {-4, 8});
    self.checkMarkObject = equipped;
    // Hidden until a countdown runs, which needs an owned cosmetic with an expiry date still
    // ahead.
    self.expireTimeTMP = slot.Text({}, kSmall).Tint(kGold).Dock(kTop, 44, {12, 6, 12, 0}).Hidden();
    self.notiObject = slot.RedDot();
    return self;
}

ProfileTab& ProfileTab::Build(Node& parent, ItemIndex itemIndex) {
    const bool isNames = itemIndex == ItemIndex::Cosmetic_Name_Effect;
    auto list = Box(parent).GridList(isNames ? 1 : 4, isNames ? kNameSlot : kSquareSlot, 14).OnInset().Pad(20).Hidden();
    auto& self = list.Add<ProfileTab>();
    self.scrollRect = list;
    for (const auto& [index, cosmetic] : ProfileCosmeticConfig::profileDict) {
        // Rows of other kinds are skipped. Those from another season do get a slot, because
        // whether to show it is decided at each refresh.
        if (cosmetic.item_idx == itemIndex) self.slotList.push_back(ProfileSlot::Build(list, itemIndex, index));
    }
    return self;
}

ProfileUIController& ProfileUIController::Build(Node& parent) {
    auto& self = Panel<ProfileUIController>(parent);
    auto popup = Popup(self, "profile_open_bt", {980, 1520}, Hue::Blue);

    auto card = popup.Column(10).OnInset().Pad({28, 20, 28, 36});
    self.userProfile = UserProfile_ProfileUI::Build(card, 200);
    // Built at the full length that RefreshLevelGauge scales down from; both use kGaugeLength and
    // must keep doing so.
    self.levelGaugeFill = card.Gauge(Hue::Green, kGaugeLength, 40).Over(kBottomLeft, {128, 36}).fill;

    // A name of ten wide letters and the id each take a line of their own.
    auto identity = popup.Column(12);
    auto name = identity.Row(8).OnInset().Pad({24, 8, 8, 8}).Height(104);
    auto& nickname = ColorNameController::Build(name, 40).AlignLeft();
    Box(nickname).Grow();
    self.colorNameController = nickname;
    self.changeNicknameButton = name.IconButton("rename", "kit/pencil", Hue::Yellow, 90);
    auto id = identity.Row(8).OnInset().Pad({24, 8, 8, 8}).Height(104);
    self.userIdText = id.Value({}, kSmall).Tint(kMuted).Left().Grow();
    self.copyButton = id.IconButton("copy", "kit/copy", Hue::Blue, 90);

    auto bar = popup.TabBar();
    auto views = popup.Group().Grow();
    // Ties a tab's type, cosmetic kind, view, button, active mark and red dot into one entry, so
    // the controller can loop over `tabs` without knowing the kinds. The name "image" gives the
    // key "profile_tab_image".
    const auto addTab = [&](TabType type, ItemIndex kind, const std::string& name) {
        auto tab = bar.Tab(name, "profile_tab_" + name);
        self.tabs.push_back({type, kind, ProfileTab::Build(views, kind), tab, tab.on, tab.RedDot()});
    };
    // The order of these calls is the order in the tab bar.
    addTab(TabType::ProfileImage, ItemIndex::Cosmetic_Profile_Image, "image");
    addTab(TabType::ProfileFrame, ItemIndex::Cosmetic_Frame, "frame");
    addTab(TabType::NameEffect, ItemIndex::Cosmetic_Name_Effect, "name");
    addTab(TabType::Trophy, ItemIndex::Cosmetic_Trophy, "trophy");

    self.closeButton = popup.CloseButton();
    // One bubble serves all slots; it is attached to the backdrop and pointed at a slot when it
    // plays.
    self.bubbleText = AttachedBubbleText::Build(popup.backdrop);
    return self;
}

}  // namespace bf
