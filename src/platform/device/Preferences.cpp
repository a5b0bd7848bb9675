/*
 * Keeps named integers and strings in a map and writes the whole map out as one JSON object after
 * each real change. The static `Preferences` calls go to the current platform's `PreferenceFile`.
 * Reads come from memory, as the file is read only on construction. Changes and rewrites hold the
 * guard, since `KeepAgain` and `KeepUnsaved` may run on another thread. A failed write sets
 * `unsaved`, which `KeepUnsaved` looks at to try again.
 */
#include "platform/device/Preferences.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/Files.h"
#include "platform/Platform.h"
#include "support/log/Log.h"

namespace bf::platform {
namespace {

PreferenceFile& File() { return *Platform::Current().preferences; }

template <class T>
T Get(const std::string& key, const T& fallback) {
    // `get_if` gives null both for a null pointer and for a value of the other type, so one check
    // covers a missing key and a wrong type.
    const T* value = std::get_if<T>(File().Find(key));
    return value ? *value : fallback;
}

}  // namespace

// True for a value of either type, so `GetInt` can still give its fallback for a key that is there
// as a string.
bool Preferences::HasKey(const std::string& key) { return File().Find(key) != nullptr; }
int Preferences::GetInt(const std::string& key, int fallback) { return Get(key, fallback); }
void Preferences::SetInt(const std::string& key, int value) { File().Set(key, value); }
std::string Preferences::GetString(const std::string& key, const std::string& fallback) { return Get(key, fallback); }
void Preferences::SetString(const std::string& key, const std::string& value) { File().Set(key, value); }
void Preferences::DeleteKey(const std::string& key) { File().Remove(key); }

PreferenceFile::PreferenceFile(std::filesystem::path path) : file(std::move(path)) {
    try {
        if (!file.empty()) Load();
    } catch (const std::exception& error) {
        // Parsing fails before any value is stored, so a file that is not JSON leaves the map
        // empty and the game goes on.
        log::Warn("Preferences are back at their defaults: {}", error.what());
    }
}

const PreferenceFile::Value* PreferenceFile::Find(const std::string& key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

void PreferenceFile::Set(const std::string& key, Value value) {
    // Compared before the guard is taken, so setting the same value again neither waits for
    // another thread's write nor causes one.
    if (const Value* old = Find(key); old && *old == value) return;
    const std::lock_guard lock(guard);
    values[key] = std::move(value);
    Save();
}

void PreferenceFile::Remove(const std::string& key) {
    const std::lock_guard lock(guard);
    if (values.erase(key) > 0) Save();
}

void PreferenceFile::KeepAgain() const {
    const std::lock_guard lock(guard);
    std::error_code unseen;
    // The error code keeps `exists` from throwing. A failed check counts as a missing file, so the
    // write is tried.
    if (!values.empty() && !std::filesystem::exists(file, unseen)) Save();
}

void PreferenceFile::KeepUnsaved() const {
    const std::lock_guard lock(guard);
    if (unsaved) Save();
}

void PreferenceFile::Load() {
    const auto document = nlohmann::json::parse(ReadFileIfPresent(file).value_or("{}"));
    for (const auto& [key, value] : document.items()) {
        // Values of other kinds, such as true or 1.5, are skipped, and the next save leaves them
        // out of the file.
        if (value.is_number_integer()) values[key] = value.get<int>();
        if (value.is_string()) values[key] = value.get<std::string>();
    }
}

void PreferenceFile::Save() const {
    if (file.empty()) return;
    try {
        auto document = nlohmann::json::object();
        for (const auto& [key, value] : values)
            std::visit([&, &key = key](const auto& held) { document[key] = held; }, value);
        // `dump` throws on text that is not valid UTF-8, which ends in the handler below just as a
        // failed write does.
        WriteFileAtomically(file, document.dump(2) + "\n");
        unsaved = false;
    } catch (const std::exception& error) {
        // Each save of the record tries again, as long as the disk is full or the folder refuses them: told once.
        if (!std::exchange(unsaved, true)) log::Warn("Preferences were not saved: {}", error.what());
        return;
    }
    // A browser keeps the file only once it has copied it to its storage; a game on a server writes nothing else
    // that would take it along.
    AfterStored([](std::optional<std::string> refusal) {
        if (refusal) log::Warn("Preferences were not saved: {}", *refusal);
    });
}

}  // namespace bf::platform
