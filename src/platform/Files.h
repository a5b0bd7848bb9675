#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bf::platform {

/// The file's bytes, or nothing when there is no such file. Throws when it cannot be read.
std::optional<std::string> ReadFileIfPresent(const std::filesystem::path& file);

/// Replaces the file so that a crash leaves either the old or the new content. The file is
/// readable by its owner only. Throws when it cannot be written.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace bf::platform
