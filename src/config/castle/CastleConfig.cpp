/*
 * Keeps the first row as the fortress's base stats and refuses an empty table.
 */
#include "config/castle/CastleConfig.h"

#include <stdexcept>

namespace bf {

CastleConfig::ResponseCastle CastleConfig::Castle;

void CastleConfig::SetConfig(const std::vector<ResponseCastle>& rows) {
    if (rows.empty()) throw std::runtime_error("there is no row");
    Castle = rows.front();
}

}  // namespace bf
