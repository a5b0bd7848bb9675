#pragma once

#include <tsl/ordered_map.h>

#include <stdexcept>

namespace bf {

[[noreturn]] void ThrowMissingKey(const char* signature, const std::string& key);

/// A hash map that iterates in insertion order, with values that can be changed while iterating.
/// References to values stay valid until something is erased.
template <class Key, class Value>
class OrderedMap {
    using Map = tsl::ordered_map<Key, Value>;
    using Entries = typename Map::values_container_type;

public:
    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<Key, Value>> entries) : map(entries) {}

    auto begin() { return const_cast<Entries&>(map.values_container()).begin(); }
    auto end() { return const_cast<Entries&>(map.values_container()).end(); }
    auto begin() const { return map.values_container().begin(); }
    auto end() const { return map.values_container().end(); }
    const std::pair<Key, Value>& front() const { return map.front(); }
    const std::pair<Key, Value>& back() const { return map.back(); }

    size_t size() const { return map.size(); }
    bool empty() const { return map.empty(); }
    void clear() { map.clear(); }
    bool contains(const Key& key) const { return map.count(key) != 0; }
    bool erase(const Key& key) { return map.erase(key) != 0; }
    Value& operator[](const Key& key) { return map[key]; }
    bool operator==(const OrderedMap& other) const { return map == other.map; }

    /// Null when missing.
    const Value* Find(const Key& key) const {
        auto found = map.find(key);
        return found == map.end() ? nullptr : &found->second;
    }
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    /// Throws, naming the key and the map's type, when missing.
    const Value& at(const Key& key) const {
        if (const Value* value = Find(key)) return *value;
        ThrowMissingKey(__PRETTY_FUNCTION__, KeyText(key));
    }
    Value& at(const Key& key) { return const_cast<Value&>(std::as_const(*this).at(key)); }

    Value ValueOr(const Key& key, Value fallback = {}) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    /// Keeps the old value, and answers false, when the key is there already.
    bool TryAdd(const Key& key, Value value) { return map.try_emplace(key, std::move(value)).second; }
    void Set(const Key& key, Value value) { map.insert_or_assign(key, std::move(value)); }

    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& entry : map) keys.push_back(entry.first);
        return keys;
    }
    std::vector<Value> Values() const {
        std::vector<Value> values;
        for (const auto& entry : map) values.push_back(entry.second);
        return values;
    }

private:
    static std::string KeyText([[maybe_unused]] const Key& key) {
        if constexpr (std::is_convertible_v<Key, std::string>) {
            return key;
        } else if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>) {
            return std::to_string(static_cast<long long>(key));
        } else {
            return "?";
        }
    }

    Map map;
};

}  // namespace bf
