#pragma once

#include "pollenbrook_services/gameserver/PBSInject.h"

namespace pollenbrook::gameserver {

/// Carries out each of the client's calls as a request record of this library. It keeps nothing between calls.
class GameServerMethodExecutor : public IPBSMethodExecutor {
public:
    static GameServerMethodExecutor& Instance();

#define CALL(Result, ClientName, Name, parameters, arguments) \
    Task<Result> Name(const Client& client, PBS_UNWRAP parameters, const CallOptions& options) override;
#include "pollenbrook_services/gameserver/ClientCalls.inc"

    Task<Handle<ApiLeaderboardRecordList>> ListLeaderboardRecordsAsync(
        const Client& client, ISession session, std::string leaderboardId, List<std::string> ownerIds,
        std::optional<int64_t> expiry, int limit, Text cursor, const CallOptions& options) override;
};

}  // namespace pollenbrook::gameserver
