#pragma once

#include "pollenbrook_services/gameserver/PBSInject.h"

namespace pollenbrook::gameserver {

/// What the client makes of an executor's result: the tokens of a sign-in become a session, and all else stays as it
/// is.
template <class Result>
using ClientResult = std::conditional_t<std::same_as<Result, IApiSession>, ISession, Result>;

/// The game server's address and key, and its calls. It sends nothing itself: each call goes to the executor in
/// `PBSInject`, and fails while there is none. A client is a small value, to be copied freely.
class Client {
public:
#define CALL(Result, Name, ExecutorName, parameters, arguments) \
    Task<ClientResult<Result>> Name(PBS_UNWRAP parameters, const CallOptions& options = {}) const;
#include "pollenbrook_services/gameserver/ClientCalls.inc"

    std::string Scheme = "https";
    std::string Host;
    int Port = 443;
    std::string ServerKey;
    /// Of one attempt; a negative one sets no limit.
    std::chrono::seconds Timeout{15};
};

}  // namespace pollenbrook::gameserver
