#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class ChapterPackageItem;
class ScrollView;

/// What the two popups of the chapter packages share: they clear the top bar and put out the lobby icon's dot.
class ChapterPackagePopup : public PanelController {
public:
    void SetOnUI() override;
    void CloseUI() override;

protected:
    void OnCreate() override;

    Ref<Button> closeButton;
};

/// Congratulates on a finished chapter and offers its package.
class ChapterPackageUIController : public WithInstance<ChapterPackageUIController, ChapterPackagePopup> {
public:
    static ChapterPackageUIController& Build(Node& parent);

    using ChapterPackagePopup::SetOnUI;
    void SetOnUI(int chapter);

private:
    Ref<LocalizedTMP> titleTMP;
    Ref<ChapterPackageItem> chapterPackageItem;
};

/// Lists every chapter package on sale, and closes when none is left.
class ChapterPackageUIController_All : public WithInstance<ChapterPackageUIController_All, ChapterPackagePopup> {
public:
    static ChapterPackageUIController_All& Build(Node& parent);

    void SetOnUI() override;
    void RefreshUI();

private:
    Ref<ScrollView> scrollRect;
    std::vector<Ref<ChapterPackageItem>> chapterPackageItemList;
};

}  // namespace bf
