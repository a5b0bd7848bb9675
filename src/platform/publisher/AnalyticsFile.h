#pragma once

#include <filesystem>

#include "platform/publisher/Analytics.h"

namespace bf::platform {

/// Keeps tracking calls as JSON lines on this device, one whole call a line even when a write fails. A full file takes
/// the place of the previous one (its name ends in ".1"), so the two never hold more than twice the cap.
class AnalyticsFile : public Analytics {
public:
    static constexpr uintmax_t kDefaultCapBytes = 2 << 20;

    /// With an empty path nothing is kept.
    explicit AnalyticsFile(std::filesystem::path file, uintmax_t capBytes = kDefaultCapBytes);

    void Record(const AnalyticsCall& call) override;
    void SetAllowed(bool isAllowed) override { allowed = isAllowed; }

private:
    void MakeRoomFor(size_t bytes) const;

    std::filesystem::path file;
    uintmax_t capBytes;
    bool allowed = false;
};

}  // namespace bf::platform
