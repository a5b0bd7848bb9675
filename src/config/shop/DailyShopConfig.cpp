#include "config/shop/DailyShopConfig.h"

#include "config/TableFill.h"

namespace bf {

void DailyShopConfig::SetConfig(const std::vector<ResponseDailyShop>& rows) {
    FillLastWins(DailyShopDict, rows, &DailyShop::product_idx);
}

}  // namespace bf
