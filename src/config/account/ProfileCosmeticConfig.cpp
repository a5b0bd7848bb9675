/*
 * Turns the profile cosmetic rows into records keyed by idx, with the date text parsed once at
 * load.
 */
#include "config/account/ProfileCosmeticConfig.h"

#include "support/log/Log.h"

namespace bf {

void ProfileCosmeticConfig::SetConfig(const std::vector<ResponseProfileCosmetic>& rows) {
    profileDict.clear();
    for (const auto& row : rows) {
        // A repeated idx is only logged; the later row still goes to Set.
        if (profileDict.contains(row.idx)) log::Warn("Profile cosmetic config - Contains duplicate idx: {}", row.idx);
        const auto expiry = row.expiration_date.empty() ? DateTime::Max() : DateTime::Parse(row.expiration_date);
        profileDict.Set(row.idx, {row.idx, row.item_idx, expiry, row.default_display, row.default_owned, row.season});
    }
}

}  // namespace bf
