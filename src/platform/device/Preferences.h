#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace bf::platform {

/// The player's settings on this device, by name. Every change is written to disk at once and
/// atomically; a value of the other type reads as absent.
class Preferences {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
};

/// The file behind `Preferences`. A damaged file reads as empty. A failed write, as on a full disk, leaves the value in
/// force and is made again by `KeepUnsaved`.
class PreferenceFile {
public:
    using Value = std::variant<int, std::string>;
    /// In the data folder.
    static constexpr const char* kName = "preferences.json";

    /// With an empty path the values are only held in memory.
    explicit PreferenceFile(std::filesystem::path file);

    const Value* Find(const std::string& key) const;
    void Set(const std::string& key, Value value);
    void Remove(const std::string& key);
    /// Writes the values again where the file is missing, as after the data folder was made anew while the game ran;
    /// nothing when none was read or set. Safe beside the thread that changes them.
    void KeepAgain() const;
    /// Writes the values again where the last write failed; nothing otherwise. Safe beside the thread that changes
    /// them.
    void KeepUnsaved() const;

private:
    void Load();
    /// With the values' guard held.
    void Save() const;

    std::filesystem::path file;
    std::map<std::string, Value> values;
    /// Only changes and writes take it, since `Find` is only called on the thread that changes the values.
    mutable std::mutex guard;
    /// Whether the file lacks what the last change made, with the guard held.
    mutable bool unsaved = false;
};

}  // namespace bf::platform
