/*
 * Takes the stored JSON apart into single sign-ins and puts it together again, both by way of one
 * nested list.
 */
#include "platform/sign_in/StoredSignIns.h"

#include <nlohmann/json.hpp>

namespace bf::platform::stored_sign_ins {
namespace {

constexpr const char* kOthers = "elsewhere";

}  // namespace

std::vector<nlohmann::json> All(const nlohmann::json& stored) {
    nlohmann::json latest = stored;
    // `erase` by key throws unless `stored` is a JSON object.
    latest.erase(kOthers);
    std::vector<nlohmann::json> all{std::move(latest)};
    const auto others = stored.find(kOthers);
    if (others == stored.end() || !others->is_array()) return all;
    for (const nlohmann::json& other : *others) {
        // `contains` is false for a non-object, so `IsAlone` would take a stray number here for
        // the lone game's sign-in.
        if (other.is_object()) all.push_back(other);
    }
    return all;
}

bool IsAlone(const nlohmann::json& signIn) { return !signIn.contains("device_secret"); }

std::string Text(nlohmann::json latest, const std::string& others) {
    // Replaces any list that `latest` already has; malformed text throws.
    if (!others.empty()) latest[kOthers] = nlohmann::json::parse(others);
    return latest.dump(2) + "\n";
}

}  // namespace bf::platform::stored_sign_ins
