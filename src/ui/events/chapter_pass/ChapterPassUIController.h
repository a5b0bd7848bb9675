#pragma once

#include "core/panel/PanelController.h"
#include "engine/time/Routine.h"

namespace bf {

class ChapterPassSection;
class ScrollView;
class TouchBlockPanel;

/// The chapter pass: one tall ladder that climbs from the first stage at its foot through all the chapters. Three
/// section views take turns to show the chapters around the one in view.
class ChapterPassUIController : public SinglePanel<ChapterPassUIController> {
public:
    static ChapterPassUIController& Build(Node& parent);

    /// Scrolls to the highest reward that waits.
    void SetOnUI() override;
    void CloseUI() override;
    void RefreshUI();
    /// Redraws the pass and the lobby once a premium track has been bought.
    void ShowPurchase();
    /// The button of the key that new players are led to, while it can be claimed.
    Ref<Node> GetGoldKeyTransform() const;

protected:
    void OnCreate() override;

private:
    static constexpr int kChapters = 8;
    static constexpr float bottomSpacing = 450;

    void OnFrame() override;
    void BindSections();
    void JumpTo(float y);
    void GlideToStage(int chapter, int stage, Action onArrival);
    Routine Focus();
    void PointAtGoldKey();

    /// From the top.
    std::vector<Ref<ChapterPassSection>> chapterPassSectionList;
    Ref<ScrollView> scrollRect;
    Ref<Node> contentRect;
    Ref<TouchBlockPanel> touchBlock;
    Ref<Button> chapterPassBundleOfferButton, closeButton;
    Ref<Label> chapterPassBundleOfferButtonText;
    int currentCenterChapter = 1;
};

}  // namespace bf
