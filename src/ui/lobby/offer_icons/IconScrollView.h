#pragma once

#include "ui/lobby/icons/LobbyIcon.h"
#include "ui/lobby/offer_icons/OfferIcons.h"

namespace bf {

class Mask;
class ScrollView;

/// The column of offer icons on the lobby's left. With more than five of the counted ones it becomes a folder that
/// scrolls and unfolds, whose dot sums up theirs.
class IconScrollView : public Component {
public:
    /// Hangs from this offset to the parent's top left corner.
    static IconScrollView& Build(Node& parent, Vec2 offset);

    Ref<NoAdsIcon> noAdsIcon;
    Ref<AdsSkipIcon> adsSkipIcon;
    Ref<HeroPackageIcon> heroPackageIcon;
    Ref<ChapterPackageIcon> chapterPackageIcon;
    Ref<Day3Icon> day3Icon;
    Ref<UnitPackageIcon> unitPackageIcon;
    Ref<UpgradePackageIcon> upgradePackageIcon;
    Ref<PromotionPackageIcon> promotionPackageIcon;

    /// The icons that do not follow the clock by themselves.
    void RefreshIcons();
    void SetOnOffLeftScrollView();

private:
    static constexpr Vec2 kFoldedSize{kit::kLobbyColumnWidth, 775}, kUnfoldedSize{kit::kLobbyColumnWidth, 1025};

    void OnCreate() override;
    void SetFolderOpen(bool isOpen);

    Ref<Button> folderOpenButton, folderCloseButton;
    Ref<Node> scrollFrameRectTransform, scrollContentTransform;
    Ref<ScrollView> scrollView;
    Ref<Mask> scrollMask;
    Ref<Image> scrollFrameImage;
    Ref<Node> folderButtonObj, folderButton_noti;
    bool isFolderOpen = false;
};

}  // namespace bf
