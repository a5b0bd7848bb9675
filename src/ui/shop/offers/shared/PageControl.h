#pragma once

#include "core/QuenPool.h"

namespace bf {

class SpriteChangeController;

/// The dots under a set of pages. There are five at most: the middle one then stands for all the inner pages.
class PageControl : public Component {
public:
    static PageControl& Build(Node& parent);

    /// Hides itself for fewer than two pages.
    void SetPage(int pageCount);
    void SetPageIndex(int index);

    static int DotOf(int index, int pageCount);

private:
    QuenPool<SpriteChangeController> pagePool;
    std::vector<Ref<SpriteChangeController>> pageList;
    int totalCount = 0;
};

}  // namespace bf
