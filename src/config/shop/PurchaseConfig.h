#pragma once

#include <string>
#include <vector>

#include "config/rewards/ItemConfig.h"
#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The product catalogue: what each product grants, how it is paid and how often it can be bought.
class PurchaseConfig {
public:
    struct Purchase {
        int purchase_id = 0;
        std::string product_id;  ///< the store's identifier
        std::string name;        ///< the designers' own name for it; players see the product's texts
        RewardList items;
        int product_order = 0;
        Enums::PayType pay_type{};
        Enums::PurchaseType purchase_type{};
        int purchase_max = 0;
        int value_tag = 0;                 ///< the extra value shown, in percent
        Enums::ProductType displace_id{};  ///< the product whose buys count against this one too
        int time_limit = 0;                ///< hours
        BF_FIELDS(purchase_id, product_id, name, items, product_order, pay_type, purchase_type, purchase_max, value_tag,
                  displace_id, time_limit)

        Enums::ProductType purchase_item{};
    };
    using ResponsePurchase = Purchase;

    static inline OrderedMap<Enums::ProductType, Purchase> ProductDict;

    static void SetConfig(const std::vector<ResponsePurchase>& rows);
    /// Null for a store id that no product has.
    static const Purchase* GetProduct(const std::string& product_id);
};

}  // namespace bf
