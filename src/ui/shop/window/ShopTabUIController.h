#pragma once

#include "ui/shop/purchase/IPackageItem.h"
#include "ui/shop/window/TabUIController.h"

namespace bf {

class ScrollView;

/// What the shop's three tabs share: a list that starts at its top on every visit and can be sent to one section.
class ShopTabUIController : public TabUIController {
public:
    Ref<ScrollView> scrollRect;

    /// Binds every product view, once.
    virtual void Initialized();
    /// Refreshes every product view.
    virtual void RefreshUI();
    void SetOnUI() override;
    /// Scrolls to the top or the bottom in the next frame.
    void SetFixScroll(bool isUp);

protected:
    /// For the layout: the tab binds this view of its own to the product, and refreshes it from then on.
    template <std::derived_from<IPackageItem> View>
    View& Sell(Enums::ProductType product, View& view) {
        shelf.push_back({&view, product});
        return view;
    }

    /// Brings the section near the middle in the next frame, after any `SetFixScroll` of this one.
    void ScrollToSection(Ref<Node> section);
    /// Lets the tab's views report their ad offers again.
    virtual void RearmAdOffers() {}

private:
    struct Shelved {
        IPackageItem* view;  ///< Lives as long as the tab, below whose node it stands.
        Enums::ProductType product;
    };

    Routine ResetScroll(bool isUp);
    Routine ShowSection(Ref<Node> section);

    std::vector<Shelved> shelf;
    RoutineHandle scrollReset;
};

}  // namespace bf
