#include "platform/database/UncheckedRows.h"

#include <zlib.h>

#include "platform/database/PgConnection.h"
#include "platform/database/SqliteConnection.h"

namespace bf::test {

void StoreUncheckedInFile(const std::filesystem::path& file, const std::string& path, const std::string& json) {
    const std::string key = "/" + path;
    uLong sum = crc32_z(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(key.data()), key.size());
    sum = crc32_z(sum, reinterpret_cast<const Bytef*>(json.data()), json.size());
    platform::SqliteConnection(file.string())
        .Run("INSERT OR REPLACE INTO nodes (path, json, checksum) VALUES (?1, ?2, ?3)",
             {key, json, std::to_string(sum)});
}

void StoreUncheckedOnServer(const std::string& address, const std::string& path, const std::string& json) {
    platform::PgConnection(address).Run("SELECT api.update(NULL, NULL, $1, $2)", {path, "[[\"\", " + json + "]]"});
}

std::string NestedMaps(int depth) {
    std::string text;
    for (int level = 0; level < depth; ++level) text += R"({"a":)";
    return text + "1" + std::string(depth, '}');
}

std::string NestedLists(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

}  // namespace bf::test
