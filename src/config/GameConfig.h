#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace bf {

struct TessalineGameConfig;

/// A design document that cannot be loaded. The message names the table and the row or key.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Turns the packaged design document into the static tables of this folder, once at start-up.
/// Four tables can be replaced remotely; a replacement that is unusable is logged and the packaged table stays.
class GameConfig {
public:
    /// Fills every table, with the overrides of the publisher's remote configuration. Throws ConfigError.
    static void InitConfig(const std::string& configText);
    static void InitConfig(const std::string& configText, const TessalineGameConfig& overrides);
    /// The text of the document that was baked from content/design.
    static std::string PackagedDocument();
    /// Fills every table from the document, without overrides, and names each column of its tables that the game
    /// does not read and each that it reads and a table lacks in every row. Throws ConfigError as `InitConfig` does.
    static std::vector<std::string> CheckColumns(const std::string& configText);

    /// True when the dotted `version1` is newer than `version2`. Throws on a part that is not a number.
    static bool VersionCheck(const std::string& version1, const std::string& version2);
    /// A number that orders dotted versions.
    static double GetVersionValue(const std::string& version);
    static bool ValidateJson(const std::string& json, std::string& error);
};

}  // namespace bf
