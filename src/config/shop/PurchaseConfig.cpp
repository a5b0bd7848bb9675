/*
 * Keeps the product catalogue by type and finds a product by its store id with a search through
 * the rows.
 */
#include "config/shop/PurchaseConfig.h"

#include "config/TableFill.h"

namespace bf {

void PurchaseConfig::SetConfig(const std::vector<ResponsePurchase>& rows) {
    FillUnique(ProductDict, rows, &Purchase::purchase_id);
    // purchase_item is not one of the loaded fields, so each product gets it from its key.
    for (auto& [type, product] : ProductDict) product.purchase_item = type;
}

const PurchaseConfig::Purchase* PurchaseConfig::GetProduct(const std::string& product_id) {
    return FindRow(ProductDict, [&](const Purchase& product) { return product.product_id == product_id; });
}

}  // namespace bf
