#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bf::server {

/// What the server answers a request for the page: a file of its folder, a text of its own, or a refusal.
struct PageAnswer {
    int status = 404;
    /// The file to send; none for a text or a refusal.
    std::filesystem::path file;
    std::string contentType = "text/plain; charset=utf-8";
    /// The file is the gzip copy beside the one asked for.
    bool gzip = false;
    std::string text;
};

/// The browser build's page, served from one folder at the game server's own address so that a phone opens one
/// address to play. Every target is hostile: only a regular file that lies inside the folder once every link is
/// followed is served, asked for by a name without dot folders, control characters or encoded slashes.
class PageFiles {
public:
    /// The header of every answer, by which the page knows that a game server served it: the protocol's version.
    static constexpr std::string_view kServerHeader = "Brackenfell-Game-Server";

    /// No folder serves nothing.
    explicit PageFiles(const std::filesystem::path& folder);

    PageAnswer Answer(std::string_view method, std::string_view target, std::string_view acceptEncoding) const;

    /// The files that a page's download asks for, each once: a browser's first visit fetches them all in a few seconds.
    size_t Files() const { return files; }

private:
    /// The file of the folder that the target names, if there is one.
    std::optional<std::filesystem::path> Find(std::string_view target) const;
    std::optional<std::filesystem::path> Inside(const std::filesystem::path& path) const;

    std::filesystem::path folder;
    size_t files = 0;
};

}  // namespace bf::server
