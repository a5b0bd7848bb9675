#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "support/collections/OrderedMap.h"

/// The three ways in which a table treats a repeated key, and the two searches that many tables share.
/// `keyOf` is a field of the row or a function of it.
namespace bf {

template <class Key, class Value>
void AddUnique(OrderedMap<Key, Value>& table, const Key& key, Value value) {
    if (!table.TryAdd(key, std::move(value))) {
        throw std::runtime_error(fmt::format("more than one row has the key {}", static_cast<int>(key)));
    }
}

template <class Key, class Row, class KeyOf>
void FillUnique(OrderedMap<Key, Row>& table, const std::vector<Row>& rows, KeyOf keyOf) {
    table.clear();
    for (const auto& row : rows) AddUnique(table, static_cast<Key>(std::invoke(keyOf, row)), row);
}

/// A repeated key keeps the place of its first row.
template <class Key, class Row, class KeyOf>
void FillLastWins(OrderedMap<Key, Row>& table, const std::vector<Row>& rows, KeyOf keyOf) {
    table.clear();
    for (const auto& row : rows) table.Set(static_cast<Key>(std::invoke(keyOf, row)), row);
}

template <class Key, class Row, class KeyOf>
void FillFirstWins(OrderedMap<Key, Row>& table, const std::vector<Row>& rows, KeyOf keyOf) {
    table.clear();
    for (const auto& row : rows) table.TryAdd(static_cast<Key>(std::invoke(keyOf, row)), row);
}

/// Collects the rows of each key in document order.
template <class Key, class Row, class KeyOf>
void FillGrouped(OrderedMap<Key, std::vector<Row>>& table, const std::vector<Row>& rows, KeyOf keyOf) {
    table.clear();
    for (const auto& row : rows) table[static_cast<Key>(std::invoke(keyOf, row))].push_back(row);
}

/// 0 for an empty table.
template <class Value>
int HighestKey(const OrderedMap<int, Value>& table) {
    int highest = 0;
    for (const auto& entry : table) highest = std::max(highest, entry.first);
    return highest;
}

/// The first row that passes the test, or null.
template <class Key, class Row, class Test>
const Row* FindRow(const OrderedMap<Key, Row>& table, Test test) {
    for (const auto& entry : table) {
        if (test(entry.second)) return &entry.second;
    }
    return nullptr;
}

/// The keys of the rows whose field has that value, in table order.
template <class Row>
std::vector<int> KeysWhere(const OrderedMap<int, Row>& table, int Row::*field, int value) {
    std::vector<int> keys;
    for (const auto& [key, row] : table) {
        if (row.*field == value) keys.push_back(key);
    }
    return keys;
}

}  // namespace bf
