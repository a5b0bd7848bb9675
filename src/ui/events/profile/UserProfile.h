#pragma once

#include "engine/scene/Node.h"

// The views of a player's badge: portrait, frame, name and trophy. Each `Build` adds one to any box.
namespace bf {

class Button;
class Image;
class Label;
class LocalizedTMP;

/// Shows the frame of one cosmetic, and nothing for an unknown one.
class ColorFrameController : public Component {
public:
    static ColorFrameController& Build(Node& parent, float size);

    void SetColorFrame(int configIndex);

private:
    std::vector<Ref<Node>> frameList;
};

/// Shows a nickname in the style of one cosmetic, and nothing for an unknown one.
class ColorNameController : public Component {
public:
    /// One line, centred.
    static ColorNameController& Build(Node& parent, float fontSize = 42);

    void SetColorName(int configIndex, const std::string& nickname);
    ColorNameController& AlignLeft();

private:
    std::vector<Ref<Label>> colorNameTextList;
};

/// A portrait in its frame.
class UserProfile : public Component {
public:
    static UserProfile& Build(Node& parent, float size);

    /// The player's own.
    virtual void RefreshProfile();
    virtual void RefreshProfile(int profileImageIndex, int profileFrameIndex);

protected:
    /// Returns the square that holds both.
    Node& BuildPortrait(Node& parent, float size);

private:
    Ref<Image> profileImage;
    Ref<ColorFrameController> colorFrameController;
};

/// A row: the portrait, and beside it the nickname above the trophy.
class UserProfileExtra : public UserProfile {
public:
    /// `size` is the portrait's.
    static UserProfileExtra& Build(Node& parent, float size);

    using UserProfile::RefreshProfile;
    void RefreshProfile() override;
    void RefreshProfile(int profileImageIndex, int profileFrameIndex, int nameEffectIndex, int trophyIndex,
                        const std::string& nickname);

protected:
    /// Fills this component's own row, and returns the column beside the portrait.
    Node& BuildBadge(float size);

private:
    void ShowTrophy(int trophyIndex);

    Ref<ColorNameController> colorNameController;
    Ref<Node> emptyTrophyObject, equippedTrophyObject;
    Ref<Image> equippedTrophyImage;
    Ref<LocalizedTMP> equippedTrophyNameTMP;
};

/// The badge on the profile screen, with the account level.
class UserProfile_ProfileUI : public UserProfileExtra {
public:
    static UserProfile_ProfileUI& Build(Node& parent, float size);

    using UserProfileExtra::RefreshProfile;
    void RefreshProfile() override;

private:
    Ref<LocalizedTMP> levelTMP;
};

/// The lobby's portrait. A tap opens a bubble with the whole badge and the way to the profile screen.
class UserProfile_MainMenu : public UserProfile {
public:
    /// Fills its parent, with the portrait at this offset from the top left corner.
    static UserProfile_MainMenu& Build(Node& parent, Vec2 offset);

    /// The scale of the open bubble.
    static constexpr float kBubbleScale = 1.428f;

    void RefreshUI();
    void ResetProfileBubble();

private:
    void OnCreate() override;

    void RefreshNoti();
    void PlayBubble();

    Ref<Node> notiObject;
    Ref<Label> profileLevelText;
    Ref<UserProfileExtra> bubbleProfile;
    Ref<LocalizedTMP> bubbleLevelTMP;
    Ref<Node> bubbleRect;
    Ref<Button> button, settingButton, touchBlockButton;
    bool bubbleActive = false;
};

}  // namespace bf
