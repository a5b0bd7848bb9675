/*
 * Turns a request's method, target and two of its headers into an answer that says which file to
 * send and how. The constructor resolves the folder once; for each request, Answer has Find decode
 * and check the target and Inside follow its links and confirm that it ends in the folder, then
 * picks a compressed copy, the tag and the caching. The folder stays as it was after construction,
 * so the only changing state that requests share is the map of hashes, guarded by its own mutex.
 */
#include "server/PageFiles.h"

#include "platform/Crypto.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <utility>

namespace bf::server {
namespace {

/// The page's first file, when the address names none.
constexpr std::string_view kFirstFile = "brackenfell.html";
/// Of a content file's hash in its address.
constexpr size_t kHashDigits = 16;

// The array's size must match its rows: with fewer, the rest would be empty pairs, and a file
// without an extension would match one and get an empty type.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kTypes = {{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".data", "application/octet-stream"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".ogg", "audio/ogg"},
    {".zst", "application/zstd"},
    {".gz", "application/gzip"},
}};

/// The compressed copies that may stand beside a file, the better first: each coding's name and its copy's suffix.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kCodings = {{{"br", ".br"}, {"gzip", ".gz"}}};

std::string TypeOf(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    for (const auto& [known, type] : kTypes)
        if (extension == known) return std::string(type);
    return "application/octet-stream";
}

int HexDigit(char letter) {
    if (letter >= '0' && letter <= '9') return letter - '0';
    if (letter >= 'a' && letter <= 'f') return letter - 'a' + 10;
    if (letter >= 'A' && letter <= 'F') return letter - 'A' + 10;
    return -1;
}

/// The path of the target with its escapes undone, or nothing for a malformed one or one that hides a slash, a
/// backslash or a control character in an escape.
std::optional<std::string> Decoded(std::string_view path) {
    std::string decoded;
    for (size_t at = 0; at < path.size(); ++at) {
        char letter = path[at];
        if (letter == '%') {
            // Both digits must be there: "%4" at the end of the path has at + 2 equal to the size
            // or beyond it, and is malformed.
            if (at + 2 >= path.size()) return std::nullopt;
            const int high = HexDigit(path[at + 1]), low = HexDigit(path[at + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            letter = static_cast<char>(high * 16 + low);
            if (letter == '/') return std::nullopt;
            at += 2;
        }
        // Compared unsigned, since the bytes of UTF-8 names are negative where char is signed and
        // would pass for control characters. Escapes are already undone here, so "%00" is refused
        // too.
        if (static_cast<unsigned char>(letter) < 0x20 || letter == 0x7f || letter == '\\') return std::nullopt;
        decoded.push_back(letter);
    }
    return decoded;
}

/// Whether an Accept-Encoding header lists the coding without refusing it ("br;q=0").
bool Takes(std::string_view accepted, std::string_view coding) {
    for (size_t start = 0; start < accepted.size();) {
        const size_t end = std::min(accepted.find(',', start), accepted.size());
        std::string_view given = accepted.substr(start, end - start);
        start = end + 1;
        const size_t weight = given.find(';');
        std::string_view name = given.substr(0, weight);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        // The first entry of exactly this name decides; a "*" stands for no coding here.
        if (name != coding) continue;
        if (weight == std::string_view::npos) return true;
        std::string_view quality = given.substr(weight + 1);
        while (!quality.empty() && quality.front() == ' ') quality.remove_prefix(1);
        // Only a weight of zero refuses: "q=0" and "q=0.000" have nothing but zeros and dots after
        // the first three characters, while "q=0.5" has a 5 and is taken.
        return !(quality.starts_with("q=0") && quality.find_first_not_of("0.", 3) == std::string_view::npos);
    }
    return false;
}

/// The file's entity tag: its time of writing and its size.
std::string TagOf(const std::filesystem::path& file) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error).time_since_epoch().count();
    const auto size = std::filesystem::file_size(file, error);
    return fmt::format("\"{:x}-{:x}\"", written, size);
}

/// Whether an If-None-Match header names the tag, compared weakly as the header's rules say.
bool Names(std::string_view asked, std::string_view tag) {
    for (size_t start = 0; start < asked.size();) {
        const size_t end = std::min(asked.find(',', start), asked.size());
        std::string_view given = asked.substr(start, end - start);
        while (!given.empty() && given.front() == ' ') given.remove_prefix(1);
        while (!given.empty() && given.back() == ' ') given.remove_suffix(1);
        // The server's own tags carry no "W/", so dropping it from the browser's is enough for the
        // weak comparison.
        if (given.starts_with("W/")) given.remove_prefix(2);
        if (given == tag || given == "*") return true;
        start = end + 1;
    }
    return false;
}

PageAnswer Refusal(int status, std::string text) {
    PageAnswer answer;
    answer.status = status;
    answer.text = std::move(text) + "\n";
    return answer;
}

}  // namespace

const std::vector<std::pair<std::string_view, std::string_view>>& PageFiles::Headers() {
    static const std::vector<std::pair<std::string_view, std::string_view>> headers = {
        {"Cross-Origin-Opener-Policy", "same-origin"},
        {"Cross-Origin-Embedder-Policy", "require-corp"},
        {"Cross-Origin-Resource-Policy", "same-origin"},
        {"Content-Security-Policy",
         "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
         "img-src 'self' data: blob:; connect-src 'self'; worker-src 'self'; object-src 'none'; base-uri 'none'; "
         "form-action 'none'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-cache"},
    };
    return headers;
}

PageFiles::PageFiles(const std::filesystem::path& given) {
    if (given.empty()) return;
    // Throws if the folder does not exist. Inside compares resolved paths with this one, so it
    // must be resolved as well.
    folder = std::filesystem::canonical(given);
    // A compressed copy stands in for its file, and is not asked for besides.
    const auto isCopy = [](const std::filesystem::path& file) {
        return std::ranges::any_of(kCodings, [&](const auto& coding) { return file.extension() == coding.second; });
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !isCopy(entry.path())) ++files;
}

PageAnswer PageFiles::Answer(std::string_view method, std::string_view target, std::string_view acceptEncoding,
                             std::string_view ifNoneMatch) const {
    if (folder.empty()) return Refusal(404, "Not Found: this game server serves no page");
    if (method != "GET" && method != "HEAD") return Refusal(405, "Method Not Allowed: the page is only read");
    const std::optional<std::filesystem::path> file = Find(target);
    if (!file) return Refusal(404, "Not Found");
    PageAnswer answer;
    answer.status = 200;
    answer.file = *file;
    answer.contentType = TypeOf(*file);
    // Tried in the order of kCodings, whatever weights the browser gives; a coding whose copy is
    // missing falls through to the next, and at last to the plain file. The type was set before,
    // from the file asked for, as a copy's own suffix would give the wrong one.
    for (const auto& [coding, suffix] : kCodings) {
        if (!Takes(acceptEncoding, coding)) continue;
        if (const auto packed = Inside(file->string() + std::string(suffix))) {
            answer.file = *packed;
            answer.coding = coding;
            break;
        }
    }
    // Of the copy where one is sent, so that a browser's tag for one coding does not vouch for
    // another.
    answer.tag = TagOf(answer.file);
    // The page asks for a content file at `content/NAME?HASH`, its listing's hash of the file.
    if (const size_t mark = target.find('?'); mark != std::string_view::npos && target.starts_with("/content/")) {
        const std::string_view asked = target.substr(mark + 1);
        // The hash is of the file asked for, even when a compressed copy is sent. The length is
        // compared first, which spares reading the file for other queries and keeps an empty query
        // from matching the empty hash of a failed read.
        answer.immutable = asked.size() == kHashDigits && asked == HashOf(*file, TagOf(*file));
    }
    if (Names(ifNoneMatch, answer.tag)) {
        answer.status = 304;
        answer.file.clear();
    }
    return answer;
}

std::string PageFiles::HashOf(const std::filesystem::path& file, const std::string& tag) const {
    {
        // Held for the lookup and again for the storing, not while the file is read, so a large
        // file does not hold up other requests. Two threads may then hash the same file at once,
        // and the later result replaces the earlier.
        std::lock_guard lock(hashing);
        if (const auto known = hashes.find(file); known != hashes.end() && known->second.first == tag)
            return known->second.second;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string hash = in.bad() ? std::string() : platform::Sha256Hex(bytes).substr(0, kHashDigits);
    std::lock_guard lock(hashing);
    hashes[file] = {tag, hash};
    return hash;
}

std::optional<std::filesystem::path> PageFiles::Find(std::string_view target) const {
    if (target.empty() || target.front() != '/') return std::nullopt;
    // The query is cut off before the escapes are undone, so a "%3F" stays a question mark within
    // the name.
    const std::optional<std::string> path = Decoded(target.substr(0, target.find_first_of("?#")));
    if (!path) return std::nullopt;
    if (*path == "/") return Inside(folder / kFirstFile);
    std::filesystem::path relative;
    // Runs also when start equals the size, so that a trailing slash is refused: "/a/" gives the
    // step "a", then start is 3, the size, and the step is empty. The steps are checked decoded,
    // so "%2e%2e" is refused as ".." is.
    for (size_t start = 1; start <= path->size();) {
        const size_t end = std::min(path->find('/', start), path->size());
        const std::string_view step = std::string_view(*path).substr(start, end - start);
        // Nor an empty step, nor one of a dot's: "..", ".", hidden files.
        if (step.empty() || step.front() == '.') return std::nullopt;
        relative /= std::string(step);
        start = end + 1;
    }
    return Inside(folder / relative);
}

/// The regular file at the path once its links are followed, if it lies inside the folder.
std::optional<std::filesystem::path> PageFiles::Inside(const std::filesystem::path& path) const {
    std::error_code error;
    // Fails for a path that does not exist, which the error code reports without an exception.
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    if (error || !std::filesystem::is_regular_file(real, error)) return std::nullopt;
    // Compares whole path elements, not characters: a folder /srv/page does not hold /srv/page2/a.
    // The file is inside only if every element of the folder was matched.
    const auto [inFolder, inPath] = std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
    if (inFolder != folder.end()) return std::nullopt;
    return real;
}

}  // namespace bf::server
