#pragma once

#include <vector>

#include "core/Enums.h"
#include "support/collections/OrderedMap.h"
#include "support/record/Fields.h"

namespace bf {

/// The time-limited packages, each a chain of products.
class PurchasePackageConfig {
public:
    struct ResponsePackage {
        int currency_package_id = 0;
        std::vector<Enums::ProductType> purchase_ids;
        int time_limit = 0;
        int value_tag = 0;
        BF_FIELDS(currency_package_id, purchase_ids, time_limit, value_tag)
    };

    struct Package {
        Enums::PackageType package_id{};
        std::vector<Enums::ProductType> purchase_ids;
        int time_limit = 0;
        int value_tag = 0;  ///< the extra value shown, in percent
    };

    static inline OrderedMap<Enums::PackageType, Package> PackageDict;

    static void SetConfig(const std::vector<ResponsePackage>& rows);
};

}  // namespace bf
