#pragma once

#include "core/Enums.h"

namespace bf {

/// The contract of every view that sells a product: a cell of the shop, a card of an offer or a whole popup.
/// `ProductView` implements the selling half of it.
class IPackageItem {
public:
    /// Binds the view to a product and shows it.
    virtual void Initialized(Enums::ProductType product) = 0;
    /// Reads the product's purchase state again.
    virtual void RefreshUI() = 0;

protected:
    ~IPackageItem() = default;
};

}  // namespace bf
