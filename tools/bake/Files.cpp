/*
 * Reads, writes and finds files for the bakers, and puts file and line in front of a content
 * fault's message. WriteFile fills a temporary file beside the target and then renames it over the
 * target, so a failed write leaves the old content in place.
 */
#include "Files.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace bf::bake {

SourceError::SourceError(const fs::path& file, int line, const std::string& message)
    : std::runtime_error(fmt::format("{}:{}: error: {}", file.string(), line, message)) {}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream content;
    content << stream.rdbuf();
    return std::move(content).str();
}

void WriteFile(const fs::path& file, const std::string& content) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    // The thread's id keeps two workers that bake the same sprite from writing into one temporary
    // file.
    const fs::path temporary = fmt::format("{}.{}.tmp", file.string(), gettid());
    std::ofstream stream(temporary, std::ios::binary);
    stream << content;
    stream.close();
    // Tested after close(), because buffered bytes may fail only then.
    if (!stream) throw std::runtime_error("error: cannot write " + file.string());
    fs::rename(temporary, file);
}

std::vector<fs::path> FindFiles(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == extension) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

}  // namespace bf::bake
