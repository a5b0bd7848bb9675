/*
 * Puts cosmetic ids and the account level onto the badge views. Each class adds its own part and
 * hands the rest to its base: portrait and frame first, then name and trophy, then the level. The
 * overloads without parameters read the player's own profile data and pass it on to those that
 * take ids. The lobby view also runs a bubble, whose state is bubbleActive together with the scale
 * of bubbleRect and the visibility of the touch blocker.
 */
#include "ui/events/profile/UserProfile.h"

#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "data/account/AccountDataArchive.h"
#include "data/player/PlayerDataArchive.h"
#include "data/profile/ProfileDataArchive.h"
#include "support/collections/Lists.h"
#include "ui/events/profile/ProfileUIController.h"

namespace bf {
namespace {

constexpr float kBubbleSeconds = 0.2f;

ProfileDataArchive::ProfileData& OwnProfile() { return ProfileDataArchive::Instance()->profileData; }

int AccountLevel() { return AccountDataArchive::Instance()->Account.player_level; }

}  // namespace

void ColorFrameController::SetColorFrame(int configIndex) {
    // Turns an id into a place in the list: the default id gives 0, the default plus 2 gives 2 and
    // so the third frame. An id below the default or past the end matches no place, which leaves
    // all frames hidden.
    const int position = configIndex - ProfileDataArchive::DefaultProfileFrameIndex;
    for (int i = 0; i < Count(frameList); ++i) frameList[i]->SetActive(i == position);
}

void ColorNameController::SetColorName(int configIndex, const std::string& nickname) {
    const int position = configIndex - ProfileDataArchive::DefaultNameEffectIndex;
    for (int i = 0; i < Count(colorNameTextList); ++i) {
        colorNameTextList[i]->SetActive(i == position);
        // The hidden labels keep their old text, so a change of style has to pass the nickname
        // again.
        if (i == position) colorNameTextList[i]->SetText(nickname);
    }
}

void UserProfile::RefreshProfile() {
    RefreshProfile(OwnProfile().equipped_profile_image_idx, OwnProfile().equipped_profile_frame_idx);
}

void UserProfile::RefreshProfile(int profileImageIndex, int profileFrameIndex) {
    profileImage->sprite = ItemSpriteContainer::Instance()->profileImageDict[profileImageIndex];
    colorFrameController->SetColorFrame(profileFrameIndex);
}

void UserProfileExtra::RefreshProfile() {
    const auto& own = OwnProfile();
    RefreshProfile(own.equipped_profile_image_idx, own.equipped_profile_frame_idx, own.equipped_name_effect_idx,
                   own.equipped_trophy_idx, PlayerDataArchive::Instance()->NickName);
}

void UserProfileExtra::RefreshProfile(int profileImageIndex, int profileFrameIndex, int nameEffectIndex,
                                      int trophyIndex, const std::string& nickname) {
    // Reaches the base overload with two parameters, which stays visible here because of the using
    // declaration in the class.
    RefreshProfile(profileImageIndex, profileFrameIndex);
    colorNameController->SetColorName(nameEffectIndex, nickname);
    ShowTrophy(trophyIndex);
}

void UserProfileExtra::ShowTrophy(int trophyIndex) {
    const bool hasTrophy = trophyIndex != ProfileDataArchive::DefaultTrophyIndex;
    emptyTrophyObject->SetActive(!hasTrophy);
    equippedTrophyObject->SetActive(hasTrophy);
    // The picture and name of the last trophy stay as they were, hidden with their parent.
    if (!hasTrophy) return;
    equippedTrophyImage->sprite = ItemSpriteContainer::Instance()->trophyDict[trophyIndex];
    equippedTrophyNameTMP->LocalizeByKey(fmt::format("profile_trophy_{}", trophyIndex));
}

void UserProfile_ProfileUI::RefreshProfile() {
    // The qualified name is needed: a plain RefreshProfile() would dispatch back to this override
    // and never end.
    UserProfileExtra::RefreshProfile();
    levelTMP->Localize("lv_text_nospace_count", AccountLevel());
}

void UserProfile_MainMenu::OnCreate() {
    ResetProfileBubble();
    OnTap(button, this, [this] {
        bubbleActive = !bubbleActive;
        PlayBubble();
    });
    OnTap(settingButton, this, [this] {
        ProfileUIController::Instance()->SetOnUI();
        ResetProfileBubble();
    });
    touchBlockButton->OnClick.Add(this, &UserProfile_MainMenu::ResetProfileBubble);
}

void UserProfile_MainMenu::RefreshUI() {
    // Comes before the badges are drawn, so that they read the equipped ids as this check leaves
    // them.
    OwnProfile().CheckExpiredCosmetic();
    RefreshProfile();
    bubbleProfile->RefreshProfile();
    profileLevelText->SetText(std::to_string(AccountLevel()));
    bubbleLevelTMP->Localize("text_lv_num", AccountLevel());
    RefreshNoti();
}

void UserProfile_MainMenu::RefreshNoti() {
    using enum Enums::ItemIndex;
    constexpr std::array kKinds{Cosmetic_Profile_Image, Cosmetic_Frame, Cosmetic_Name_Effect, Cosmetic_Trophy};
    // One dot stands for all four kinds; it shows as soon as one of them has a new cosmetic.
    notiObject->SetActive(std::ranges::any_of(kKinds, [](auto kind) { return OwnProfile().HasNewCosmetic(kind); }));
}

// Expects bubbleActive to hold the new state already. The scale jumps to the start of the motion,
// 0 when opening and kBubbleScale when closing, so a second tap halfway does not go on from the
// size reached so far.
void UserProfile_MainMenu::PlayBubble() {
    tween::Kill(bubbleRect);
    touchBlockButton->SetActive(bubbleActive);
    bubbleRect->SetScale(bubbleActive ? 0 : kBubbleScale);
    tween::Scale(bubbleRect, bubbleActive ? kBubbleScale : 0, kBubbleSeconds);
}

void UserProfile_MainMenu::ResetProfileBubble() {
    // Without this, a running tween would keep writing the scale and could bring the closed bubble
    // back.
    tween::Kill(bubbleRect);
    touchBlockButton->SetActive(false);
    bubbleActive = false;
    bubbleRect->SetScale(0);
}

}  // namespace bf
