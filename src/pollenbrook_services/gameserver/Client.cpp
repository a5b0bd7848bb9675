#include "pollenbrook_services/gameserver/Client.h"

namespace pollenbrook::gameserver {

namespace {

IPBSMethodExecutor& Executor() {
    if (!PBSInject::MethodExecutor)
        throw InvalidOperationException(
            "The game-server client has no executor: initialise PollenbrookServices first.");
    return *PBSInject::MethodExecutor;
}

template <class Result>
Task<Result> ForClient(Task<Result> task) {
    return task;
}

Task<ISession> ForClient(Task<IApiSession> task) {
    return task.Then([](const IApiSession& tokens) -> ISession {
        return tokens ? std::make_shared<Session>(tokens->Token.value_or(""), tokens->RefreshToken.value_or(""),
                                                  tokens->Created)
                      : nullptr;
    });
}

}  // namespace

#define CALL(Result, Name, ExecutorName, parameters, arguments)                                                   \
    Task<ClientResult<Result>> Client::Name(PBS_UNWRAP parameters, const CallOptions& options) const {            \
        return Attempt([&] { return ForClient(Executor().ExecutorName(*this, PBS_UNWRAP arguments, options)); }); \
    }
#include "pollenbrook_services/gameserver/ClientCalls.inc"

}  // namespace pollenbrook::gameserver
