/*
 * Shows the current page as a row of pooled dots, at most five. SetPage must come first, as it
 * fixes the page count and fetches the dots; SetPageIndex then lights one of them.
 */
#include "ui/shop/offers/shared/PageControl.h"
#include "core/widgets/SpriteChangeController.h"
#include "ui/kit/Kit.h"

namespace bf {

namespace {

constexpr int kMaxDots = 5;
constexpr int kMiddleDot = kMaxDots / 2;

Ref<SpriteChangeController> BuildDot(Node& row) {
    return kit::Box(row).Icon("offers/dot_off", 36).Sprites({"offers/dot_off", "offers/dot_on"});
}

}  // namespace

PageControl& PageControl::Build(Node& parent) {
    auto row = kit::Box(parent).Row(12).Name("pages").Height(36);
    auto& self = row.Add<PageControl>();
    self.pagePool = {BuildDot, row};
    return self;
}

void PageControl::SetPage(int pageCount) {
    pagePool.ReleaseAll(pageList);
    totalCount = pageCount;
    SetActive(totalCount >= 2);
    if (totalCount < 2) return;
    // A pooled dot may come back at any place in the row, so each is moved to the end to match
    // pageList's order.
    while (Count(pageList) < std::min(totalCount, kMaxDots))
        pageList.emplace_back(pagePool.Get())->GetNode().SetAsLastSibling();
}

void PageControl::SetPageIndex(int index) {
    for (int dot = 0; dot < Count(pageList); ++dot) pageList[dot]->SetSprite(dot == DotOf(index, totalCount));
}

// With 8 pages, pages 0 and 1 light dots 0 and 1, pages 2 to 5 stay on dot 2, and pages 6 and 7
// light dots 3 and 4. Up to five pages map one to one.
int PageControl::DotOf(int index, int pageCount) {
    if (pageCount < kMaxDots || index < kMiddleDot) return index;
    return std::max(kMiddleDot, index + kMaxDots - pageCount);
}

}  // namespace bf
