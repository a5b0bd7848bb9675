/*
 * Finds the subscriptions that a change concerns and tells a listener only a result that differs
 * from its last. With a Read, values are fetched on the spot; without one, the caller takes the
 * list from Touched or All, reads by itself and hands each result to Report by id. Both ways end
 * in the same comparison.
 */
#include "platform/database/Subscriptions.h"

#include <algorithm>

namespace bf::platform {
namespace {

// The slash keeps "a/bc" from counting as below "a/b".
bool Contains(const std::string& ancestor, const std::string& path) {
    return ancestor.empty() || path == ancestor || path.starts_with(ancestor + "/");
}

}  // namespace

std::string JoinPath(const std::string& parent, const std::string& child) {
    return parent.empty() || child.empty() ? parent + child : parent + "/" + child;
}

void Subscriptions::Add(Database::SubscriptionId id, std::string path, Database::Callback listener, const Read& read) {
    Refresh(entries[id] = {std::move(path), std::move(listener), std::nullopt}, read);
}

void Subscriptions::Add(Database::SubscriptionId id, std::string path, Database::Callback listener) {
    entries[id] = {std::move(path), std::move(listener), std::nullopt};
}

void Subscriptions::RefreshTouched(const std::vector<std::string>& changedPaths, const Read& read) {
    for (const Due& due : Touched(changedPaths)) Refresh(entries.at(due.id), read);
}

void Subscriptions::RefreshAll(const Read& read) {
    for (auto& [id, entry] : entries) Refresh(entry, read);
}

std::vector<Subscriptions::Due> Subscriptions::Touched(const std::vector<std::string>& changedPaths) const {
    std::vector<Due> due;
    for (const auto& [id, entry] : entries) {
        const std::string& path = entry.path;
        // For a subscription at "a/b", a change at "a/b/c" alters part of it and one at "a"
        // replaces it whole, while "a/c" does neither.
        const auto touches = [&](const std::string& changed) {
            return Contains(path, changed) || Contains(changed, path);
        };
        if (std::ranges::any_of(changedPaths, touches)) due.push_back({id, path});
    }
    return due;
}

std::vector<Subscriptions::Due> Subscriptions::All() const {
    std::vector<Due> due;
    for (const auto& [id, entry] : entries) due.push_back({id, entry.path});
    return due;
}

void Subscriptions::Report(Database::SubscriptionId id, const DatabaseResult& result) {
    // A subscription removed between the reading and the report is no longer found, and its result
    // is dropped.
    if (const auto found = entries.find(id); found != entries.end()) Report(found->second, result);
}

void Subscriptions::Refresh(Entry& entry, const Read& read) { Report(entry, read(entry.path)); }

void Subscriptions::Report(Entry& entry, const DatabaseResult& result) {
    const auto& last = entry.lastReported;
    // Errors are compared too: a repeated one is silent, and the value after it is heard even if
    // it equals the one before the error.
    if (last && last->error == result.error && last->json == result.json) return;
    entry.lastReported = result;
    entry.listener(result);
}

}  // namespace bf::platform
