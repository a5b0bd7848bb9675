/*
 * Keeps the version string of the first row; with no rows the earlier value stays.
 */
#include "config/account/VersionConfig.h"

#include "support/log/Log.h"

namespace bf {

void VersionConfig::SetConfig(const std::vector<ResponseVersionConfig>& rows) {
    if (!rows.empty()) versionConfigString = rows.front().config_ver;
    log::Info("Config Ver : {}", versionConfigString);
}

}  // namespace bf
