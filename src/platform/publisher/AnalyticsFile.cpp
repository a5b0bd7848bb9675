/*
 * Turns a tracking call into one line of JSON and appends it to a file, first renaming a file that
 * the line would push over the cap.
 */
#include "platform/publisher/AnalyticsFile.h"

#include <nlohmann/json.hpp>

#include "platform/Files.h"

namespace bf::platform {

std::string AnalyticsCall::ToJson() const {
    nlohmann::ordered_json line = {{"call", call}};
    for (const auto& argument : arguments)
        std::visit([&](const auto& value) { line[argument.first] = value; }, argument.second);
    // Text that is not UTF-8 gets replacement characters; the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

AnalyticsFile::AnalyticsFile(std::filesystem::path path, uintmax_t cap) : file(std::move(path)), capBytes(cap) {}

void AnalyticsFile::Record(const AnalyticsCall& call) {
    if (!allowed || file.empty()) return;
    const std::string line = call.ToJson();
    MakeRoomFor(line.size() + 1);
    // A call that cannot be kept, for want of room, is lost: tracking never holds the game up.
    AppendLine(file, line);
}

void AnalyticsFile::MakeRoomFor(size_t bytes) const {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    // A file that does not exist yet sets the error, so nothing is renamed. With a cap of 100, a
    // 90-byte file still takes 10 bytes but makes way for 11.
    if (!error && size + bytes > capBytes) std::filesystem::rename(file, file.string() + ".1", error);
}

}  // namespace bf::platform
