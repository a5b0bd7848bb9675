#pragma once

#include <string>
#include <vector>

#include "support/record/Fields.h"

namespace bf {

/// The version of the design data, which the settings popup shows.
class VersionConfig {
public:
    struct ResponseVersionConfig {
        std::string config_ver;
        BF_FIELDS(config_ver)
    };

    static inline std::string versionConfigString;

    static void SetConfig(const std::vector<ResponseVersionConfig>& rows);
};

}  // namespace bf
