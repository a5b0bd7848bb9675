/*
 * Provides a hash map in two layers. OrderedEntries holds pointers and hashes and knows no types;
 * OrderedMap wraps it, allocates each key and value pair with new, and passes in the functions
 * that compare keys and delete pairs. OrderedIterator walks the slots and casts each pointer back
 * to a pair. Adding or removing can move the slots, which invalidates iterators, but not the
 * pairs, so references to other values hold.
 */
#pragma once

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace bf {

[[noreturn]] void ThrowMissingKey(const char* signature, const std::string& key);

/// The part of `OrderedMap` that is the same for every key and value. Hundreds of maps are declared in headers, and a
/// map written as a plain template more than doubled the time to compile each file that saw them.
class OrderedEntries {
public:
    struct Slot {
        void* entry;
        // Kept so that rebuilding the table needs no key, and a lookup compares keys only where
        // the hashes match.
        size_t hash;
    };
    using Destroy = void (*)(void* entry);
    using HasKey = bool (*)(const void* entry, const void* key);

    OrderedEntries();
    OrderedEntries(OrderedEntries&& other) noexcept;
    OrderedEntries& operator=(OrderedEntries&& other) noexcept;
    ~OrderedEntries();

    const Slot* begin() const;
    const Slot* end() const;
    /// Null when missing.
    void* Find(size_t hash, const void* key, HasKey hasKey) const;
    /// Takes over an entry whose key is not there yet.
    void Add(Slot slot, Destroy destroyEntry);
    // Takes a pointer that Find gave and frees the entry. The others keep their order.
    void Remove(void* entry);
    void Clear();

private:
    void Index(size_t position);
    void Reindex();

    std::vector<Slot> slots;
    // Open addressing over positions in `slots`, plus one; 0 is free.
    std::vector<unsigned> table;
    // Null until the first Add, and not called before it, since there are no entries to free.
    Destroy destroy = nullptr;
};

template <class Entry>
class OrderedIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::remove_const_t<Entry>;
    using difference_type = std::ptrdiff_t;
    using pointer = Entry*;
    using reference = Entry&;

    // Must stay implicit: the operators below and OrderedMap's begin and end return bare slot
    // pointers that convert through it.
    OrderedIterator(const OrderedEntries::Slot* slot = nullptr) : slot(slot) {}

    Entry& operator*() const { return *operator->(); }
    // The pair's key is not const, but must not be changed through an iterator: the slot keeps the
    // hash of the old key, so lookups of the new one would miss it.
    Entry* operator->() const { return static_cast<Entry*>(slot->entry); }
    Entry& operator[](difference_type offset) const { return *(*this + offset); }
    OrderedIterator& operator++() { return *this += 1; }
    OrderedIterator& operator--() { return *this -= 1; }
    OrderedIterator operator++(int) { return slot++; }
    OrderedIterator operator--(int) { return slot--; }
    OrderedIterator& operator+=(difference_type offset) { return *this = slot + offset; }
    OrderedIterator& operator-=(difference_type offset) { return *this = slot - offset; }
    OrderedIterator operator+(difference_type offset) const { return slot + offset; }
    OrderedIterator operator-(difference_type offset) const { return slot - offset; }
    friend OrderedIterator operator+(difference_type offset, OrderedIterator from) { return from + offset; }
    difference_type operator-(OrderedIterator other) const { return slot - other.slot; }
    // Compares slot addresses, so the result has meaning only within one map.
    auto operator<=>(const OrderedIterator&) const = default;

private:
    const OrderedEntries::Slot* slot;
};

/// A hash map that iterates in insertion order, with values that can be changed while iterating.
/// A reference to a value stays valid until that value is erased.
template <class Key, class Value>
class OrderedMap {
    using Entry = std::pair<Key, Value>;

public:
    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> list) {
        // With a repeated key the first value stays: {{1, 5}, {1, 6}} holds 5.
        for (const Entry& entry : list) TryAdd(entry.first, entry.second);
    }
    OrderedMap(const OrderedMap& other) {
        // The keys of another map are already unique, so no lookup is needed before Add.
        for (const Entry& entry : other) Add(new Entry(entry));
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    // Copies first and then moves, so assigning a map to itself works and a copy that throws
    // leaves this map unchanged.
    OrderedMap& operator=(const OrderedMap& other) { return *this = OrderedMap(other); }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    OrderedIterator<Entry> begin() { return entries.begin(); }
    OrderedIterator<Entry> end() { return entries.end(); }
    OrderedIterator<const Entry> begin() const { return entries.begin(); }
    OrderedIterator<const Entry> end() const { return entries.end(); }
    const Entry& front() const { return *begin(); }
    // Like front, needs a map that is not empty.
    const Entry& back() const { return end()[-1]; }

    size_t size() const { return entries.end() - entries.begin(); }
    bool empty() const { return size() == 0; }
    void clear() { entries.Clear(); }
    bool contains(const Key& key) const { return FindEntry(key) != nullptr; }
    bool erase(const Key& key) {
        Entry* entry = FindEntry(key);
        if (entry) entries.Remove(entry);
        return entry != nullptr;
    }
    Value& operator[](const Key& key) {
        Value* value = Find(key);
        // A missing key is added at the end with Value(), so even a read can grow the map; an int
        // value starts at 0.
        return value ? *value : Add(new Entry(key, Value()));
    }
    // Order counts: the same pairs inserted in another order compare unequal.
    bool operator==(const OrderedMap& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

    /// Null when missing.
    const Value* Find(const Key& key) const {
        const Entry* entry = FindEntry(key);
        return entry ? &entry->second : nullptr;
    }
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    /// Throws, naming the key and the map's type, when missing.
    const Value& at(const Key& key) const {
        if (const Value* value = Find(key)) return *value;
        ThrowMissingKey(__PRETTY_FUNCTION__, KeyText(key));
    }
    Value& at(const Key& key) { return const_cast<Value&>(std::as_const(*this).at(key)); }

    // Gives a copy and leaves the map unchanged, unlike operator[].
    Value ValueOr(const Key& key, Value fallback = {}) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    /// Keeps the old value, and answers false, when the key is there already.
    bool TryAdd(const Key& key, Value value) {
        if (contains(key)) return false;
        Add(new Entry(key, std::move(value)));
        return true;
    }
    // An existing key keeps its place in the order; a new one goes to the end.
    void Set(const Key& key, Value value) {
        if (Value* old = Find(key)) {
            *old = std::move(value);
        } else {
            Add(new Entry(key, std::move(value)));
        }
    }

    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const Entry& entry : *this) keys.push_back(entry.first);
        return keys;
    }
    std::vector<Value> Values() const {
        std::vector<Value> values;
        for (const Entry& entry : *this) values.push_back(entry.second);
        return values;
    }

private:
    static bool HasKey(const void* entry, const void* key) {
        return static_cast<const Entry*>(entry)->first == *static_cast<const Key*>(key);
    }
    static void Destroy(void* entry) { delete static_cast<Entry*>(entry); }

    Entry* FindEntry(const Key& key) const {
        return static_cast<Entry*>(entries.Find(std::hash<Key>{}(key), &key, HasKey));
    }
    // Hands the pair over to `entries`, which deletes it later through Destroy. Nothing here looks
    // for duplicates, so callers make sure that the key is new.
    Value& Add(Entry* entry) {
        entries.Add({entry, std::hash<Key>{}(entry->first)}, Destroy);
        return entry->second;
    }

    static std::string KeyText([[maybe_unused]] const Key& key) {
        // Text keys are shown as they are, integers and enums as numbers (an enum of value 3 gives
        // "3"). Other types give "?", so maps with such keys can still use at.
        if constexpr (std::is_convertible_v<Key, std::string>) {
            return key;
        } else if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>) {
            return std::to_string(static_cast<long long>(key));
        } else {
            return "?";
        }
    }

    OrderedEntries entries;
};

}  // namespace bf
