#pragma once

#include <functional>
#include <type_traits>
#include <unordered_map>

namespace bf {

/// An id, given as a number or as a member of any enumeration.
struct AssetKey {
    int id;

    constexpr AssetKey(int id) : id(id) {}
    template <class Enum>
    requires std::is_enum_v<Enum>
    constexpr AssetKey(Enum value) : id(static_cast<int>(value)) {}
};

/// Art by id. A rule finds each id's asset once; after that a look-up is one read of a hash map.
template <class Asset>
class AssetTable {
public:
    AssetTable() = default;
    explicit AssetTable(std::function<Asset(int id)> rule) : rule(std::move(rule)) {}

    Asset operator[](AssetKey key) const {
        const auto found = known.find(key.id);
        if (found != known.end()) return found->second;
        return known[key.id] = rule ? rule(key.id) : Asset{};
    }

    /// Overrides the rule for one id.
    void Set(AssetKey key, Asset asset) { known[key.id] = asset; }

private:
    std::function<Asset(int)> rule;
    mutable std::unordered_map<int, Asset> known;
};

}  // namespace bf
