#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bf::server {

/// What the server answers a request for the page: a file of its folder, a text of its own, a "not modified" (304) to a
/// browser that has the file already, or a refusal.
struct PageAnswer {
    int status = 404;
    /// The file to send; none for a text, a refusal or a "not modified".
    std::filesystem::path file;
    std::string contentType = "text/plain; charset=utf-8";
    /// The coding of the compressed copy beside the file asked for that is sent in its place ("br" or "gzip"), or
    /// empty when the file goes out as it is.
    std::string_view coding;
    /// The entity tag of the file sent, or of the one that the browser has: it changes whenever the file is written.
    std::string tag;
    /// Asked for at an address that carries the file's hash, which another file never has: the browser may keep it
    /// without asking again.
    bool immutable = false;
    std::string text;
};

/// The browser build's page, served from one folder at the game server's own address so that a phone opens one
/// address to play. Every target is hostile: only a regular file that lies inside the folder once every link is
/// followed is served, asked for by a name without dot folders, control characters or encoded slashes.
class PageFiles {
public:
    /// The header of every answer, by which the page knows that a game server served it: the protocol's version.
    static constexpr std::string_view kServerHeader = "Brackenfell-Game-Server";

    /// The headers of every answer about the page besides its own: cross-origin isolation, which the page asks; what
    /// the page may do (scripts and WebAssembly of its own only, connections to its own address, no frames); and a
    /// cache that asks again at each use, which a file that did not change answers with a "not modified".
    static const std::vector<std::pair<std::string_view, std::string_view>>& Headers();
    /// In place of Headers' cache control for an answer that is `immutable`: kept a year.
    static constexpr std::string_view kKeptForGood = "public, max-age=31536000, immutable";

    /// No folder serves nothing.
    explicit PageFiles(const std::filesystem::path& folder);

    /// `ifNoneMatch` is the request's header of that name: the tags of the copies that the browser has.
    PageAnswer Answer(std::string_view method, std::string_view target, std::string_view acceptEncoding,
                      std::string_view ifNoneMatch = {}) const;

    /// The files that a page's download asks for, each once: a browser's first visit fetches them all in a few seconds.
    size_t Files() const { return files; }

private:
    /// The file of the folder that the target names, if there is one.
    std::optional<std::filesystem::path> Find(std::string_view target) const;
    std::optional<std::filesystem::path> Inside(const std::filesystem::path& path) const;
    /// The content listing's hash of the file (sixteen hexadecimal digits of its SHA-256), made again only when the
    /// file's tag changes.
    std::string HashOf(const std::filesystem::path& file, const std::string& tag) const;

    std::filesystem::path folder;
    size_t files = 0;
    mutable std::mutex hashing;
    /// By file: its tag and hash when last hashed.
    mutable std::map<std::filesystem::path, std::pair<std::string, std::string>> hashes;
};

}  // namespace bf::server
