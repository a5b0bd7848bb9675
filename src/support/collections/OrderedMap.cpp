/*
 * Keeps entries as untyped pointers in insertion order, with a hash table of their positions
 * beside them. Add, Index and Reindex keep the table's size a power of two, which the mask in
 * HomeOf needs, and at most half full, so that probing in Find and Index meets a free cell and
 * ends. Entries are owned here and freed through the function given to Add.
 */
#include "support/collections/OrderedMap.h"

#include <fmt/core.h>

#include <bit>
#include <stdexcept>

namespace bf {
namespace {

/// Spreads keys that differ only in their high bits, or by a round number, over the table.
size_t HomeOf(size_t hash, size_t tableSize) { return (hash * 0x9e3779b97f4a7c15 >> 32) & (tableSize - 1); }

}  // namespace

void ThrowMissingKey(const char* signature, const std::string& key) {
    std::string_view types = signature;
    // Cuts a GCC signature down to its template arguments; a signature without this mark is kept
    // whole.
    if (auto start = types.find("[with "); start != std::string_view::npos) types.remove_prefix(start);
    throw std::out_of_range(fmt::format("no key {} in map {}", key, types));
}

OrderedEntries::OrderedEntries() = default;
OrderedEntries::OrderedEntries(OrderedEntries&& other) noexcept = default;
OrderedEntries::~OrderedEntries() { Clear(); }

OrderedEntries& OrderedEntries::operator=(OrderedEntries&& other) noexcept {
    // The old entries end up in `taken` and are freed with their own destroy function when it goes
    // out of scope.
    OrderedEntries taken(std::move(other));
    std::swap(slots, taken.slots);
    std::swap(table, taken.table);
    std::swap(destroy, taken.destroy);
    return *this;
}

const OrderedEntries::Slot* OrderedEntries::begin() const { return slots.data(); }
const OrderedEntries::Slot* OrderedEntries::end() const { return slots.data() + slots.size(); }

void* OrderedEntries::Find(size_t hash, const void* key, HasKey hasKey) const {
    if (table.empty()) return nullptr;
    for (size_t at = HomeOf(hash, table.size()); table[at] != 0; at = (at + 1) & (table.size() - 1)) {
        const Slot& slot = slots[table[at] - 1];
        if (slot.hash == hash && hasKey(slot.entry, key)) return slot.entry;
    }
    return nullptr;
}

void OrderedEntries::Add(Slot slot, Destroy destroyEntry) {
    destroy = destroyEntry;
    slots.push_back(slot);
    // The first entry makes a table of 4, the second fits, and the third (6 > 4) rebuilds it at
    // 16.
    slots.size() * 2 > table.size() ? Reindex() : Index(slots.size() - 1);
}

void OrderedEntries::Remove(void* entry) {
    std::erase_if(slots, [&](const Slot& slot) { return slot.entry == entry; });
    // Later positions have shifted down, so the whole table is rebuilt; removing the last entry
    // leaves a table of one free cell.
    Reindex();
    destroy(entry);
}

void OrderedEntries::Clear() {
    table.clear();
    // The slots are emptied before the first entry is destroyed, so a destructor that looks at the
    // map finds it empty.
    for (const Slot& slot : std::exchange(slots, {})) destroy(slot.entry);
}

void OrderedEntries::Index(size_t position) {
    size_t at = HomeOf(slots[position].hash, table.size());
    while (table[at] != 0) at = (at + 1) & (table.size() - 1);
    table[at] = static_cast<unsigned>(position + 1);
}

void OrderedEntries::Reindex() {
    table.assign(std::bit_ceil(slots.size() * 4), 0);
    for (size_t position = 0; position < slots.size(); ++position) Index(position);
}

}  // namespace bf
