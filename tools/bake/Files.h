#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bf::bake {

namespace fs = std::filesystem;

/// A fault in a content source. Its message begins with the file and line, as a compiler's does.
struct SourceError : std::runtime_error {
    SourceError(const fs::path& file, int line, const std::string& message);
};

std::optional<std::string> ReadFile(const fs::path& file);

/// Replaces the file in one step, so that a concurrent reader sees the old content or the new.
void WriteFile(const fs::path& file, const std::string& content);

/// The files with this extension in the folder and below, sorted.
std::vector<fs::path> FindFiles(const fs::path& folder, const std::string& extension);

}  // namespace bf::bake
