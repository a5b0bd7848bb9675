#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class AttachedBubbleText;
class ColorNameController;
class ProfileTab;
class UserProfile_ProfileUI;

/// The player's badge, name and id, and four tabs of cosmetics to dress the badge with. What is equipped is saved when
/// the screen closes.
class ProfileUIController : public SinglePanel<ProfileUIController> {
public:
    BF_NESTED_ENUM(TabType, None = 0, ProfileImage = 1, ProfileFrame = 2, NameEffect = 3, Trophy = 4);

    static ProfileUIController& Build(Node& parent);

    void SetOnUI() override;
    void CloseUI() override;
    void SetTab(TabType tabType);
    void RefreshUI();
    void RefreshNoti();
    /// False when it is equipped already.
    bool ChangeCosmetic(Enums::ItemIndex itemIndex, int index);
    void PlayBubbleText(Ref<Node> target, float offsetY, const std::string& text);

protected:
    void OnCreate() override;

private:
    static constexpr float kGaugeLength = 130;

    struct Tab {
        TabType type;
        Enums::ItemIndex kind;
        Ref<ProfileTab> view;
        Ref<Button> button;
        Ref<Node> activeObject, redDot;
    };

    void RefreshNickname();
    void RefreshLevelGauge();

    std::vector<Tab> tabs;
    Ref<UserProfile_ProfileUI> userProfile;
    Ref<Node> levelGaugeFill;
    Ref<ColorNameController> colorNameController;
    Ref<Label> userIdText;
    Ref<AttachedBubbleText> bubbleText;
    Ref<Button> changeNicknameButton, copyButton, closeButton;
    TabType currentTab = TabType::None;
    bool needToSave = false;
};

}  // namespace bf
