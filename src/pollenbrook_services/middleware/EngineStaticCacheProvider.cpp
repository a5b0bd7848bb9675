#include "pollenbrook_services/middleware/EngineStaticCacheProvider.h"

#include <fstream>
#include <sstream>

#include "pollenbrook_services/http/HttpRequestParser.h"
#include "pollenbrook_services/logging/Logger.h"
#include "support/text/Strings.h"

namespace pollenbrook {

namespace fs = std::filesystem;

EngineStaticCacheProvider::EngineStaticCacheProvider(const fs::path& dataFolder)
    : CacheLocation(dataFolder / "PollenbrookServices/Cache") {
    LoadPersistentCache();
}

std::string EngineStaticCacheProvider::GetItemName(const HttpCall& call) {
    return bf::PercentEncode(call.ServerInfo.value().Host) + "+" +
           bf::PercentEncode(HttpRequestParser::GetPathAndQuery(call));
}

EngineStaticCacheProvider::CacheItem EngineStaticCacheProvider::Find(const HttpCall& call) const {
    std::lock_guard lock(mutex);
    const auto found = _cache.find(GetItemName(call));
    return found == _cache.end() ? CacheItem{} : found->second;
}

void EngineStaticCacheProvider::SaveToCache(const HttpCall& call, const HttpResponseBase<>& response, bool persistent) {
    std::lock_guard lock(mutex);
    _cache[GetItemName(call)] = {persistent, response.Message.GetETag(), response.Content};
}

std::optional<EngineStaticCacheProvider::CacheItem> EngineStaticCacheProvider::ReadItem(const fs::path& file) {
    try {
        std::ostringstream text;
        text << std::ifstream(file).rdbuf();
        const auto item = Deserialize<CacheItem>(text.str());
        // An item that cannot be sent or used would fail its call at every start.
        if (!item || !item->ETag || !item->Object) return std::nullopt;
        PBSUtil::CheckHeader("If-None-Match", *item->ETag);
        return item;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void EngineStaticCacheProvider::LoadPersistentCache() {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(CacheLocation, ignored)) {
        if (!entry.is_regular_file(ignored)) continue;
        if (const auto item = ReadItem(entry.path())) {
            _cache[entry.path().filename()] = *item;
        } else {
            fs::remove(entry.path(), ignored);
        }
    }
}

void EngineStaticCacheProvider::SavePersistentCache() const {
    std::unique_lock lock(mutex);
    const auto items = _cache;
    lock.unlock();

    for (const auto& [name, item] : items) {
        if (!item.Persistent) continue;
        std::error_code ignored;
        fs::create_directories(CacheLocation, ignored);
        if (!(std::ofstream(CacheLocation / name) << Serialize(item) << std::flush)) {
            return LoggerFactory::GetServiceLogger<EngineStaticCacheProvider>().LogWarning("Cannot write to " +
                                                                                           CacheLocation.string());
        }
    }
}

}  // namespace pollenbrook
