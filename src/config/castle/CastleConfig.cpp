#include "config/castle/CastleConfig.h"

#include "config/TableFill.h"

namespace bf {

CastleConfig::ResponseCastle CastleConfig::Castle;

void CastleConfig::SetConfig(const std::vector<ResponseCastle>& rows) {
    RequireRows(rows);
    Castle = rows.front();
}

}  // namespace bf
