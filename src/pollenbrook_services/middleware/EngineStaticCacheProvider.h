#pragma once

#include <filesystem>

#include "pollenbrook_services/http/HttpRequest.h"

namespace pollenbrook {

class IStaticCacheProvider {
public:
    virtual ~IStaticCacheProvider() = default;
    virtual Text GetETag(const HttpCall& call) const = 0;
    virtual Text GetCachedValue(const HttpCall& call) const = 0;
    virtual void SaveToCache(const HttpCall& call, const HttpResponseBase<>& response, bool persistent) = 0;
};

/// Keeps replies in memory, and the persistent ones in a file each, which it reads when it is made.
class EngineStaticCacheProvider : public IStaticCacheProvider {
public:
    explicit EngineStaticCacheProvider(const std::filesystem::path& dataFolder);

    Text GetETag(const HttpCall& call) const override { return Find(call).ETag; }
    Text GetCachedValue(const HttpCall& call) const override { return Find(call).Object; }
    void SaveToCache(const HttpCall& call, const HttpResponseBase<>& response, bool persistent) override;

    /// For when the application is paused. A failure is logged and ends the save.
    void SavePersistentCache() const;

    /// The key of a call, which is also its file's name.
    static std::string GetItemName(const HttpCall& call);

private:
    struct CacheItem {
        bool Persistent = true;
        Text ETag, Object;
        PBS_FIELDS({"ETag", ETag}, {"Object", Object})
    };

    void LoadPersistentCache();
    static std::optional<CacheItem> ReadItem(const std::filesystem::path& file);
    CacheItem Find(const HttpCall& call) const;

    std::filesystem::path CacheLocation;
    mutable std::mutex mutex;
    std::map<std::string, CacheItem> _cache;
};

}  // namespace pollenbrook
