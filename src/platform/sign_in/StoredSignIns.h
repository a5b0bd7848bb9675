#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace bf::platform::stored_sign_ins {

/// What sign_in.json holds: the sign-in written last, at the top, and in its "elsewhere" every other that the device
/// keeps, so that the game playing alone and the game of each world read their own and write back the others'. A
/// world's server gives its sign-in a device's secret and the file names that server; the device's own sign-in, of
/// the game that plays alone, has no secret.

/// Every sign-in of the file, the one written last first, each without the others.
std::vector<nlohmann::json> All(const nlohmann::json& stored);

/// Whether the sign-in is the one of the game that plays alone.
bool IsAlone(const nlohmann::json& signIn);

/// The file's text: `latest`, with the others (as a JSON list's text, or empty for none) beside it.
std::string Text(nlohmann::json latest, const std::string& others);

}  // namespace bf::platform::stored_sign_ins
