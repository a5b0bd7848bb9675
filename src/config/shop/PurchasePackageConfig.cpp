/*
 * Rebuilds the package table from the loaded rows, converting numeric ids to package types.
 */
#include "config/shop/PurchasePackageConfig.h"

namespace bf {

void PurchasePackageConfig::SetConfig(const std::vector<ResponsePackage>& rows) {
    PackageDict.clear();
    for (const auto& row : rows) {
        const auto type = static_cast<Enums::PackageType>(row.currency_package_id);
        // Rows with a higher id are skipped without an error, so a package type added after this
        // one needs a new limit here.
        if (type <= Enums::PackageType::Zair_LvUp_2)
            PackageDict.Set(type, {type, row.purchase_ids, row.time_limit, row.value_tag});
    }
}

}  // namespace bf
