#pragma once

#include "engine/scene/Node.h"

namespace bf {

class BannerDot;
class Button;
class ChapterPackageItem;
class SnapScroll;

/// The shop's strip of chapter packages, one to a page. It hides itself while none is on sale.
class ChapterPackageScroll : public Component {
public:
    static ChapterPackageScroll& Build(Node& parent);

    void RefreshUI();

private:
    /// A card and the gap after it.
    static constexpr float contentWidth = 1080;

    void OnCreate() override;
    void Turn(int pages);
    void RefreshDots();

    std::vector<Ref<ChapterPackageItem>> chapterPackageItemList;
    Ref<Node> contentRect, dotsObject;
    /// For the first page, any in between, and the last.
    std::array<Ref<BannerDot>, 3> dots;
    Ref<Button> leftButton, rightButton;
    Ref<SnapScroll> snapScroll;
    /// From 1.
    int currentScrollIndex = 1;
    int contentCount = 0;
};

}  // namespace bf
